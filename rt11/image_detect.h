// What an image file holds, told from its content and size, and opening it
// as the right device.
//
// The containers, and how each is told:
//
//   imd          the file starts with "IMD " (an ImageDisk image)
//   rx01, rx02   the file is exactly the medium in physical order
//                (256,256 or 512,512 bytes) and the physical mapping
//                finds a sound RT-11 directory there
//   partitioned  the file has more than 65,535 blocks
//   flat         anything else: block n at byte 512 n, as always
//
// A front end may name the container instead of having it guessed (a
// command-line flag, a choice in a menu); the file is then opened as that,
// whatever it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt11/block_device.h"
#include "rt11/imd_layout.h"
#include "rt11/partitions.h"

enum class RtContainerKind : uint8_t { flat, rx01, rx02, imd, partitioned };

// "flat", "rx01", "rx02", "imd", "partitioned": the words a user types.
const char* rt_container_word(RtContainerKind kind);
// The kind for such a word (any case), or none.
std::optional<RtContainerKind> rt_container_named(std::string_view word);

struct RtContainer {
    RtContainerKind kind = RtContainerKind::flat;
    ImdLayout imd_layout = ImdLayout::sequential;  // for imd
    // The volume's device; for a partitioned disk the whole disk, whose
    // partitions (rt_partition_device) are the volumes.
    RtBlockDevice device;
    std::vector<RtPartition> partitions;  // for partitioned
    // For a file that is not a well-formed container (code 15): what is
    // wrong, naming the file and the offset.
    std::string problem;
};

// The container the file holds.  0; or -1 with code 1 and errno when it
// cannot be opened or read.
int rt_detect_container(const std::string& path, RtContainerKind& kind, RtError& error);

// Opens `path` as the container `wanted`, or as the one it holds when
// `wanted` is empty.  0; or -1 with code 1 and errno (the file cannot be
// opened or read), or code 15 (kRtErrBadImage) with `opened.problem`.
int rt_open_container(const std::string& path, std::optional<RtContainerKind> wanted, RtContainer& opened,
                      RtError& error);

// What RT-INFO and an information command show: "flat", "RX01 (physical
// order)", "ImageDisk RX50", "ImageDisk, sectors in order",
// "partitioned, 3 partitions".
std::string rt_container_name(const RtContainer& container);

// The text for a failed open: the problem of a bad file, else the
// error's own text.
std::string rt_container_error_text(const RtContainer& container, const RtError& error);
