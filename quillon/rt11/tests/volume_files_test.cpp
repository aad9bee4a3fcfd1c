// The Volume menu's file items: Rename on the file under the cursor,
// Protect and Unprotect on the selection or the cursor's file, each
// through the change guard, and nothing written when a change is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/tests/volume_menu_fixture.h"

namespace {

namespace fs = std::filesystem;

// A.A (3 blocks), B.B (25, protected), a free area of 2, C.C (1), D.D (2),
// each holding its own bytes.
TestVolume four_files()
{
    TestVolume volume;
    volume.segments = {segment({with_data(file("A.A", 3), 1), with_data(protected_file("B.B", 25), 2), free_area(2),
                                with_data(file("C.C", 1), 3), with_data(file("D.D", 2), 4)})};
    return volume;
}

// The files of four_files() under the names they have after a rename.
std::map<std::string, std::vector<uint8_t>> four_files_named(const std::string& a, const std::string& b)
{
    return {{a, pattern(3 * 512, 1)}, {b, pattern(25 * 512, 2)}, {"C.C", pattern(512, 3)}, {"D.D", pattern(1024, 4)}};
}

constexpr const char* kFourListing = "A.A 3@14\nB.B 25@17 P\n- 2@42\nC.C 1@44\nD.D 2@45\n";

class VolumeFilesTest : public VolumeMenuTest {};

TEST_F(VolumeFilesTest, RenameOffersTheCursorFilesNameAndWritesTheNewOne)
{
    ASSERT_EQ(load(four_files()), 5);
    ASSERT_EQ(listing(), kFourListing);
    const std::vector<uint8_t> before = read_image(image());
    std::string input;
    script({{"Volume", volume_item(kRenameItem)},
            {"Rename to", "new.mac\r", [&] { input = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 2u);
    EXPECT_NE(input.find("A.A"), std::string::npos) << input;
    EXPECT_EQ(listing(), "NEW.MAC 3@14\nB.B 25@17 P\n- 2@42\nC.C 1@44\nD.D 2@45\n");
    expect_volume_files(four_files_named("NEW.MAC", "B.B"));
    EXPECT_EQ(outside_directory(read_image(image()), 4), outside_directory(before, 4));
}

// Protection guards against deletion only: a protected file is renamed
// and stays protected.
TEST_F(VolumeFilesTest, ProtectedFileIsRenamedAndStaysProtected)
{
    ASSERT_EQ(load(four_files()), 5);
    script({{"Volume", volume_item(kRenameItem)}, {"Rename to", "B2.OBJ\r"}});
    EXPECT_EQ(run_menu(1), 1);
    EXPECT_EQ(listing(), "A.A 3@14\nB2.OBJ 25@17 P\n- 2@42\nC.C 1@44\nD.D 2@45\n");
    expect_volume_files(four_files_named("A.A", "B2.OBJ"));
}

// A name another file has, or one the directory cannot hold, is refused
// with the engine's words, and the image stays as it was.
TEST_F(VolumeFilesTest, RefusedNamesWriteNothing)
{
    struct Case {
        const char* typed;
        const char* box;
    };
    const Case cases[] = {
        {"C.C", "RT: A file of that name is already there"},
        {"c.c", "RT: A file of that name is already there"},
        {"AB CD.X", "RT: Not a valid RT-11 file name"},
        {"TOOLONG.X", "RT: Not a valid RT-11 file name"},
        {"A.ABCD", "RT: Not a valid RT-11 file name"},
        {"A.B.C", "RT: Not a valid RT-11 file name"},
        {"A-B.C", "RT: Not a valid RT-11 file name"},
        {".MAC", "RT: Not a valid RT-11 file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(load(four_files()), 5);
        const std::vector<uint8_t> before = read_image(image());
        script({{"Volume", volume_item(kRenameItem)}, {"Rename to", std::string(c.typed) + "\r"}, {c.box, kYes}});
        EXPECT_EQ(run_menu(0), 1);
        EXPECT_EQ(steps_taken(), 3u);
        EXPECT_EQ(read_image(image()), before);
    }
}

// ESC, an empty line, or the name as it was: nothing is asked of the disk.
TEST_F(VolumeFilesTest, RenameLeftAloneDoesNothing)
{
    const std::string keys[] = {"\x1b", "\b\b\b\r", "\r", "A.A\r"};
    for (const std::string& typed : keys) {
        ASSERT_EQ(load(four_files()), 5);
        const std::vector<uint8_t> before = read_image(image());
        script({{"Volume", volume_item(kRenameItem)}, {"Rename to", typed}});
        EXPECT_EQ(run_menu(0), 0);
        EXPECT_EQ(steps_taken(), 2u);
        EXPECT_EQ(read_image(image()), before);
    }
}

TEST_F(VolumeFilesTest, RenameOfAFreeAreaAsksNothing)
{
    ASSERT_EQ(load(four_files()), 5);
    script({{"Volume", volume_item(kRenameItem)}});
    EXPECT_EQ(run_menu(2), 0);
    EXPECT_EQ(listing(), kFourListing);
}

TEST_F(VolumeFilesTest, ProtectAndUnprotectTheSelection)
{
    ASSERT_EQ(load(four_files()), 5);
    const std::vector<uint8_t> before = read_image(image());
    rt_select(0);
    rt_select(3);
    script({{"Volume", volume_item(kProtectItem)}, {"Protect: 2 file(s) selected", kYes}});
    EXPECT_EQ(run_menu(4), 1);
    EXPECT_EQ(steps_taken(), 2u);
    EXPECT_EQ(listing(), "A.A 3@14 P\nB.B 25@17 P\n- 2@42\nC.C 1@44 P\nD.D 2@45\n");
    const VolumeCheck check = checked();
    EXPECT_EQ(check.entries[0].status, 0x8400);
    EXPECT_EQ(check.entries[3].status, 0x8400);
    EXPECT_EQ(outside_directory(read_image(image()), 4), outside_directory(before, 4));

    // The selection still names A.A and C.C; B.B was protected before.
    rt_select(1);
    script({{"Volume", volume_item(kUnprotectItem)}, {"Unprotect: 3 file(s) selected", kYes}});
    EXPECT_EQ(run_menu(4), 1);
    EXPECT_EQ(listing(), "A.A 3@14\nB.B 25@17\n- 2@42\nC.C 1@44\nD.D 2@45\n");
    EXPECT_EQ(checked().entries[1].status, 0x0400);
    expect_volume_files(four_files_named("A.A", "B.B"));
}

TEST_F(VolumeFilesTest, ProtectWithoutSelectionTakesTheCursorFileAndAsksNothing)
{
    ASSERT_EQ(load(four_files()), 5);
    script({{"Volume", volume_item(kProtectItem)}});
    EXPECT_EQ(run_menu(4), 1);
    EXPECT_EQ(listing(), "A.A 3@14\nB.B 25@17 P\n- 2@42\nC.C 1@44\nD.D 2@45 P\n");

    // A free area under the cursor: nothing to do.
    const std::vector<uint8_t> before = read_image(image());
    script({{"Volume", volume_item(kUnprotectItem)}});
    EXPECT_EQ(run_menu(2), 0);
    EXPECT_EQ(read_image(image()), before);
}

TEST_F(VolumeFilesTest, DeclinedProtectWritesNothing)
{
    ASSERT_EQ(load(four_files()), 5);
    const std::vector<uint8_t> before = read_image(image());
    rt_select(0);
    rt_select(4);
    script({{"Volume", volume_item(kProtectItem)}, {"Protect: 2 file(s) selected", kNo}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_EQ(steps_taken(), 2u);
    EXPECT_EQ(read_image(image()), before);
}

// Each file is found again in the directory as it is now: one that
// another program moved or deleted meanwhile stops the item before
// anything is written.
TEST_F(VolumeFilesTest, FileAnotherProgramMovedOrDeletedStopsTheItem)
{
    TestVolume moved;
    moved.segments = {segment({free_area(3), with_data(file("A.A", 3), 1), free_area(27)})};
    moved.image_blocks = 60;
    TestVolume c_deleted;
    c_deleted.segments = {segment({with_data(file("A.A", 3), 1), free_area(30)})};
    struct Case {
        const char* what;
        TestVolume volume;
        int item;
        std::vector<Step> answers;  // after the menu, before the refusal
    };
    const Case cases[] = {
        {"rename of a moved file", moved, kRenameItem, {{"Rename to", "X.X\r"}}},
        {"protect of a selection with a deleted file", c_deleted, kProtectItem,
         {{"Protect: 2 file(s) selected", kYes}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(load(four_files()), 5);
        rt_select(0);
        rt_select(3);
        if (c.item == kRenameItem)
            rt_clear_selection();
        write_volume_file(c.volume, image());
        const std::vector<uint8_t> before = read_image(image());
        std::vector<Step> steps = {{"Volume", volume_item(c.item)}};
        steps.insert(steps.end(), c.answers.begin(), c.answers.end());
        steps.push_back({"has changed: nothing was written", kYes});
        script(steps);
        EXPECT_EQ(run_menu(0), 1);
        EXPECT_EQ(steps_taken(), steps.size());
        EXPECT_EQ(read_image(image()), before);
        rt_clear_selection();
    }
}

// Every item that would write says so before it asks anything, and the
// image keeps its bytes.
TEST_F(VolumeFilesTest, ReadOnlyImageIsNeverWritten)
{
    write_volume_file(four_files(), image());
    fs::permissions(image(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::vector<uint8_t> before = read_image(image());
    ASSERT_EQ(use_image_file(image()), 0);
    ASSERT_TRUE(disk_is_read_only());
    ASSERT_EQ(reload(), 5);
    for (const int item : {kRenameItem, kProtectItem, kUnprotectItem}) {
        SCOPED_TRACE(item);
        rt_select(0);
        script({{"Volume", volume_item(item)}, {"Write on protected diskette", kYes}});
        EXPECT_EQ(run_menu(1), 0);
        EXPECT_EQ(steps_taken(), 2u);
        EXPECT_EQ(read_image(image()), before);
        rt_clear_selection();
    }
}

// While another program holds the image's lock nothing is written; the
// lock is given back when the item ends, and the same change then goes
// through.
TEST_F(VolumeFilesTest, ImageLockedByAnotherProgramIsNotWritten)
{
    struct Item {
        int item;
        std::string typed;  // the answer to its input line, if any
        const char* listing;
    };
    const Item items[] = {
        {kRenameItem, "E.E\r", "E.E 3@14\nB.B 25@17 P\n- 2@42\nC.C 1@44\nD.D 2@45\n"},
        {kProtectItem, "", "A.A 3@14 P\nB.B 25@17 P\n- 2@42\nC.C 1@44\nD.D 2@45\n"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.item);
        ASSERT_EQ(load(four_files()), 5);
        const std::vector<uint8_t> before = read_image(image());
        const platform::FileHandle other = platform::file_open(image().string(), platform::OpenMode::read_write);
        ASSERT_NE(other, platform::kNoFile);
        ASSERT_EQ(platform::file_lock_exclusive(other), 0);
        std::vector<Step> steps = {{"Volume", volume_item(item.item)}};
        if (!item.typed.empty())
            steps.push_back({"Rename to", item.typed});
        steps.push_back({"in use by another program", kYes});
        script(steps);
        EXPECT_EQ(run_menu(0), 1);
        EXPECT_EQ(steps_taken(), steps.size());
        EXPECT_EQ(read_image(image()), before);
        platform::file_close(other);

        steps.pop_back();
        script(steps);
        EXPECT_EQ(run_menu(0), 1);
        EXPECT_EQ(listing(), item.listing);
        disk_close_image();
    }
}

// A write that fails is reported with the engine's words, and the entry
// stays as it was.
TEST_F(VolumeFilesTest, FailedWriteIsReportedAndKeepsTheEntry)
{
    ASSERT_EQ(load(four_files()), 5);
    const std::vector<uint8_t> before = read_image(image());
    fail_writes();
    script({{"Volume", volume_item(kRenameItem)}, {"Rename to", "E.E\r"}, {"RT: Disk writing", kYes}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 3u);
    script({{"Volume", volume_item(kProtectItem)}, {"Unable to protect file 'A.A'", kYes}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 2u);
    EXPECT_EQ(read_image(image()), before);
}

TEST_F(VolumeFilesTest, EscapeInTheMenuDoesNothing)
{
    ASSERT_EQ(load(four_files()), 5);
    const std::vector<uint8_t> before = read_image(image());
    std::string menu;
    script({{"Volume", "\x1b", [&] { menu = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 0);
    for (const char* item : {"Rename...", "Protect", "Unprotect", "Squeeze", "Check"})
        EXPECT_NE(menu.find(item), std::string::npos) << item;
    EXPECT_EQ(read_image(image()), before);
}

}  // namespace
