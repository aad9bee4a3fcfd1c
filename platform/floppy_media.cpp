// Diskette media backed by physical-order image files.
#include "platform/floppy_media.h"

#include <cstring>

namespace platform {

namespace {

// The same limits the drive header gives: 1..84 tracks, 1..2 heads, 1..36 sectors, and one of the
// three data rates.
bool geometry_valid(const FloppyMedium& m) {
    return m.tracks >= 1 && m.tracks <= 84 && m.heads >= 1 && m.heads <= 2 &&
           m.sectors >= 1 && m.sectors <= 36 &&
           (m.rate_kbps == 500 || m.rate_kbps == 300 || m.rate_kbps == 250);
}

// `slot` is 0-based, one less than the sector's R.
bool place_valid(const FloppyMedium& m, int track, int side, int slot) {
    return track >= 0 && track < m.tracks && side >= 0 && side < m.heads &&
           slot >= 0 && slot < m.sectors;
}

// Physical order. For example, with 2 heads and 18 sectors, track 3 side 1 slot 4 is (3·2+1)·18+4
// = 130, at byte 130·512 = 66560.
std::size_t slot_index(const FloppyMedium& m, int track, int side, int slot) {
    return (static_cast<std::size_t>(track) * m.heads + side) * m.sectors + slot;
}

long slot_offset(const FloppyMedium& m, int track, int side, int slot) {
    return static_cast<long>(slot_index(m, track, side, slot)) * kMediumSectorBytes;
}

}  // namespace

int medium_open(FloppyMedium& medium) {
    // Closing first releases any earlier file and IDs; a bad geometry then leaves the medium
    // closed.
    medium_close(medium);
    if (!geometry_valid(medium)) return -1;
    if (!medium.write_protected) {
        medium.file = std::fopen(medium.path.c_str(), "r+b");
        // An image that cannot be opened for writing turns the medium write-protected and is
        // opened for reading below.
        if (medium.file == nullptr) medium.write_protected = true;
    }
    if (medium.file == nullptr) medium.file = std::fopen(medium.path.c_str(), "rb");
    if (medium.file == nullptr) return -1;
    // Unbuffered, so that the BIOS service opening the same image sees
    // every sector the controller wrote.
    std::setvbuf(medium.file, nullptr, _IONBF, 0);
    // The standard IDs: C = track, H = side, N = 2. R is not stored, because a slot's R is always
    // its index + 1.
    medium.ids.assign(static_cast<std::size_t>(medium.tracks) * medium.heads *
                          medium.sectors, MediumId{});
    for (int t = 0; t < medium.tracks; ++t)
        for (int h = 0; h < medium.heads; ++h)
            for (int s = 0; s < medium.sectors; ++s)
                medium.ids[slot_index(medium, t, h, s)] =
                    MediumId{true, static_cast<uint8_t>(t), static_cast<uint8_t>(h), 2};
    return 0;
}

void medium_close(FloppyMedium& medium) {
    if (medium.file != nullptr) std::fclose(medium.file);
    medium.file = nullptr;
    medium.ids.clear();
}

int medium_find_id(const FloppyMedium& medium, int track, int side, uint8_t c,
                   uint8_t h, uint8_t r, uint8_t n) {
    // R picks the slot, so R 0 finds nothing; that slot's ID must then also match C, H and N.
    if (r < 1) return -1;
    int slot = r - 1;
    // IDs are empty while the medium is closed.
    if (!place_valid(medium, track, side, slot) || medium.ids.empty()) return -1;
    const MediumId& id = medium.ids[slot_index(medium, track, side, slot)];
    if (!id.present || id.cylinder != c || id.head != h || id.size_code != n) return -1;
    return slot;
}

bool medium_track_formatted(const FloppyMedium& medium, int track, int side) {
    if (!place_valid(medium, track, side, 0) || medium.ids.empty()) return false;
    for (int s = 0; s < medium.sectors; ++s)
        if (medium.ids[slot_index(medium, track, side, s)].present) return true;
    return false;
}

bool medium_track_has_other_cylinder(const FloppyMedium& medium, int track,
                                     int side, uint8_t c) {
    if (!place_valid(medium, track, side, 0) || medium.ids.empty()) return false;
    for (int s = 0; s < medium.sectors; ++s) {
        const MediumId& id = medium.ids[slot_index(medium, track, side, s)];
        if (id.present && id.cylinder != c) return true;
    }
    return false;
}

int medium_read_slot(FloppyMedium& medium, int track, int side, int slot,
                     uint8_t* data) {
    // Zeroed first, so a failed or short read still hands back zeros.
    std::memset(data, 0, kMediumSectorBytes);
    if (medium.file == nullptr || !place_valid(medium, track, side, slot)) return -1;
    if (std::fseek(medium.file, slot_offset(medium, track, side, slot), SEEK_SET) != 0)
        return -1;
    // The count is not checked: a short read at the end of the image is no failure, and only a
    // stream error is.
    std::fread(data, 1, kMediumSectorBytes, medium.file);
    if (std::ferror(medium.file)) {
        std::clearerr(medium.file);
        return -1;
    }
    // Clears the end-of-file flag left by a short read.
    std::clearerr(medium.file);
    return 0;
}

int medium_write_slot(FloppyMedium& medium, int track, int side, int slot,
                      const uint8_t* data) {
    if (medium.file == nullptr || medium.write_protected ||
        !place_valid(medium, track, side, slot))
        return -1;
    if (std::fseek(medium.file, slot_offset(medium, track, side, slot), SEEK_SET) != 0)
        return -1;
    std::size_t done = std::fwrite(data, 1, kMediumSectorBytes, medium.file);
    // A flush failure counts like a short write; the error flag is cleared for the next call.
    if (done != kMediumSectorBytes || std::fflush(medium.file) != 0) {
        std::clearerr(medium.file);
        return -1;
    }
    return 0;
}

int medium_format_track(FloppyMedium& medium, int track, int side,
                        const std::vector<uint8_t>& fields, uint8_t fill) {
    if (!place_valid(medium, track, side, 0) || medium.ids.empty()) return -1;
    // Every ID of the track is dropped first, so slots the list does not name end up without one;
    // their data stays.
    for (int s = 0; s < medium.sectors; ++s)
        medium.ids[slot_index(medium, track, side, s)] = MediumId{};
    uint8_t data[kMediumSectorBytes];
    std::memset(data, fill, sizeof data);
    int result = 0;
    // The fields are read in groups of four (C, H, R, N). A trailing incomplete group is ignored,
    // so 9 bytes give two groups.
    for (std::size_t i = 0; i + 3 < fields.size(); i += 4) {
        uint8_t r = fields[i + 2];
        uint8_t n = fields[i + 3];
        // Entries that cannot be kept leave no ID. For a duplicate R, the later group overwrites
        // the earlier one.
        if (r < 1 || r > medium.sectors || n != 2) continue;
        medium.ids[slot_index(medium, track, side, r - 1)] =
            MediumId{true, fields[i], fields[i + 1], n};
        // A failed write, for example on a write-protected medium, makes the result -1, but the ID
        // stays recorded and the remaining groups are still processed.
        if (medium_write_slot(medium, track, side, r - 1, data) != 0) result = -1;
    }
    return result;
}

}  // namespace platform
