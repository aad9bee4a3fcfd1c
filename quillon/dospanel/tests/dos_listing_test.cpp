// Reading real directories into the DOS panel: masks, "." and "..", the
// 300-entry limit, long and odd host names, case, sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel.h"
#include "dospanel_fixture.h"

namespace {

std::vector<std::string> shown_names(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(dos_panel.entries[static_cast<std::size_t>(i)].name);
    return names;
}

std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// The line of the entry shown as `name`, as UTF-8; empty when none is.
std::string line_of(const std::string& name, int count)
{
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
    bool cut = true;

    EXPECT_EQ(dos_read_directory("*.*", cut), 2);
    EXPECT_FALSE(cut);
    EXPECT_EQ(sorted(shown_names(2)), (std::vector<std::string>{"SUB", "top.txt"}));

    enter("sub");
    const int count = dos_read_directory("*.*", cut);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(dos_panel.entries[0].name, "..") << "unsorted, the listing starts as the search gives it";
    EXPECT_EQ(shown_names(count), (std::vector<std::string>{"..", "one.txt"}));
    EXPECT_EQ(error_code, kErrNone);
}

TEST_F(DosListingTest, FileAndDirectoryLines)
{
    make_file("README.TXT", 1234, {1990, 3, 15});
    make_file("locked.dat", 10, {2000, 1, 1}, true);
    make_file("MAKEFILE", 77, {2001, 2, 2});
    make_dir("Sub.d", {1990, 3, 15});

    const int count = dos_build_lines();
    ASSERT_EQ(count, 4);
    EXPECT_EQ(line_of("readme.txt", count), "readme  .txt│     1234│03-15-90│-w--a");
    EXPECT_EQ(line_of("locked.dat", count), "locked  .dat│       10│01-01-00│----a");
    EXPECT_EQ(line_of("makefile", count), "makefile    │       77│02-02-01│-w--a");
    EXPECT_EQ(line_of("SUB.D", count), "SUB.D       │  <DIR>  │03-15-90│dw--a");

    // Every operation gets the host's own name back.
    const auto readme = std::find_if(dos_panel.entries.begin(), dos_panel.entries.end(),
                                     [](const DosEntry& e) { return e.name == "readme.txt"; });
    ASSERT_NE(readme, dos_panel.entries.end());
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
    dos_panel.mask = "*.TXT";
    bool box = false;
    platform::headless_set_idle_hook([&] {
        box = true;
        platform::headless_push_keys("\r");
    });
    EXPECT_EQ(dos_build_lines(), 0);
    EXPECT_FALSE(box);
}

TEST_F(DosListingTest, ADirectoryThatCannotBeReadGivesAnEmptyPanelWithoutBox)
{
    make_dir("gone");
    make_file("gone/a.txt", 1);
    enter("gone");
    ASSERT_EQ(dos_build_lines(), 2);
    std::filesystem::remove_all(path("gone"));
    bool box = false;
    platform::headless_set_idle_hook([&] {
        box = true;
        platform::headless_push_keys("\r");
    });
    int count = -1;
    dos_reload(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(error_code, kErrDosDirRead);
    EXPECT_FALSE(box);
}

TEST_F(DosListingTest, ThreeHundredAndOneEntriesAreCutWithOneBox)
{
    for (int i = 0; i < 301; ++i)
        make_file("f" + std::to_string(1000 - i) + ".dat", static_cast<std::size_t>(i % 7));
    dos_panel.sort_mode = kRtSortName;

    // The order the directory search gives.
    std::vector<std::string> directory_order;
    platform::FindState state;
    platform::FindEntry found;
    for (int r = platform::find_first("*.*", platform::kAttrDirectory, state, found); r == 0;
         r = platform::find_next(state, found))
        directory_order.push_back(found.name);
    ASSERT_EQ(directory_order.size(), 301u);
    directory_order.resize(300);

    std::string seen;
    platform::headless_set_idle_hook([&] {
        if (seen.empty()) {
            seen = platform::headless_screen_text();
            platform::headless_push_keys("\r");
        }
    });
    const int count = dos_build_lines();
    EXPECT_EQ(count, 300);
    EXPECT_EQ(error_code, kErrTooManyDosFiles);
    EXPECT_NE(seen.find("DOS: Too many files in current directory"), std::string::npos) << seen;
    EXPECT_NE(seen.find(" Error "), std::string::npos);
    std::vector<std::string> listed;
    for (const DosEntry& e : dos_panel.entries)
        listed.push_back(e.real_name);
    EXPECT_EQ(listed, directory_order) << "a cut listing stays in directory order";
    EXPECT_NE(listed, sorted(listed));

    // A later complete read shows no box.
    for (int i = 2; i < 301; ++i)
        std::filesystem::remove(path("f" + std::to_string(1000 - i) + ".dat"));
    seen.clear();
    bool box = false;
    platform::headless_set_idle_hook([&] {
        box = true;
        platform::headless_push_keys("\r");
    });
    EXPECT_EQ(dos_build_lines(), 2);
    EXPECT_FALSE(box);
    EXPECT_EQ(shown_names(2), (std::vector<std::string>{"f1000.dat", "f999.dat"})) << "sorted by name again";
}

TEST_F(DosListingTest, ThreeHundredEntriesFitWithoutBox)
{
    for (int i = 0; i < 300; ++i)
        make_file("g" + std::to_string(i) + ".dat", 0);
    bool box = false;
    platform::headless_set_idle_hook([&] {
        box = true;
        platform::headless_push_keys("\r");
    });
    EXPECT_EQ(dos_build_lines(), 300);
    EXPECT_FALSE(box);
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
    for (std::size_t i = 0; i < names.size(); ++i)
        make_file(names[i], 100 + i);
    make_dir("A directory with a long name");

    const int count = dos_build_lines();
    ASSERT_EQ(count, static_cast<int>(names.size()) + 1);
    for (int i = 0; i < count; ++i) {
        const DosEntry& entry = dos_panel.entries[static_cast<std::size_t>(i)];
        const std::string& line = dos_panel.line_text[static_cast<std::size_t>(i)];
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
    EXPECT_EQ(line_of("a very ~.tex", count), "a very ~.tex│      100│03-15-90│-w--a");
    EXPECT_EQ(line_of("upper.txt", count), "upper   .txt│      102│03-15-90│-w--a");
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
    EXPECT_EQ(shown_names(count), (std::vector<std::string>{"..", "MID", "ZETA", "alpha.txt", "beta.txt"}));

    // By size the directories (size 0) come first, in the order the tie
    // rule gives them, then the files by their sizes.
    dos_panel.sort_mode = kRtSortSize;
    const std::vector<std::string> by_size = shown_names(dos_build_lines());
    ASSERT_EQ(by_size.size(), 5u);
    EXPECT_EQ(sorted({by_size[0], by_size[1], by_size[2]}), (std::vector<std::string>{"..", "MID", "ZETA"}));
    EXPECT_EQ(by_size[3], "alpha.txt");
    EXPECT_EQ(by_size[4], "beta.txt");
}

TEST_F(DosListingTest, ANewListingStartsWithNothingSelected)
{
    make_file("a.txt", 600);
    make_file("b.txt", 10);
    dos_panel.selected[0] = 1;
    dos_panel.selected[1] = 1;
    dos_panel.selected[299] = 1;
    dos_panel.selected_count = 3;
    dos_panel.selected_blocks = 70000;
    EXPECT_EQ(dos_build_lines(), 2);
    EXPECT_TRUE(std::all_of(dos_panel.selected.begin(), dos_panel.selected.end(), [](uint16_t f) { return f == 0; }));
    EXPECT_EQ(dos_panel.selected_count, 0);
    EXPECT_EQ(dos_panel.selected_blocks, 0u);
}

}  // namespace
