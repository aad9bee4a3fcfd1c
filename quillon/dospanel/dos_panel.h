// The DOS panel's state: the listing of the current DOS directory, its
// line texts, its selection, sort order and file mask.
//
// Each entry keeps two names.  `real_name` is the host's own name, and is
// the one every operation hands to the file services; `name` is what the
// panel shows and sorts by, an 8.3 form of at most 12 code page 866 bytes,
// lower-cased for files and upper-cased for directories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/dospanel/panel_sort.h"

// Every line of the list area is this wide.
inline constexpr std::size_t kDosLineWidth = 37;

struct DosEntry {
    std::string name;            // display form: "readme.txt", "SUB", ".."
    std::string real_name;       // the host name, for every operation
    uint16_t attributes = 0;     // DOS attribute byte (platform kAttr* bits)
    std::string attribute_text;  // five letters, "-w--a" or "dw--a"
    uint16_t date = 0;           // DOS date: bits 15-9 year - 1980, 8-5 month, 4-0 day
    uint64_t size = 0;           // bytes; 0 for a directory
};

// A listing holds every entry of its folder, however many there are.
struct DosPanel {
    std::vector<DosEntry> entries;
    std::vector<std::string> line_text;  // the formatted lines, by index

    // One flag per entry (1 = selected; dos_selection.h keeps them and
    // grows them with the listing), the number of selected entries and
    // their 512-byte blocks, each entry counting its size rounded up.  The
    // block total is wide: a few large files pass 65535 blocks.
    std::vector<uint16_t> selected;
    int selected_count = 0;
    uint32_t selected_blocks = 0;

    int sort_mode = kRtSortNone;  // kRtSortNone, kRtSortName, kRtSortSize, kRtSortTime
    std::string mask = "*.*";
};

extern DosPanel dos_panel;
