// The 37-character lines of the DOS panel, built from entries.
#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "platform/drives.h"
#include "quillon/dospanel/dos_line_format.h"
#include "quillon/dospanel/dos_panel.h"
#include "dospanel_fixture.h"

namespace {

// Builds a file entry whose attribute text is derived from its attributes, so the cases below test
// only the layout of the line.
DosEntry file(const std::string& name, uint64_t size, const DosDate& date, uint16_t attributes)
{
    DosEntry entry;
    entry.name = name;
    entry.real_name = name;
    entry.attributes = attributes;
    entry.attribute_text = dos_attribute_text(attributes);
    entry.date = dos_date_word(date);
    entry.size = size;
    return entry;
}

// Unlike file(), the attribute text is the fixed directory text whatever the attributes are, so a
// directory with 0x30 still shows dw--a. The size stays at its default.
DosEntry directory(const std::string& name, const DosDate& date, uint16_t attributes = platform::kAttrDirectory)
{
    DosEntry entry;
    entry.name = name;
    entry.real_name = name;
    entry.attributes = attributes;
    entry.attribute_text = kDosDirectoryAttributes;
    entry.date = dos_date_word(date);
    return entry;
}

constexpr uint16_t kArchive = platform::kAttrArchive;
constexpr uint16_t kReadOnly = platform::kAttrReadOnly;

// Names become an 8-character stem and a 3-character extension. Sizes over nine digits fall to
// whole kilobytes or megabytes, truncated: 1000000000 / 1024 = 976562.5 gives 976562K, and
// 5000000000000 / 1048576 gives 4768371M.
TEST(DosLineFormat, LinesOfFilesAndDirectories)
{
    const struct {
        DosEntry entry;
        const char* line;  // UTF-8 of the code page 866 line
    } cases[] = {
        {file("readme.txt", 1234, {1990, 3, 15}, kArchive), "readme  .txt│     1234│03-15-90│-w--a"},
        {file("readme.txt", 1234, {1990, 3, 15}, kArchive | kReadOnly), "readme  .txt│     1234│03-15-90│----a"},
        {file("makefile", 77, {1989, 12, 31}, kArchive), "makefile    │       77│12-31-89│-w--a"},
        {file("y2k.dat", 0, {2000, 1, 1}, kArchive), "y2k     .dat│        0│01-01-00│-w--a"},
        {file("a.b", 5, {2001, 2, 2}, 0), "a       .b  │        5│02-02-01│-w---"},
        {file("sys.com", 999999999, {1980, 1, 1}, 0x07), "sys     .com│999999999│01-01-80│--hs-"},
        {file("huge.img", 1000000000, {2026, 12, 12}, kArchive), "huge    .img│  976562K│12-12-26│-w--a"},
        {file("vast.img", 5000000000000ull, {2026, 12, 12}, kArchive), "vast    .img│ 4768371M│12-12-26│-w--a"},
        {file("later.txt", 70000, {2107, 12, 31}, kArchive), "later   .txt│    70000│12-31-07│-w--a"},
        {file("noext.", 1, {1990, 3, 15}, kArchive), "noext       │        1│03-15-90│-w--a"},
        {directory("SUB", {1990, 3, 15}), "SUB         │  <DIR>  │03-15-90│dw--a"},
        {directory("ARCHIVED", {1990, 3, 15}, 0x30), "ARCHIVED    │  <DIR>  │03-15-90│dw--a"},
        {directory("..", {1999, 9, 9}), "..          │  <DIR>  │09-09-99│dw--a"},
        {directory("LONGDIR.EXT", {1990, 3, 15}), "LONGDIR.EXT │  <DIR>  │03-15-90│dw--a"},
    };
    for (const auto& c : cases) {
        const std::string line = dos_format_line(c.entry);
        // The width is counted in code page 866 bytes, one per character, so each box bar counts
        // as one column.
        EXPECT_EQ(line.size(), kDosLineWidth) << c.line;
        EXPECT_EQ(platform::cp866_to_utf8(line), c.line);
    }
}

TEST(DosLineFormat, DateTexts)
{
    const struct {
        DosDate date;
        const char* text;
    } cases[] = {
        {{1990, 3, 15}, "03-15-90"}, {{2000, 1, 1}, "01-01-00"}, {{2001, 2, 2}, "02-02-01"},
        {{1980, 1, 1}, "01-01-80"},  {{1999, 12, 31}, "12-31-99"}, {{2099, 7, 4}, "07-04-99"},
        {{2100, 1, 2}, "01-02-00"},  {{2107, 12, 31}, "12-31-07"},
    };
    // The year prints as its last two digits, so 2000 and 2100 both show 00.
    for (const auto& c : cases)
        EXPECT_EQ(dos_date_text(dos_date_word(c.date)), c.text);
    // Words outside the calendar still keep eight characters.
    EXPECT_EQ(dos_date_text(0xFFFF), "15-31-07");
    // Like 0xFFFF, which gives month 15, day 31 and year offset 127 shown as 07, word 0 prints its
    // raw fields: month 0, day 0, 1980.
    EXPECT_EQ(dos_date_text(0), "00-00-80");
}

TEST(DosLineFormat, SizesKeepNineColumns)
{
    const struct {
        uint64_t size;
        const char* text;
    } cases[] = {
        {0, "        0"},
        {65535, "    65535"},
        {65536, "    65536"},
        {4294967296ull, " 4194304K"},
        {999999999, "999999999"},
        {1000000000, "  976562K"},
        {102400000000ull, "   97656M"},
        {~0ull, "16777215T"},
    };
    // Sizes up to 999999999 show whole. 4294967296 / 1024 gives 4194304K, and ~0ull / 2^40
    // truncates to 16777215T, which still fits in nine columns.
    for (const auto& c : cases) {
        const std::string text = dos_size_text(c.size);
        EXPECT_LE(text.size(), 9u) << c.size;
        EXPECT_EQ(text, c.text);
    }
}

TEST(DosLineFormat, AttributeLetters)
{
    const struct {
        uint16_t attributes;
        const char* text;
    } cases[] = {
        {0x00, "-w---"}, {0x01, "-----"}, {0x02, "-wh--"}, {0x04, "-w-s-"},
        {0x20, "-w--a"}, {0x21, "----a"}, {0x27, "--hsa"},
    };
    // Bit 0x01 (read-only) clears the w, 0x02 gives h, 0x04 gives s and 0x20 gives a. 0x27 sets
    // all four bits, giving --hsa.
    for (const auto& c : cases)
        EXPECT_EQ(dos_attribute_text(c.attributes), c.text);
}

}  // namespace
