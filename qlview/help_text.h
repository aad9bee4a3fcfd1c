// The help file as the viewer holds it: the whole file in memory and the
// index of its lines.
//
// A help file is a run of lines, each ended by a NUL byte.  The first byte
// of the file is a lead-in that is never shown: line 0 starts right after
// it (and is empty when the lead-in is itself a NUL).  Line i runs from the
// byte after the i-th NUL (or after the lead-in) up to the (i+1)-th NUL;
// whatever follows the last NUL is ignored.  A line that begins with ESC
// carries a two-byte directive: ESC 'C' centres it, ESC 'L' (or ESC and
// anything else) puts it at the left margin.  The rest of a line may hold
// the colour escapes that ui_text understands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// A file of this size or more is refused.
inline constexpr long kHelpMaxFileBytes = 14000;
// The index keeps at most this many NUL positions; a file needs at least
// kHelpMinLines lines and at most kHelpMaxLines.
inline constexpr int kHelpIndexEntries = 200;
inline constexpr int kHelpMinLines = 10;
inline constexpr int kHelpMaxLines = 199;
// The line buffer holds this many bytes of a line (directive and escapes
// included); the bytes of a longer line past this point are never looked
// at.
inline constexpr int kHelpLineBytes = 78;
// The spare bytes allocated after the file's own, as the file is read
// whole into one block.
inline constexpr std::size_t kHelpSlackBytes = 100;

// The directive byte pair at the start of a line.
inline constexpr char kHelpCentre = 'C';
inline constexpr char kHelpLeft = 'L';

struct HelpText {
    std::unique_ptr<uint8_t[]> bytes;  // the file, then kHelpSlackBytes zeros
    std::size_t size = 0;              // bytes of the file
    // positions[0] = 0 (the lead-in); positions[k] = position of the k-th
    // NUL, k = 1 .. count.
    uint16_t positions[kHelpIndexEntries + 1] = {};
    int count = 0;  // NULs counted, at most kHelpIndexEntries
};

// Builds the index of `text.bytes[0 .. size)`: counts the NUL bytes and
// notes their positions, stopping at the 200th.
void help_index_lines(HelpText& text);

// Whether the count of lines is one the viewer shows (10 to 199).
bool help_count_ok(const HelpText& text);

// Line i as the line buffer holds it: its bytes up to (not including) its
// NUL, cut to kHelpLineBytes.  Empty for an index outside 0 .. count - 1.
std::string_view help_line(const HelpText& text, int i);

// Where a line goes and what of it is drawn.
struct HelpLinePlace {
    int column;             // 4 (the left margin) or -1 (centred)
    std::string_view text;  // the line without its directive
};
HelpLinePlace help_line_place(std::string_view line);
