// ImageDisk files: a floppy archived track by track, read into memory and
// written back.
//
// The file opens with an ASCII header line starting "IMD ", then a comment
// of any length ended by byte 0x1A.  Then one record a track:
//
//   mode         recording mode and data rate, 0..5
//   cylinder     the physical cylinder
//   head         0 or 1; bit 7: a cylinder map follows, bit 6: a head map
//   sectors      sectors on the track
//   size code    sector size: 128 << code, 0..6 (128 .. 8192 bytes)
//   sector map   each sector's number, in the order they follow
//   cylinder map (bit 7) the cylinder each sector's address field holds
//   head map     (bit 6) the head each sector's address field holds
//   data         one record a sector: a type byte, then the sector's bytes
//                (odd types) or one byte filling the whole sector (even
//                types), or nothing (type 0: the sector could not be read)
//
// Types 1/2 are plain data, 3/4 data with a deleted-data mark, 5/6 data
// read with an error, 7/8 deleted data read with an error.
//
// The reader takes nothing on trust: a file cut short, a record that runs
// past the end, a size code, mode, head or type that no floppy has, a
// sector number twice on one track, one track twice: each is refused with
// the offset of the byte at fault.  Writing keeps header, comment, modes
// and maps as read, and writes every sector whose bytes are all alike as
// a fill record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The file's content is not a well-formed container (the problem's text

inline constexpr uint8_t kImdNoData = 0;
inline constexpr uint8_t kImdLargestSizeCode = 6;
inline constexpr uint8_t kImdLargestType = 8;
inline constexpr uint8_t kImdLargestMode = 5;

struct ImdSector {
    uint8_t number = 0;    // from the sector map
    uint8_t cylinder = 0;  // from the cylinder map, else the track's
    uint8_t head = 0;      // from the head map, else the track's
    uint8_t type = 0;      // the data record's type as read, 0..8
    // A sector stored whole (odd type) holds its bytes; one stored as a
    // fill record (even type) holds the fill byte alone, so a small file
    // of large uniform sectors stays small in memory.
    uint8_t fill = 0;
    std::vector<uint8_t> data;
};

struct ImdTrack {
    uint8_t mode = 0;
    uint8_t cylinder = 0;
    uint8_t head = 0;  // without the map flags
    bool cylinder_map = false;
    bool head_map = false;
    uint8_t size_code = 0;
    std::vector<ImdSector> sectors;  // in the order of the sector map
};

struct ImdImage {
    std::string header;   // the first line, with its line end
    std::string comment;  // the rest of the text before 0x1A
    std::vector<ImdTrack> tracks;  // in file order
};

struct ImdProblem {
    uint64_t offset = 0;  // the byte at fault, or where the missing ones should be
    std::string what;     // "track record runs past the end of the file", ...
};

inline uint32_t imd_sector_bytes(uint8_t size_code) { return 128u << size_code; }
inline bool imd_has_data(const ImdSector& sector) { return sector.type != kImdNoData; }
inline bool imd_read_with_error(const ImdSector& sector) { return sector.type >= 5; }
inline bool imd_is_fill(const ImdSector& sector) { return sector.type != kImdNoData && sector.type % 2 == 0; }

// Reads a whole file.  0; or -1 with the problem.
int imd_parse(std::span<const uint8_t> bytes, ImdImage& image, ImdProblem& problem);

// The file's bytes.
std::vector<uint8_t> imd_serialize(const ImdImage& image);

// "<file>: byte <offset>: <what>", what a front end shows for a bad file.
std::string imd_problem_text(const std::string& file, const ImdProblem& problem);
