// READ DATA, WRITE DATA and FORMAT TRACK against the medium under the head.
#include "platform/fdc_transfer.h"

#include <vector>

#include "platform/dma_controller.h"
#include "platform/floppy_drive.h"

namespace platform {

namespace {

// ST0 interrupt codes and the ST1 / ST2 bits this controller reports.
constexpr uint8_t kSt0Abnormal = 0x40;
constexpr uint8_t kSt1EndOfCylinder = 0x80;
constexpr uint8_t kSt1DataError = 0x20;
constexpr uint8_t kSt1Overrun = 0x10;
constexpr uint8_t kSt1NoData = 0x04;
constexpr uint8_t kSt1NotWritable = 0x02;
constexpr uint8_t kSt1MissingAddressMark = 0x01;
constexpr uint8_t kSt2WrongCylinder = 0x10;
constexpr uint8_t kSt2BadCylinder = 0x02;

constexpr uint64_t kFoundLatency = 100000000;   // half a turn and the ID search
constexpr uint64_t kSectorTime = 12000000;
constexpr uint64_t kWriteProtectTime = 1000000;

struct Position {
    int head;       // physical side, from the head select bit
    uint8_t c, h, r, n;
};

FdcOutcome finish(uint8_t st0, uint8_t st1, uint8_t st2, const Position& p, int us,
                  uint64_t duration) {
    FdcOutcome out;
    out.result = {static_cast<uint8_t>(st0 | (p.head << 2) | us), st1, st2, p.c, p.h, p.r, p.n};
    out.duration_ns = duration;
    return out;
}

// The ID the controller reports after the last sector: the next one, with
// a change of side (multi-track) or of cylinder after the end-of-track
// sector.
void advance_past(Position& p, uint8_t eot, bool multitrack) {
    if (p.r != eot) {
        ++p.r;
        return;
    }
    p.r = 1;
    if (multitrack) {
        p.h ^= 1;
        if (p.head == 1) ++p.c;
        p.head ^= 1;
    } else {
        ++p.c;
    }
}

// Moves one sector between the medium's bytes and memory.  Returns ST1
// bits of a fault, and sets terminal when DMA reached its count.
uint8_t move_sector(uint8_t* data, int bytes, bool to_memory, bool& terminal) {
    for (int i = 0; i < bytes && !terminal; ++i) {
        DmaService s = to_memory ? dma_to_memory(data[i]) : dma_from_memory(data[i]);
        if (s == DmaService::none) return kSt1Overrun;
        if (s == DmaService::last) {
            terminal = true;
            // A write that ends inside a sector fills the rest with zeros.
            if (!to_memory)
                for (int j = i + 1; j < bytes; ++j) data[j] = 0;
        }
    }
    return 0;
}

FdcOutcome read_or_write(const std::array<uint8_t, 9>& cmd, int drive, int rate_kbps,
                         bool writing) {
    bool multitrack = (cmd[0] & 0x80) != 0;
    bool mfm = (cmd[0] & 0x40) != 0;
    int us = cmd[1] & 3;
    Position p{(cmd[1] >> 2) & 1, cmd[2], cmd[3], cmd[4], cmd[5]};
    uint8_t eot = cmd[6];
    int track = 0;
    FloppyMedium* m = floppy_medium_under_head(drive, track);

    if (writing && m != nullptr && m->write_protected)
        return finish(kSt0Abnormal, kSt1NotWritable, 0, p, us, kWriteProtectTime);
    auto readable = [&] {
        return m != nullptr && mfm && m->rate_kbps == rate_kbps &&
               medium_track_formatted(*m, track, p.head);
    };
    if (!readable())
        return finish(kSt0Abnormal, kSt1MissingAddressMark, 0, p, us, 2 * kRotationNanoseconds);

    uint64_t time = kFoundLatency;
    for (;;) {
        int slot = medium_find_id(*m, track, p.head, p.c, p.h, p.r, p.n);
        if (slot < 0) {
            uint8_t st2 = 0;
            if (medium_track_has_other_cylinder(*m, track, p.head, p.c))
                st2 = kSt2WrongCylinder;
            if (medium_track_has_other_cylinder(*m, track, p.head, p.c) && p.c == 0xFF)
                st2 |= kSt2BadCylinder;
            return finish(kSt0Abnormal, kSt1NoData, st2, p, us, time + 2 * kRotationNanoseconds);
        }
        uint8_t data[kMediumSectorBytes];
        bool terminal = false;
        uint8_t fault = 0;
        if (writing) {
            fault = move_sector(data, kMediumSectorBytes, false, terminal);
            if (fault == 0 && medium_write_slot(*m, track, p.head, slot, data) != 0)
                fault = kSt1DataError;
        } else {
            if (medium_read_slot(*m, track, p.head, slot, data) != 0)
                fault = kSt1DataError;
            else
                fault = move_sector(data, kMediumSectorBytes, true, terminal);
        }
        time += kSectorTime;
        if (fault != 0) return finish(kSt0Abnormal, fault, 0, p, us, time);
        bool end_of_track = p.r == eot;
        bool side_change = end_of_track && multitrack && p.head == 0;
        advance_past(p, eot, multitrack);
        if (terminal) return finish(0, 0, 0, p, us, time);
        if (end_of_track && !side_change)
            return finish(kSt0Abnormal, kSt1EndOfCylinder, 0, p, us, time);
        if (side_change) {
            m = floppy_medium_under_head(drive, track);
            if (!readable())
                return finish(kSt0Abnormal, kSt1MissingAddressMark, 0, p, us,
                              time + 2 * kRotationNanoseconds);
        }
    }
}

FdcOutcome format_track(const std::array<uint8_t, 9>& cmd, int drive, int rate_kbps) {
    int us = cmd[1] & 3;
    int head = (cmd[1] >> 2) & 1;
    uint8_t n = cmd[2];
    int sector_count = cmd[3];
    uint8_t fill = cmd[5];
    Position p{head, 0, 0, 0, n};
    int track = 0;
    FloppyMedium* m = floppy_medium_under_head(drive, track);
    if (m != nullptr && m->write_protected)
        return finish(kSt0Abnormal, kSt1NotWritable, 0, p, us, kWriteProtectTime);

    std::vector<uint8_t> fields;
    bool terminal = false;
    for (int i = 0; i < sector_count * 4 && !terminal; ++i) {
        uint8_t byte = 0;
        DmaService s = dma_from_memory(byte);
        if (s == DmaService::none)
            return finish(kSt0Abnormal, kSt1Overrun, 0, p, us, kRotationNanoseconds);
        terminal = s == DmaService::last;
        fields.push_back(byte);
    }
    if (fields.size() >= 4) {
        std::size_t last = (fields.size() / 4 - 1) * 4;
        p = Position{head, fields[last], fields[last + 1], fields[last + 2], fields[last + 3]};
    }
    // Written at a rate other than the medium's, the track cannot be read
    // back: it is left without IDs.  MFM is the only recording the media
    // here carry.
    if (m != nullptr) {
        bool usable = m->rate_kbps == rate_kbps && (cmd[0] & 0x40) != 0;
        if (medium_format_track(*m, track, head, usable ? fields : std::vector<uint8_t>{},
                                fill) != 0 &&
            track < m->tracks && head < m->heads)
            return finish(kSt0Abnormal, kSt1DataError, 0, p, us, 2 * kRotationNanoseconds);
    }
    return finish(0, 0, 0, p, us, 2 * kRotationNanoseconds);
}

}  // namespace

FdcOutcome fdc_execute_transfer(const std::array<uint8_t, 9>& command, int drive,
                                int rate_kbps) {
    switch (command[0] & 0x1F) {
        case 0x06: return read_or_write(command, drive, rate_kbps, false);
        case 0x05: return read_or_write(command, drive, rate_kbps, true);
        default: return format_track(command, drive, rate_kbps);
    }
}

}  // namespace platform
