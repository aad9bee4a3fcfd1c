// The diskette driver's request frame (rate search, media-state and
// disk-change handling) and one attempt at a request.
#include "quillon/disk/diskette_driver.h"

#include <algorithm>
#include <array>

#include "platform/bios_data.h"
#include "platform/bios_interrupts.h"
#include "platform/machine_time.h"
#include "platform/port_io.h"
#include "quillon/disk/diskette_controller.h"

namespace {

// Media-state bytes: bits 7-6 data rate (00 500, 01 300, 10 250 kbit/s),
// bit 5 double stepping, bit 4 media established, bits 2-0 kind.
constexpr uint8_t kState500 = 0x02;
constexpr uint8_t kState500Known = 0x15;
constexpr uint8_t kState300Double = 0x61;
constexpr uint8_t kState300DoubleKnown = 0x74;
constexpr uint8_t kState250 = 0x87;
constexpr uint8_t kState250Known = 0x97;
constexpr uint8_t kEstablished = 0x10;

constexpr uint32_t kEighthSecond = 65536 + 27910;

bool transfers_data(uint8_t function) {
    return function >= kDisketteFnRead && function <= kDisketteFnFormat;
}

// Bit 3 of 0x8B belongs to drive 0, bit 0 to drive 3.
uint8_t dd250_bit(uint8_t drive) { return drive < 4 ? static_cast<uint8_t>(8 >> drive) : 0; }

bool dd250_flag(uint8_t drive) {
    return (platform::bda_read(kBdaRateFlags) & dd250_bit(drive)) != 0;
}

struct Command {
    uint8_t dma_mode;
    uint8_t opcode;
    bool writes;
};

// Switches the drive's motor on (and waits for it to come up to speed)
// unless it has been running long enough.
void motor_on(const DisketteAttempt& a) {
    uint8_t drive = a.drive & 3;
    uint8_t bit = static_cast<uint8_t>(1 << drive);
    platform::cpu_interrupts_off();
    uint8_t motors = platform::bda_read(kBdaMotors);
    uint8_t count = platform::bda_read(kBdaMotorOffCount);
    platform::bda_write(kBdaMotorOffCount, 0xFF);
    // 0xEC or more: switched on within the last 19 ticks, perhaps only
    // just now by select_drive; it may not be up to speed yet.
    if ((motors & bit) && count < 0xEC) {
        platform::cpu_interrupts_on();
        return;
    }
    motors = static_cast<uint8_t>((motors & 0xCF) | bit | (drive << 4));
    platform::bda_write(kBdaMotors, motors);
    platform::cpu_interrupts_on();
    platform::port_out(0x3F2, digital_output(0x0C));
    if ((platform::bda_read(kBdaRateFlags) & 0x80) && platform::int15_device_busy(0xFD)) return;
    uint32_t eighths = param_byte(a, 10);
    for (uint32_t i = 0; i < eighths; ++i) busy_wait(kEighthSecond);
}

// Sends the command phase; `eot` gets the end-of-track byte sent.
bool send_command(const DisketteAttempt& a, const diskette_request& r, const Command& c,
                  uint8_t& eot) {
    uint8_t unit = static_cast<uint8_t>(((r.head << 2) & 4) | (r.drive & 3));
    if (r.function == kDisketteFnFormat)
        return fdc_send(c.opcode) && fdc_send(unit) && param_byte_send(a, 3) &&
               param_byte_send(a, 4) && param_byte_send(a, 7) && param_byte_send(a, 8);
    uint8_t gap = (diskette_media_state(r.drive) & 0xC0) ? 0x2A : 0x1B;
    if (!(fdc_send(c.opcode) && fdc_send(unit) && fdc_send(r.cylinder) && fdc_send(r.head) &&
          fdc_send(r.sector) && param_byte_send(a, 3)))
        return false;
    eot = param_byte(a, 4);
    return fdc_send(eot) && fdc_send(gap) && param_byte_send(a, 6);
}

// The controller's ST0 and ST1 in words of the status byte.
uint8_t decode_results() {
    uint8_t st0 = platform::bda_read(kBdaResults);
    uint8_t st1 = platform::bda_read(kBdaResults + 1);
    switch (st0 & 0xC0) {
        case 0x00: return 0;
        case 0x40: break;
        default: return 0x20;
    }
    static constexpr std::array<std::array<uint8_t, 2>, 6> kSt1Causes = {{
        {0x80, 0x04}, {0x20, 0x10}, {0x10, 0x08}, {0x04, 0x04}, {0x02, 0x03}, {0x01, 0x02},
    }};
    for (const auto& cause : kSt1Causes)
        if (st1 & cause[0]) return cause[1];
    return 0x20;
}

// Sectors from the requested one to the one the controller names in its
// result: the driver's commands are multi-track, so the count runs
// through head 0, then head 1, then the next cylinder.
uint8_t sectors_moved(const diskette_request& r, uint8_t eot) {
    int c = platform::bda_read(kBdaResults + 3);
    int h = platform::bda_read(kBdaResults + 4);
    int s = platform::bda_read(kBdaResults + 5);
    int tracks = (c - r.cylinder) * 2 + ((h & 1) - (r.head & 1));
    int moved = tracks * eot + s - r.sector;
    return static_cast<uint8_t>(std::clamp(moved, 0, 255));
}

// One attempt at the request with the drive's present media state.
void dispatch(const diskette_request& r, uint8_t& sectors) {
    DisketteAttempt a{r.function, r.drive, r.count, r.sector};
    if (transfers_data(r.function)) {
        if (select_drive(r.drive)) {
            fdc_reset(a);
            seek_cylinder(a, 1);
            seek_cylinder(a, 0);
            diskette_set_status(kDisketteMediaChanged);
            return;
        }
        platform::port_out(0x3F7, static_cast<uint8_t>(diskette_media_state(r.drive) >> 6));
    }
    platform::bda_write(kBdaMotors, platform::bda_read(kBdaMotors) & 0x7F);
    if (r.function == kDisketteFnReset) {
        fdc_reset(a);
        return;
    }
    if (r.function == kDisketteFnStatus) return;
    Command c{};
    switch (r.function) {
        case kDisketteFnRead: c = {0x46, 0xE6, false}; break;
        case kDisketteFnWrite: c = {0x4A, 0xC5, true}; break;
        case kDisketteFnVerify: c = {0x42, 0xE6, false}; break;
        case kDisketteFnFormat: c = {0x4A, 0x4D, true}; break;
        default: diskette_set_status(kDisketteBadRequest); return;
    }
    diskette_set_status(0);
    if (c.writes) platform::bda_write(kBdaMotors, platform::bda_read(kBdaMotors) | 0x80);
    if (!dma_setup(a, c.dma_mode, r.buffer)) {
        diskette_set_status(kDisketteDmaBoundary);
        sectors = 0;
        return;
    }
    motor_on(a);
    if (!seek_cylinder(a, r.cylinder)) {
        if (fdc_has_results()) fdc_results();
        return;
    }
    uint8_t eot = 0;
    if (!send_command(a, r, c, eot)) {
        diskette_set_status(kDisketteTimeout);
        return;
    }
    if (!wait_interrupt()) {
        fdc_results();
        return;
    }
    if (!fdc_results()) return;
    diskette_or_status(decode_results());
    if (r.function != kDisketteFnFormat) sectors = sectors_moved(r, eot);
}

// Media-state search order after a failed attempt.
uint8_t next_media_state(uint8_t drive, uint8_t state) {
    if (dd250_flag(drive)) return state == kState500 ? kState250 : kState500;
    switch (state) {
        case kState500: return kState300Double;
        case kState300Double: return kState250;
        default: return kState500;
    }
}

void record_success(const diskette_request& r) {
    uint8_t state = diskette_media_state(r.drive);
    if (!(state & kEstablished)) {
        switch (state) {
            case kState500: state = kState500Known; break;
            case kState300Double: state = kState300DoubleKnown; break;
            case kState250:
                state = kState250Known;
                if (r.count + r.sector >= 10)
                    platform::bda_write(kBdaEotToggle, platform::bda_read(kBdaEotToggle) & 0xFE);
                break;
            default:
                diskette_set_media_state(r.drive, kState500);
                return;
        }
        diskette_set_media_state(r.drive, state);
    }
    if (r.function != kDisketteFnFormat && !(platform::bda_read(kBdaEotToggle) & 1))
        platform::bda_write(kBdaRateFlags, platform::bda_read(kBdaRateFlags) | dd250_bit(r.drive));
}

}  // namespace

uint16_t diskette_call(diskette_request request, uint8_t* sectors) {
    uint8_t moved = 0;
    uint8_t flags = platform::bda_read(kBdaRateFlags) & 0xEF;
    if (dd250_flag(request.drive)) flags |= 0x10;
    platform::bda_write(kBdaRateFlags, flags);
    platform::bda_write(kBdaEotToggle, platform::bda_read(kBdaEotToggle) | 1);

    if (request.function == 8 || (request.function > 1 && request.drive >= 4)) {
        diskette_set_status(kDisketteBadRequest);
    } else {
        std::array<bool, 256> tried{};
        bool eot_retried = false;
        for (;;) {
            tried[diskette_media_state(request.drive)] = true;
            dispatch(request, moved);
            if (request.function == kDisketteFnReset || request.function == kDisketteFnStatus)
                break;
            uint8_t status = diskette_status();
            if (status == 0) {
                record_success(request);
                break;
            }
            if (status == kDisketteMediaChanged) {
                if (select_drive(request.drive)) diskette_set_status(kDisketteTimeout);
                break;
            }
            if (request.function == kDisketteFnFormat) break;
            if (!(platform::bda_read(kBdaEotToggle) & 1)) {
                if (!eot_retried) {
                    eot_retried = true;
                    continue;
                }
                // The retry ended before it sent its end-of-track byte (a
                // failed seek, a controller that does not listen), so the
                // toggle never came back: retrying again would go on for
                // ever.  The retry has been made; go on as after it.
                platform::bda_write(kBdaEotToggle, platform::bda_read(kBdaEotToggle) | 1);
            }
            uint8_t state = diskette_media_state(request.drive);
            if (state & kEstablished) break;
            uint8_t next = next_media_state(request.drive, state);
            diskette_set_media_state(request.drive, next);
            if (tried[next]) break;
            eot_retried = false;
        }
    }
    DisketteAttempt a{request.function, request.drive, request.count, request.sector};
    platform::bda_write(kBdaMotorOffCount, param_byte(a, 2));
    platform::bda_write(kBdaEotToggle, platform::bda_read(kBdaEotToggle) | 1);
    if (sectors != nullptr) *sectors = moved;
    return diskette_status();
}

uint16_t diskette_call(int function, int drive, int head, int cylinder, int sector, int count,
                       uint8_t* buffer) {
    diskette_request r{static_cast<uint8_t>(function), static_cast<uint8_t>(drive),
                       static_cast<uint8_t>(head),     static_cast<uint8_t>(cylinder),
                       static_cast<uint8_t>(sector),   static_cast<uint8_t>(count),
                       buffer};
    return diskette_call(r, nullptr);
}
