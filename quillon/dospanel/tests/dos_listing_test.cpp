// Reading real directories into the DOS panel: masks, "." and "..",
// thousands of entries, long and odd host names, case, sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/dospanel/dos_line_format.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel.h"
#include "dospanel_fixture.h"

namespace {

// The shown names, not the host names, of the first count entries; count must not exceed the
// listing.
std::vector<std::string> shown_names(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(dos_panel.entries[static_cast<std::size_t>(i)].name);
    return names;
}

// Takes a copy, so the caller's vector keeps its order.
std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// The line of the entry shown as `name`, as UTF-8; empty when none is.
std::string line_of(const std::string& name, int count)
{
    // The first entry shown as name wins; its line is converted from code page 866 so it compares
    // with UTF-8 literals.
    for (int i = 0; i < count; ++i) {
        if (dos_panel.entries[static_cast<std::size_t>(i)].name == name)
            return platform::cp866_to_utf8(dos_panel.line_text[static_cast<std::size_t>(i)]);
    }
    return {};
}

using DosListingTest = DosPanelTest;

TEST_F(DosListingTest, DotIsNeverListedAndDotDotOnlyBelowTheRoot)
{
    make_dir("sub");
    make_file("sub/one.txt", 1);
    make_file("top.txt", 1);
    // Starts true so the tests see the read clear it.
    bool cut = true;

    // Two entries at the fixture's directory, neither of them "." or "..".
    EXPECT_EQ(dos_read_directory("*.*", cut), 2);
    EXPECT_FALSE(cut);
    // Directories show upper-case, files keep their letters.
    EXPECT_EQ(sorted(shown_names(2)), (std::vector<std::string>{"SUB", "top.txt"}));

    enter("sub");
    const int count = dos_read_directory("*.*", cut);
    ASSERT_EQ(count, 2);
    // Sort mode stays at the fresh panel's default here, so the search order is what puts ".."
    // first.
    EXPECT_EQ(dos_panel.entries[0].name, "..") << "unsorted, the listing starts as the search gives it";
    EXPECT_EQ(shown_names(count), (std::vector<std::string>{"..", "one.txt"}));
    EXPECT_EQ(error_code, kErrNone);
}

TEST_F(DosListingTest, FileAndDirectoryLines)
{
    // 1234 bytes dated 15 March 1990, shown as 03-15-90.
    make_file("README.TXT", 1234, {1990, 3, 15});
    // The last argument makes the file read-only: its line loses the w.
    make_file("locked.dat", 10, {2000, 1, 1}, true);
    make_file("MAKEFILE", 77, {2001, 2, 2});
    make_dir("Sub.d", {1990, 3, 15});

    const int count = dos_build_lines();
    ASSERT_EQ(count, 4);
    // Host upper-case is shown lower-case; base padded to 8, size right-aligned in 9, date
    // MM-DD-YY, attribute letters.
    EXPECT_EQ(line_of("readme.txt", count), "readme  .txt│     1234│03-15-90│-w--a");
    EXPECT_EQ(line_of("locked.dat", count), "locked  .dat│       10│01-01-00│----a");
    EXPECT_EQ(line_of("makefile", count), "makefile    │       77│02-02-01│-w--a");
    // A directory shows upper-case with <DIR> in the size column and d first among its attributes.
    EXPECT_EQ(line_of("SUB.D", count), "SUB.D       │  <DIR>  │03-15-90│dw--a");

    // Every operation gets the host's own name back.
    const auto readme = std::find_if(dos_panel.entries.begin(), dos_panel.entries.end(),
                                     [](const DosEntry& e) { return e.name == "readme.txt"; });
    ASSERT_NE(readme, dos_panel.entries.end());
    // The shown name is lower-case, the real one keeps the host's case.
    EXPECT_EQ(readme->real_name, "README.TXT");
}

TEST_F(DosListingTest, MasksFilterFilesAndDirectories)
{
    make_dir("work");
    make_file("work/a.txt", 1);
    make_file("work/b.TXT", 2);
    make_file("work/c.doc", 3);
    make_dir("work/docs");
    make_dir("work/x.txt");
    make_file("outside.txt", 4);
    enter("work");

    // Each case: mask, expected shown names sorted, and the error code it must leave.
    const struct {
        const char* mask;
        std::vector<std::string> names;
        int error;
    } cases[] = {
        {"*.*", {"..", "DOCS", "X.TXT", "a.txt", "b.txt", "c.doc"}, kErrNone},
        {"*.TXT", {"X.TXT", "a.txt", "b.txt"}, kErrNone},
        {"*.txt", {"X.TXT", "a.txt", "b.txt"}, kErrNone},
        {"?.doc", {"c.doc"}, kErrNone},
        {"d*", {"DOCS"}, kErrNone},
        {"*.zzz", {}, kErrDosDirRead},
        // Directory parts in a mask are dropped: the listing stays on the
        // current directory, whose names the commands use.
        {"..\\*.txt", {"X.TXT", "a.txt", "b.txt"}, kErrNone},
        {"D:\\*.*", {"..", "DOCS", "X.TXT", "a.txt", "b.txt", "c.doc"}, kErrNone},
        {"/", {"..", "DOCS", "X.TXT", "a.txt", "b.txt", "c.doc"}, kErrNone},
    };
    for (const auto& c : cases) {
        // Reset each case so the error from "*.zzz" cannot show in a later case.
        error_code = kErrNone;
        bool cut = true;
        const int count = dos_read_directory(c.mask, cut);
        EXPECT_FALSE(cut);
        EXPECT_EQ(sorted(shown_names(count)), c.names) << c.mask;
        EXPECT_EQ(error_code, c.error) << c.mask;
    }
}

TEST_F(DosListingTest, MaskMatchingNothingGivesAnEmptyPanelWithoutBox)
{
    make_dir("sub");
    enter("sub");
    // A mask that matches no file in sub; whether ".." is then shown is checked through the count.
    dos_panel.mask = "*.TXT";
    bool box = false;
    // The hook only runs if something waits for a key; it records that and presses Enter so the
    // test cannot hang.
    platform::headless_set_idle_hook([&] {
        box = true;
        platform::headless_push_keys("\r");
    });
    // Not even ".." is listed under this mask.
    EXPECT_EQ(dos_build_lines(), 0);
    EXPECT_FALSE(box);
}

TEST_F(DosListingTest, ADirectoryThatCannotBeReadGivesAnEmptyPanelWithoutBox)
{
    make_dir("gone");
    make_file("gone/a.txt", 1);
    enter("gone");
    // ".." and a.txt.
    ASSERT_EQ(dos_build_lines(), 2);
    // The directory vanishes under the current position.
    std::filesystem::remove_all(path("gone"));
    bool box = false;
    platform::headless_set_idle_hook([&] {
        box = true;
        platform::headless_push_keys("\r");
    });
    int count = -1;
    // Reload stores a count of 0 and sets kErrDosDirRead instead of opening a box.
    dos_reload(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(error_code, kErrDosDirRead);
    EXPECT_FALSE(box);
}

TEST_F(DosListingTest, FiveThousandEntriesAreAllListedAndSorted)
{
    // Written in an order unlike the name order, with sizes that repeat.
    constexpr int kFiles = 5000;
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i) {
        // 7919 shares no factor with 5000, so i * 7919 % 5000 takes each value 0..4999 once; i = 1
        // gives f2919.dat, names unique but out of order.
        const std::string name = "f" + std::to_string((i * 7919) % kFiles) + ".dat";
        // Sizes 0, 1 and 2 bytes repeat, so many equal sizes.
        std::ofstream(path(name), std::ios::binary) << std::string(static_cast<std::size_t>(i % 3), 'x');
        names.push_back(name);
    }
    make_dir("zdir");
    dos_panel.sort_mode = kRtSortName;

    bool box = false;
    platform::headless_set_idle_hook([&] {
        box = true;
        platform::headless_push_keys("\r");
    });
    const int count = dos_build_lines();
    // All files and zdir, none dropped.
    ASSERT_EQ(count, kFiles + 1);
    EXPECT_FALSE(box) << "no box for a long listing";
    EXPECT_EQ(error_code, kErrNone);
    // One formatted line for every entry.
    ASSERT_EQ(dos_panel.line_text.size(), static_cast<std::size_t>(count));

    // The directory first (upper case), then every file in name order.
    std::vector<std::string> expected = {"ZDIR"};
    const std::vector<std::string> files = sorted(names);
    expected.insert(expected.end(), files.begin(), files.end());
    // EXPECT_TRUE keeps a failure message short instead of printing both 5001-name vectors.
    EXPECT_TRUE(shown_names(count) == expected) << "not in name order";
    // The last line is formatted like the first.
    EXPECT_EQ(line_of("f999.dat", count).substr(0, 12), "f999    .dat");
    // The stored last line equals the line formatted anew from the last entry, in its name column.
    EXPECT_EQ(platform::cp866_to_utf8(dos_panel.line_text.back()).substr(0, 12),
              platform::cp866_to_utf8(dos_format_line(dos_panel.entries.back())).substr(0, 12));
}

TEST_F(DosListingTest, LongAndOddHostNamesKeepTheLayout)
{
    const std::vector<std::string> names = {
        "a very long file name.text",
        "archive.tar.gz",
        "UPPER.TXT",
        "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.txt",  // Привет.txt
        "tab\there",
        "esc\x1bname.x",
        "new\nline",
        "x.verylongext",
        "dots...many",
        "trailing.",
        "\xe4\xb8\xad\xe6\x96\x87.doc",  // two CJK characters, no code page 866 letters
    };
    // Sizes 100 + i tell the files apart: the long name has 100, UPPER.TXT 102, the Cyrillic one
    // 103.
    for (std::size_t i = 0; i < names.size(); ++i)
        make_file(names[i], 100 + i);
    // A directory with spaces and a long name.
    make_dir("A directory with a long name");

    const int count = dos_build_lines();
    ASSERT_EQ(count, static_cast<int>(names.size()) + 1);
    for (int i = 0; i < count; ++i) {
        const DosEntry& entry = dos_panel.entries[static_cast<std::size_t>(i)];
        const std::string& line = dos_panel.line_text[static_cast<std::size_t>(i)];
        // Every line has kDosLineWidth bytes, however long or odd the host name.
        EXPECT_EQ(line.size(), kDosLineWidth) << entry.real_name;
        EXPECT_LE(entry.name.size(), 12u) << entry.real_name;
        for (const char c : line)
            EXPECT_FALSE(static_cast<uint8_t>(c) < 0x20 || c == 0x7F) << entry.real_name;
        // The separators stand where the frame's columns are.
        EXPECT_EQ(static_cast<uint8_t>(line[12]), 0xB3) << entry.real_name;
        EXPECT_EQ(static_cast<uint8_t>(line[22]), 0xB3) << entry.real_name;
        EXPECT_EQ(static_cast<uint8_t>(line[31]), 0xB3) << entry.real_name;
        if (entry.attributes & platform::kAttrDirectory)
            continue;
        // The real name reaches the very file the line shows.
        const platform::FileHandle file = platform::file_open(entry.real_name, platform::OpenMode::read);
        ASSERT_NE(file, platform::kNoFile) << entry.real_name;
        EXPECT_EQ(platform::file_length(file), static_cast<int64_t>(entry.size));
        platform::file_close(file);
        EXPECT_NE(std::find(names.begin(), names.end(), entry.real_name), names.end()) << entry.real_name;
    }
    // A long base is cut to six characters plus '~' and the extension to three.
    EXPECT_EQ(line_of("a very ~.tex", count), "a very ~.tex│      100│03-15-90│-w--a");
    EXPECT_EQ(line_of("upper.txt", count), "upper   .txt│      102│03-15-90│-w--a");
    // A long directory name is cut to seven characters plus '~', upper-case.
    EXPECT_EQ(line_of("A DIREC~", count).substr(0, 15), "A DIREC~    │");
    // Cyrillic names show in their code page 866 letters, lower-casing
    // only ASCII.
    EXPECT_EQ(line_of("\x8f\xe0\xa8\xa2\xa5\xe2.txt", count), "Привет  .txt│      103│03-15-90│-w--a");
}

TEST_F(DosListingTest, SortedByNameDirectoriesComeBeforeFiles)
{
    make_dir("tree");
    make_file("tree/alpha.txt", 5);
    make_dir("tree/zeta");
    make_file("tree/Beta.txt", 6);
    make_dir("tree/mid");
    enter("tree");
    dos_panel.sort_mode = kRtSortName;
    const int count = dos_build_lines();
    // ".." first, directories before files, letters compared without case: Beta, shown beta,
    // follows alpha.
    EXPECT_EQ(shown_names(count), (std::vector<std::string>{"..", "MID", "ZETA", "alpha.txt", "beta.txt"}));

    // By size the directories (size 0) come first, in the order the tie
    // rule gives them, then the files by their sizes.
    dos_panel.sort_mode = kRtSortSize;
    const std::vector<std::string> by_size = shown_names(dos_build_lines());
    ASSERT_EQ(by_size.size(), 5u);
    // The three size-0 entries are compared as a set because their tie order is not pinned here.
    EXPECT_EQ(sorted({by_size[0], by_size[1], by_size[2]}), (std::vector<std::string>{"..", "MID", "ZETA"}));
    // Files follow by size: 5 bytes, then 6.
    EXPECT_EQ(by_size[3], "alpha.txt");
    EXPECT_EQ(by_size[4], "beta.txt");
}

TEST_F(DosListingTest, ANewListingStartsWithNothingSelected)
{
    make_file("a.txt", 600);
    make_file("b.txt", 10);
    // Flags of a longer listing before.
    dos_panel.selected.assign(400, 1);
    dos_panel.selected_count = 400;
    dos_panel.selected_blocks = 70000;
    EXPECT_EQ(dos_build_lines(), 2);
    // The flags are cut to the listing's length, not just cleared.
    EXPECT_EQ(dos_panel.selected.size(), 2u);
    EXPECT_TRUE(std::all_of(dos_panel.selected.begin(), dos_panel.selected.end(), [](uint16_t f) { return f == 0; }));
    EXPECT_EQ(dos_panel.selected_count, 0);
    EXPECT_EQ(dos_panel.selected_blocks, 0u);
}

}  // namespace
