// The options file: both drives' geometry and layout, the two diskette
// settings and the image file name, kept between runs.
//
// Layout (little-endian 16-bit words, then text):
//
//   offset  content
//    0      magic word 0xF274 (bytes 0x74 0xF2)
//    2..8   drive A: tracks, heads, sectors, layout
//   10..16  drive B: tracks, heads, sectors, layout
//   18      bios_type
//   20      computer_type
//   22..    the image file name's characters: no terminating zero, no
//           line end
//
// Only when the image file choices differ from their start values (the
// container told from the file, the first partition), the name is
// followed by a zero byte and three more words, which a reader that knows
// no more than the name takes for the name's end:
//
//   +0      zero byte
//   +1      the container chosen: 0 told from the file, 1 flat, 2 RX01,
//           3 RX02, 4 ImageDisk
//   +3, +5  the partition number, low word first
//
// The file is "quillon.ini" beside the program.  An installed program's
// directory is usually not writable; the file then lives in the user's
// configuration folder ($XDG_CONFIG_HOME/quillon, else ~/.config/quillon)
// instead, in the same format.  A file there is read in preference to the
// one beside the program, and written whenever it exists.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <optional>

#include "quillon/disk/drive_params.h"
#include "rt11/image_detect.h"

inline constexpr uint16_t kOptionsMagic = 0xF274;
inline constexpr std::size_t kOptionsNameOffset = 22;
// The longest image name, kept and read back whole: a Linux path of up to
// 4096 bytes with its terminating zero.  A file written with a short name
// has the same layout and reads as before.
inline constexpr std::size_t kImageNameMax = 4095;
// The zero byte and the words behind the name.
inline constexpr std::size_t kOptionsChoicesBytes = 7;

// Where the options file is looked for.
struct OptionsLocation {
    std::string program_file;  // <program directory>/quillon.ini
    std::string config_file;   // <configuration folder>/quillon/quillon.ini, or empty
};

extern OptionsLocation options_location;

// Sets the file beside the program (built at start-up from the program's
// own directory) and finds the configuration folder's file from the
// environment: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config; neither gives no configuration file.
void options_set_location(const std::string& program_file);

// What an options file holds.
struct OptionsValues {
    DriveParams drives[2];
    uint16_t bios_type;
    uint16_t computer_type;
    std::string image_name;  // empty: the file gave none
    std::optional<RtContainerKind> container = std::nullopt;  // none: told from the file
    uint32_t partition = 0;
};

// The bytes of the file for the values: 22 bytes of words and the name,
// and the image file choices when they are not the start values.
std::vector<uint8_t> options_encode(const OptionsValues& values);

// Reads the values from the file's bytes.  -1 for a foreign file: one
// that does not start with the magic word, is cut short inside its words,
// or holds values no floppy drive can have (tracks outside 1-255, heads
// outside 1-2, sectors outside 1-63, a layout or setting other than 0 or
// 1) - such values would leave the block arithmetic without a divisor or
// the menus with nothing to toggle.  The name is the text after the words
// up to a line end, a zero byte or kImageNameMax characters, whichever
// comes first.  The choices behind the name are taken when they are there
// whole and name a container there is; else they read as the start
// values.
int options_decode(std::span<const uint8_t> bytes, OptionsValues& values);

// The program's values as the file holds them, and back: the container
// choice and partition are work_disk's.  Applying an empty image name
// leaves the name in memory unchanged.
OptionsValues options_current();
void options_apply(const OptionsValues& values);

// Writes the options file.  A file that cannot be created or written is
// ignored without a word.
void save_options();

// Reads the options file and makes drive A:'s geometry the working one,
// whatever drive the work disk is (a mounted logical disk is given up).  A
// missing or foreign file gives the defaults and is written with them at
// once.
void restore_options();
