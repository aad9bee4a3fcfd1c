// A diskette as the emulated floppy drives see it: its geometry, the data
// rate at which the drive holding it delivers its bits, write protection,
// and its sectors, kept in a physical-order image file (cylinder by
// cylinder, head 0 then head 1, sectors 1..n of 512 bytes each).
//
// Besides the data the medium has the ID fields that the controller
// searches for.  A fresh medium carries the standard IDs (C = track,
// H = side, R = slot + 1, N = 2).  FORMAT TRACK may write others; the image
// file holds data only, so IDs written that way last as long as the medium
// stays attached.  An ID whose R lies outside 1..sectors or whose N is not
// 2 (512 bytes) cannot be kept in the image and leaves that slot without
// an ID.
//
// Internal to the platform layer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kMediumSectorBytes = 512;

struct MediumId {
    bool present = false;
    uint8_t cylinder = 0;
    uint8_t head = 0;
    uint8_t size_code = 2;  // N: 128 << N bytes
};

struct FloppyMedium {
    std::string path;
    int tracks = 0;
    int heads = 0;
    int sectors = 0;
    int rate_kbps = 0;      // 500, 300 or 250
    bool write_protected = false;
    std::FILE* file = nullptr;
    std::vector<MediumId> ids;  // tracks * heads * sectors slots
};

// Opens the image (read-only when asked or when it cannot be written, which
// then protects the medium) and lays out the standard IDs.  -1 when the
// file does not open or the geometry is out of range.
int medium_open(FloppyMedium& medium);
void medium_close(FloppyMedium& medium);

// The slot (0-based) on track/side that carries the ID (c, h, r, n), or -1.
int medium_find_id(const FloppyMedium& medium, int track, int side,
                   uint8_t c, uint8_t h, uint8_t r, uint8_t n);
// True when the track/side exists on this medium and has at least one ID.
bool medium_track_formatted(const FloppyMedium& medium, int track, int side);
// True when some ID on track/side has a cylinder other than c.
bool medium_track_has_other_cylinder(const FloppyMedium& medium, int track,
                                     int side, uint8_t c);

// Data of one slot; bytes past the end of a short image read as 0, and a
// write beyond the end makes the image longer.  0 or -1.
int medium_read_slot(FloppyMedium& medium, int track, int side, int slot,
                     uint8_t* data);
int medium_write_slot(FloppyMedium& medium, int track, int side, int slot,
                      const uint8_t* data);

// Replaces the IDs of track/side with the given list of (C, H, R, N)
// fields and fills the slots they name with the fill byte.
int medium_format_track(FloppyMedium& medium, int track, int side,
                        const std::vector<uint8_t>& fields, uint8_t fill);

}  // namespace platform
