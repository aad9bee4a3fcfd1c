// The DOS panel's commands: copy and move into the RT-11 volume, delete,
// make a directory, DOS-INFO and the drive menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/drives.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "quillon/dospanel/dos_drive_menu.h"
#include "quillon/dospanel/dos_file_commands.h"
#include "quillon/dospanel/dos_info.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_selection.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_sort.h"
#include "quillon/rt11/tests/writers_fixture.h"

namespace {

namespace fs = std::filesystem;

class DosCommandsTest : public WritersTest {
protected:
    void SetUp() override
    {
        WritersTest::SetUp();
        dos_panel = DosPanel{};
        // Directory order is the host's; by name a batch's order is known.
        dos_panel.sort_mode = kRtSortName;
    }

    // The listing of the current directory; -1 when it cannot be read.
    int list() { return dos_build_lines(); }

    int index_of(const std::string& name) const
    {
        for (std::size_t i = 0; i < dos_panel.entries.size(); ++i)
            if (dos_panel.entries[i].real_name == name)
                return static_cast<int>(i);
        ADD_FAILURE() << name << " not listed";
        return -1;
    }

    void select(const std::string& name) { dos_select(index_of(name)); }

    bool dos_has(const std::string& name) const { return fs::exists(dos(name)); }

    // A volume with a free area of `blocks` blocks.
    int load_free(uint16_t blocks)
    {
        TestVolume volume;
        volume.segments = {segment({free_area(blocks)})};
        return load(volume);
    }
};

TEST_F(DosCommandsTest, CopyWithoutSelectionTakesTheCursorEntry)
{
    ASSERT_GE(load_free(20), 0);
    make_dos_file("one.txt", pattern(600));
    make_dos_file("two.txt", pattern(100));
    fs::create_directory(dos("sub"));
    const int count = list();

    EXPECT_EQ(dos_copy_to_rt(index_of("sub"), count, 0), 0);
    EXPECT_EQ(listing(), "- 20@14\n");

    replies({{"Copying file 'two.txt'", ""}});
    EXPECT_EQ(dos_copy_to_rt(index_of("two.txt"), count, 0), 1);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(listing(), "TWO.TXT 1@14\n- 19@15\n");
    EXPECT_TRUE(dos_has("two.txt"));
}

TEST_F(DosCommandsTest, SelectedFilesAreCopiedWhateverTheCursor)
{
    ASSERT_GE(load_free(20), 0);
    make_dos_file("a.txt", pattern(600));
    make_dos_file("b.txt", pattern(100));
    make_dos_file("c.txt", pattern(1500));
    const int count = list();
    select("a.txt");
    select("c.txt");

    replies({{"Copy: 2 file(s) selected", kYes}});
    EXPECT_EQ(dos_copy_to_rt(index_of("b.txt"), count, 0), 1);
    const VolumeCheck check = checked();
    std::vector<std::string> names;
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "C.TXT"}));
}

TEST_F(DosCommandsTest, MoveDeletesOnlyWhatWasCopiedAndABatchStopsAtAFailure)
{
    ASSERT_GE(load_free(4), 0);
    make_dos_file("a.txt", pattern(600));   // 2 blocks
    make_dos_file("b.txt", pattern(2000));  // 4 blocks: no longer fits
    make_dos_file("c.txt", pattern(100));   // would fit, but the batch has stopped
    const int count = list();
    select("a.txt");
    select("b.txt");
    select("c.txt");

    replies({{"Move: 3 file(s) selected", kYes}, {"Incufficient free space on RT-11 disk", kYes}});
    EXPECT_EQ(dos_copy_to_rt(0, count, 1), 1);
    EXPECT_EQ(replied(), 2u);
    EXPECT_FALSE(dos_has("a.txt"));
    EXPECT_TRUE(dos_has("b.txt"));
    EXPECT_TRUE(dos_has("c.txt"));
    EXPECT_EQ(listing(), "A.TXT 2@14\n- 2@16\n");
}

TEST_F(DosCommandsTest, StopInABatchEndsItAndKeepsWhatWasMoved)
{
    ASSERT_GE(load_free(40), 0);
    make_dos_file("a.txt", pattern(600));
    make_dos_file("b.txt", pattern(6000));
    make_dos_file("c.txt", pattern(100));
    const int count = list();
    select("a.txt");
    select("b.txt");
    select("c.txt");

    replies({{"Move: 3 file(s) selected", kYes}, {"Moving file 'b.txt'", "\x1b"}, {"Stop this process?", kYes}});
    EXPECT_EQ(dos_copy_to_rt(0, count, 1), 1);
    EXPECT_EQ(replied(), 3u);
    EXPECT_FALSE(dos_has("a.txt"));
    EXPECT_TRUE(dos_has("b.txt"));
    EXPECT_TRUE(dos_has("c.txt"));
    EXPECT_EQ(listing(), "A.TXT 2@14\n- 38@16\n");
}

TEST_F(DosCommandsTest, SingleMoveThatDoesNotFitKeepsTheDosFile)
{
    ASSERT_GE(load_free(1), 0);
    make_dos_file("big.txt", pattern(1000));
    const int count = list();
    replies({{"Incufficient free space", kYes}});
    EXPECT_EQ(dos_copy_to_rt(index_of("big.txt"), count, 1), 1);
    EXPECT_TRUE(dos_has("big.txt"));
}

TEST_F(DosCommandsTest, DeleteOneFileOrDirectory)
{
    make_dos_file("a.txt", pattern(10));
    fs::create_directory(dos("empty"));
    fs::create_directory(dos("full"));
    make_dos_file("full/x", pattern(10));
    int count = list();

    replies({{"Deleting file 'a.txt'", kNo}});
    EXPECT_EQ(dos_delete(index_of("a.txt"), count), 0);
    EXPECT_TRUE(dos_has("a.txt"));

    replies({{"Deleting file 'a.txt'", kYes}});
    EXPECT_EQ(dos_delete(index_of("a.txt"), count), 1);
    EXPECT_FALSE(dos_has("a.txt"));

    count = list();
    replies({{"Deleting directory 'EMPTY'", kYes}});
    EXPECT_EQ(dos_delete(index_of("empty"), count), 1);
    EXPECT_FALSE(dos_has("empty"));

    count = list();
    replies({{"Deleting directory 'FULL'", kYes}, {"Unable to delete directory: 'FULL'", kYes}});
    EXPECT_EQ(dos_delete(index_of("full"), count), 1);
    EXPECT_EQ(replied(), 2u);
    EXPECT_TRUE(dos_has("full/x"));
}

TEST_F(DosCommandsTest, DeletingTheParentEntryFails)
{
    fs::create_directory(dos("sub"));
    ASSERT_EQ(platform::change_directory(dos("sub").string()), 0);
    const int count = list();
    replies({{"Deleting directory '..'", kYes}, {"Unable to delete directory: '..'", kYes}});
    EXPECT_EQ(dos_delete(index_of(".."), count), 1);
    EXPECT_EQ(replied(), 2u);
    EXPECT_TRUE(fs::exists(dos("sub")));
}

TEST_F(DosCommandsTest, DeleteSelectedGoesOnPastAFailure)
{
    make_dos_file("a.txt", pattern(10));
    make_dos_file("b.txt", pattern(10));
    make_dos_file("c.txt", pattern(10));
    const int count = list();
    select("a.txt");
    select("b.txt");
    select("c.txt");
    // b.txt turns into a directory before the command gets to it: the
    // file delete cannot remove that.
    fs::remove(dos("b.txt"));
    fs::create_directory(dos("b.txt"));
    replies({{"3 file(s) selected", kYes}, {"Unable to delete file 'b.txt'", kYes}});
    EXPECT_EQ(dos_delete(0, count), 1);
    EXPECT_EQ(replied(), 2u);
    EXPECT_FALSE(dos_has("a.txt"));
    EXPECT_FALSE(dos_has("c.txt"));
}

TEST_F(DosCommandsTest, MakeDirectoryRemembersTheNameUntilEsc)
{
    replies({{"Enter directory name", "work\r"}});
    EXPECT_EQ(dos_make_directory(), 1);
    EXPECT_TRUE(fs::is_directory(dos("work")));

    // The same name again: it exists, so the call fails and says so.
    replies({{"Enter directory name", "\r"}, {"Unable to create directory 'work'", kYes}});
    EXPECT_EQ(dos_make_directory(), 0);
    EXPECT_EQ(replied(), 2u);

    replies({{"Enter directory name", "\x1b"}});
    EXPECT_EQ(dos_make_directory(), 0);
    // ESC emptied the remembered name: Enter alone makes nothing.
    replies({{"Enter directory name", "\r"}});
    EXPECT_EQ(dos_make_directory(), 0);
}

TEST_F(DosCommandsTest, InfoWindowCountsTheListingAndTheSelection)
{
    EXPECT_EQ(dos_listed_kb(0), 1u);
    EXPECT_EQ(dos_listed_kb(4), 3u);

    fs::create_directory(dos("sub"));
    ASSERT_EQ(platform::change_directory(dos("sub").string()), 0);
    make_dos_file("sub/a.txt", pattern(1000));
    make_dos_file("sub/b.txt", pattern(1000));
    const int count = list();
    ASSERT_EQ(count, 3);

    std::string screen;
    platform::headless_set_idle_hook([&]() {
        screen = platform::headless_screen_text();
        platform::headless_push_keys(kYes);
    });
    dos_show_info(count);
    EXPECT_NE(screen.find("DOS-INFO"), std::string::npos);
    EXPECT_NE(screen.find("Current drive is D:"), std::string::npos);
    EXPECT_NE(screen.find("3 files use 3 KB in"), std::string::npos) << screen;
    EXPECT_NE(screen.find("No files selected"), std::string::npos);

    select("a.txt");
    select("b.txt");
    dos_show_info(count);
    EXPECT_NE(screen.find("Selected 2 file(s) [2 KB]"), std::string::npos) << screen;
}

TEST_F(DosCommandsTest, DriveMenuListsTheDrivesAndWrapsAround)
{
    const std::string letters = dos_drive_letters();
    ASSERT_NE(letters.find('C'), std::string::npos);
    ASSERT_NE(letters.find('D'), std::string::npos);
    EXPECT_EQ(platform::current_drive(), 3);

    // ESC at once: nothing read, D: still current.
    replies({{"---D:---", kNo}});
    DosDriveChoice choice = dos_choose_drive();
    EXPECT_FALSE(choice.read);

    // Home, then Up wraps to the last drive; Enter lists it.
    make_dos_file("here.txt", pattern(10));
    const std::string keys = std::string(1, '\0') + static_cast<char>(platform::kScanHome) + std::string(1, '\0') +
                             static_cast<char>(platform::kScanUp) + "\r";
    replies({{"Select DOS work drive:", keys}});
    choice = dos_choose_drive();
    EXPECT_TRUE(choice.read);
    EXPECT_EQ(platform::current_drive(), letters.back() - 'A');
}

}  // namespace
