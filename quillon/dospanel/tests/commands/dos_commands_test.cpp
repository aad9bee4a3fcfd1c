// The DOS panel's commands: copy and move into the RT-11 volume, delete,
// make a directory, DOS-INFO and the drive menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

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

// Fixture on WritersTest, which supplies the RT-11 volume, the host directory and the reply
// helpers; the panel itself is the global dos_panel, so every test must start from a fresh one.
class DosCommandsTest : public WritersTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so its volume and directory exist before the panel is reset
        // and listed.
        WritersTest::SetUp();
        // Drops entries, selection flags and counts a previous test left in the global panel;
        // otherwise indexes from an old listing would leak into this test.
        dos_panel = DosPanel{};
        // Directory order is the host's; by name a batch's order is known.
        dos_panel.sort_mode = kRtSortName;
    }

    // The listing of the current directory; -1 when it cannot be read.
    int list() { return dos_build_lines(); }

    // Searches by real_name, the host's own spelling, not by the shown name, so tests can use the
    // names they created; linear over the current listing.
    int index_of(const std::string& name) const
    {
        for (std::size_t i = 0; i < dos_panel.entries.size(); ++i)
            if (dos_panel.entries[i].real_name == name)
                return static_cast<int>(i);
        // A miss is a non-fatal failure; the -1 returned then reaches the dos_* call as an index
        // outside the listing.
        ADD_FAILURE() << name << " not listed";
        return -1;
    }

    // Goes through index_of, so an unlisted name passes -1 to dos_select, an index the selection
    // tests expect to be left alone.
    void select(const std::string& name) { dos_select(index_of(name)); }

    // Looks at the host file system directly, not at the listing, so it sees what a move or delete
    // really removed.
    bool dos_has(const std::string& name) const { return fs::exists(dos(name)); }

    // The names of a batch's targets, in order, each with the bytes of the
    // listed file that goes there.  Long names that differ only at their
    // end show alike (longnam~.txt), so the listing, not the host name,
    // gives their order.
    std::map<std::string, std::vector<uint8_t>> in_list_order(
        const std::vector<std::string>& targets, const std::map<std::string, std::vector<uint8_t>>& data) const
    {
        // Keyed by target name; each target gets the bytes of one listed file.
        std::map<std::string, std::vector<uint8_t>> expected;
        // Index of the next target to hand out; it only advances when a listed entry has data.
        std::size_t next = 0;
        // Walks the listing, not the map, because the batch takes files in listing order; entries
        // without data, such as directories or "..", are passed by.
        for (const DosEntry& entry : dos_panel.entries) {
            const auto it = data.find(entry.real_name);
            // For example, with entries [longname_a, longname_b] and targets [LONGNA.TXT,
            // LONGN1.TXT], LONGNA.TXT gets longname_a's bytes and LONGN1.TXT longname_b's.
            if (it != data.end() && next < targets.size())
                expected[targets[next++]] = it->second;
        }
        // Every target must have found a listed file; fewer matches means the listing lacked some
        // of the files.
        EXPECT_EQ(next, targets.size());
        return expected;
    }

    // A volume with a free area of `blocks` blocks.
    int load_free(uint16_t blocks)
    {
        // One segment holding only a free area, so the first copied file starts where that area
        // did.
        TestVolume volume;
        volume.segments = {segment({free_area(blocks)})};
        // Negative when the volume cannot be loaded; callers assert it is not.
        return load(volume);
    }
};

// The last argument of dos_copy_to_rt is 0 for copy and 1 for move, as the Move prompts in later
// tests show.
TEST_F(DosCommandsTest, CopyWithoutSelectionTakesTheCursorEntry)
{
    ASSERT_GE(load_free(20), 0);
    make_dos_file("one.txt", pattern(600));
    make_dos_file("two.txt", pattern(100));
    fs::create_directory(dos("sub"));
    const int count = list();

    // A directory under the cursor with nothing selected copies nothing: 0 returned, no box
    // answered and the volume unchanged.
    EXPECT_EQ(dos_copy_to_rt(index_of("sub"), count, 0), 0);
    EXPECT_EQ(listing(), "- 20@14\n");

    // Only the progress box for two.txt is expected; replied() then confirms exactly one box came.
    replies({{"Copying file 'two.txt'", ""}});
    EXPECT_EQ(dos_copy_to_rt(index_of("two.txt"), count, 0), 1);
    EXPECT_EQ(replied(), 1u);
    // 100 bytes take one block: the file takes the area's first block and the free area shrinks
    // from 20 to 19, moving up by one.
    EXPECT_EQ(listing(), "TWO.TXT 1@14\n- 19@15\n");
    // Copy leaves the host file in place, unlike move.
    EXPECT_TRUE(dos_has("two.txt"));
}

// The cursor sits on b.txt, but with a selection the command copies the selected files only.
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
    // Return 1 after the confirmation box for two selected files.
    EXPECT_EQ(dos_copy_to_rt(index_of("b.txt"), count, 0), 1);
    const VolumeCheck check = checked();
    std::vector<std::string> names;
    // Only entries flagged as files; the free area is also an entry.
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            names.push_back(entry.name);
    // Sorted so the check does not depend on where each file was placed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "C.TXT"}));
}

// Four free blocks: a.txt (600 bytes, two blocks) fits, then b.txt needs four of the two left.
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

    // Two boxes: the batch confirmation and the space error for b.txt; after the error nothing
    // else is asked, so c.txt is never tried.
    replies({{"Move: 3 file(s) selected", kYes}, {"Incufficient free space on RT-11 disk", kYes}});
    // Cursor 0 is ignored because a selection exists.
    EXPECT_EQ(dos_copy_to_rt(0, count, 1), 1);
    EXPECT_EQ(replied(), 2u);
    // Only the copied file is removed from the host; b.txt and c.txt stay.
    EXPECT_FALSE(dos_has("a.txt"));
    EXPECT_TRUE(dos_has("b.txt"));
    EXPECT_TRUE(dos_has("c.txt"));
    // a.txt's two blocks, then the remaining two blocks free from 16.
    EXPECT_EQ(listing(), "A.TXT 2@14\n- 2@16\n");
}

// b.txt is 6000 bytes, twelve blocks, so its copy is still running when ESC is read in its
// progress box.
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

    // ESC in b.txt's progress box raises the stop question, answered yes.
    replies({{"Move: 3 file(s) selected", kYes}, {"Moving file 'b.txt'", "\x1b"}, {"Stop this process?", kYes}});
    EXPECT_EQ(dos_copy_to_rt(0, count, 1), 1);
    EXPECT_EQ(replied(), 3u);
    EXPECT_FALSE(dos_has("a.txt"));
    // b.txt was not finished, so the move does not delete it; c.txt is never started.
    EXPECT_TRUE(dos_has("b.txt"));
    EXPECT_TRUE(dos_has("c.txt"));
    // No trace of b.txt on the volume: after A.TXT's two blocks the rest, 38 blocks, is free
    // again.
    EXPECT_EQ(listing(), "A.TXT 2@14\n- 38@16\n");
}

// Every file's check for ESC must not block when no key is waiting; key_waits counts blocking
// reads.
TEST_F(DosCommandsTest, ABatchWithNothingTypedNeverWaitsForAKey)
{
    ASSERT_GE(load_free(200), 0);
    // i % 4 gives 100, 400, 700 and 1000 bytes, that is 1, 1, 2 and 2 blocks; ten rounds make 60
    // blocks, well within the 200 free.
    for (int i = 0; i < 40; ++i)
        make_dos_file("f" + std::to_string(i) + ".dat", pattern(static_cast<std::size_t>(100 + 300 * (i % 4))));
    const int count = list();
    dos_select_all(count);
    replies({{"Copy: 40 file(s) selected", kYes}});
    // Counter taken after the replies are queued, so only waits made by the copy itself are
    // compared.
    const std::size_t waits = platform::key_waits();
    EXPECT_EQ(dos_copy_to_rt(0, count, 0), 1);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(checked().entries.size(), 41u);  // the 40 files and the free rest
    // Each file looks whether ESC was typed, and none of those looks waits.
    EXPECT_EQ(platform::key_waits(), waits);
}

// Sizes 300 to 1300 bytes take 1 to 3 blocks, 22 blocks for all eleven, so space never stops this
// batch.
TEST_F(DosCommandsTest, BatchNeverOverwritesAFileItWrote)
{
    // Eleven names that all give LONGNA.TXT: the first keeps it, the others
    // take the free variants, the tenth with two digits.
    ASSERT_GE(load_free(40), 0);
    const std::vector<std::string> targets = {"LONGNA.TXT", "LONGN1.TXT", "LONGN2.TXT", "LONGN3.TXT",
                                              "LONGN4.TXT", "LONGN5.TXT", "LONGN6.TXT", "LONGN7.TXT",
                                              "LONGN8.TXT", "LONGN9.TXT", "LONG10.TXT"};
    std::map<std::string, std::vector<uint8_t>> data;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // 'a' + i runs from 'a' to 'k', eleven names differing only before the extension.
        const std::string name = "longname_" + std::string(1, static_cast<char>('a' + i)) + ".txt";
        // A distinct fill per file, so each target's bytes tell which host file it came from.
        data[name] = pattern(300 + 100 * i, static_cast<uint8_t>(i));
        make_dos_file(name, data[name]);
    }
    const int count = list();
    // Selects every listed line; directories and ".." would be refused by dos_select anyway.
    for (int i = 0; i < count; ++i)
        dos_select(i);
    const std::map<std::string, std::vector<uint8_t>> expected = in_list_order(targets, data);

    // The checks below read what the batch's boxes showed: that the batch confirmation came, how
    // many overwrite questions were asked and which names the progress boxes showed.
    const auto watch = watch_batch(targets);
    EXPECT_EQ(dos_copy_to_rt(0, count, 0), 1);
    EXPECT_TRUE(watch->confirmed);
    EXPECT_EQ(watch->overwrite_questions, 0);
    // Each progress box named the file it wrote.
    EXPECT_EQ(watch->shown, std::set<std::string>(targets.begin(), targets.end()));
    // Each target holds the bytes of the file in_list_order paired with it, so no later file
    // replaced an earlier one.
    expect_volume_files(expected);
}

TEST_F(DosCommandsTest, BatchAsksAboutNamesThatWereThereBeforeIt)
{
    // LONGNA.TXT and LONGN1.TXT were on the volume: the first file asks to
    // replace LONGNA.TXT, the next ones pass LONGN1.TXT by.
    TestVolume volume;
    // One-block file holding 512 bytes of fill 50; its bytes are replaced by the copy.
    TestEntry old_a = file("LONGNA.TXT", 1);
    old_a.data = pattern(512, 50);
    // Fill 51: this file must come through untouched.
    TestEntry old_1 = file("LONGN1.TXT", 1);
    old_1.data = pattern(512, 51);
    volume.segments = {segment({old_a, old_1, free_area(20)})};
    ASSERT_GE(load(volume), 0);
    std::map<std::string, std::vector<uint8_t>> data = {{"longname_a.txt", pattern(600, 1)},
                                                         {"longname_b.txt", pattern(700, 2)},
                                                         {"longname_c.txt", pattern(800, 3)}};
    for (const auto& [name, bytes] : data)
        make_dos_file(name, bytes);
    const int count = list();
    for (int i = 0; i < count; ++i)
        dos_select(i);
    std::map<std::string, std::vector<uint8_t>> expected =
        in_list_order({"LONGNA.TXT", "LONGN2.TXT", "LONGN3.TXT"}, data);
    // LONGN1.TXT keeps the bytes it had before the batch.
    expected["LONGN1.TXT"] = old_1.data;

    // LONGN1.TXT is among the watched names, yet it must not appear in any progress box.
    const auto watch = watch_batch({"LONGNA.TXT", "LONGN1.TXT", "LONGN2.TXT", "LONGN3.TXT"});
    EXPECT_EQ(dos_copy_to_rt(0, count, 0), 1);
    // One question, for LONGNA.TXT; the expected map shows the new bytes replaced the old.
    EXPECT_EQ(watch->overwrite_questions, 1);
    EXPECT_EQ(watch->shown, (std::set<std::string>{"LONGNA.TXT", "LONGN2.TXT", "LONGN3.TXT"}));
    expect_volume_files(expected);
}

TEST_F(DosCommandsTest, RefusedNameSkipsItsFileAndTheBatchGoesOn)
{
    ASSERT_GE(load_free(20), 0);
    // Distinct fills so A.TXT and FAJL.TXT can be told apart on the volume.
    const std::vector<uint8_t> a = pattern(600, 1);
    const std::vector<uint8_t> c = pattern(100, 3);
    make_dos_file("a.txt", a);
    make_dos_file("___.txt", pattern(10));
    // A single Cyrillic letter, which makes no RT-11 name, like the underscores above.
    make_dos_file("ъ.txt", pattern(10));
    // Gives FAJL.TXT, so Cyrillic letters can make a name.
    make_dos_file("файл.txt", c);
    const int count = list();
    for (int i = 0; i < count; ++i)
        dos_select(i);

    // Moved: a refused file stays where it is.
    replies({{"Move: 4 file(s) selected", kYes},
             {"No RT-11 name can be made of '___.txt'", kYes},
             {"No RT-11 name can be made of 'ъ.txt'", kYes}});
    EXPECT_EQ(dos_copy_to_rt(0, count, 1), 1);
    EXPECT_EQ(replied(), 3u);
    // 600 bytes take two blocks and 100 bytes one, both within the 20 free.
    expect_volume_files({{"A.TXT", a}, {"FAJL.TXT", c}});
    EXPECT_FALSE(dos_has("a.txt"));
    EXPECT_TRUE(dos_has("___.txt"));
    EXPECT_TRUE(dos_has("ъ.txt"));
    // Moved files are removed from the host, refused ones left.
    EXPECT_FALSE(dos_has("файл.txt"));
}

TEST_F(DosCommandsTest, SingleMoveThatDoesNotFitKeepsTheDosFile)
{
    // One free block; 1000 bytes need two.
    ASSERT_GE(load_free(1), 0);
    make_dos_file("big.txt", pattern(1000));
    const int count = list();
    replies({{"Incufficient free space", kYes}});
    // The command still returns 1 after the error box.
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

    // Answering no returns 0 and deletes nothing.
    replies({{"Deleting file 'a.txt'", kNo}});
    EXPECT_EQ(dos_delete(index_of("a.txt"), count), 0);
    EXPECT_TRUE(dos_has("a.txt"));

    replies({{"Deleting file 'a.txt'", kYes}});
    EXPECT_EQ(dos_delete(index_of("a.txt"), count), 1);
    EXPECT_FALSE(dos_has("a.txt"));

    // The listing is rebuilt after a.txt is gone, so indexes and count match the directory again.
    count = list();
    // Directory names show upper-case in the prompt, as in the listing.
    replies({{"Deleting directory 'EMPTY'", kYes}});
    EXPECT_EQ(dos_delete(index_of("empty"), count), 1);
    EXPECT_FALSE(dos_has("empty"));

    count = list();
    // A directory with a file inside is not removed: an error box follows the confirmation, yet
    // the return is 1.
    replies({{"Deleting directory 'FULL'", kYes}, {"Unable to delete directory: 'FULL'", kYes}});
    EXPECT_EQ(dos_delete(index_of("full"), count), 1);
    EXPECT_EQ(replied(), 2u);
    EXPECT_TRUE(dos_has("full/x"));
}

TEST_F(DosCommandsTest, DeletingTheParentEntryFails)
{
    fs::create_directory(dos("sub"));
    // 0 means the change succeeded; below the root the listing holds "..".
    ASSERT_EQ(platform::change_directory(dos("sub").string()), 0);
    const int count = list();
    // ".." gets the same confirmation and then the error box; the parent directory survives.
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
    // With a selection the prompt counts the files instead of naming one.
    replies({{"3 file(s) selected", kYes}, {"Unable to delete file 'b.txt'", kYes}});
    // One failure does not stop the rest: a.txt and c.txt are still deleted.
    EXPECT_EQ(dos_delete(0, count), 1);
    EXPECT_EQ(replied(), 2u);
    EXPECT_FALSE(dos_has("a.txt"));
    EXPECT_FALSE(dos_has("c.txt"));
}

TEST_F(DosCommandsTest, MakeDirectoryRemembersTheNameUntilEsc)
{
    // Typed name followed by Enter; the name is kept for the next call.
    replies({{"Enter directory name", "work\r"}});
    EXPECT_EQ(dos_make_directory(), 1);
    EXPECT_TRUE(fs::is_directory(dos("work")));

    // The same name again: it exists, so the call fails and says so.
    replies({{"Enter directory name", "\r"}, {"Unable to create directory 'work'", kYes}});
    // 0 when no directory was made.
    EXPECT_EQ(dos_make_directory(), 0);
    EXPECT_EQ(replied(), 2u);

    // ESC returns 0 and, as the next call proves, empties the kept name.
    replies({{"Enter directory name", "\x1b"}});
    EXPECT_EQ(dos_make_directory(), 0);
    // ESC emptied the remembered name: Enter alone makes nothing.
    replies({{"Enter directory name", "\r"}});
    EXPECT_EQ(dos_make_directory(), 0);
}

TEST_F(DosCommandsTest, InfoWindowCountsTheListingAndTheSelection)
{
    // Values asked before any listing exists.
    EXPECT_EQ(dos_listed_kb(0), 1u);
    EXPECT_EQ(dos_listed_kb(4), 3u);

    fs::create_directory(dos("sub"));
    ASSERT_EQ(platform::change_directory(dos("sub").string()), 0);
    make_dos_file("sub/a.txt", pattern(1000));
    make_dos_file("sub/b.txt", pattern(1000));
    const int count = list();
    // "..", a.txt and b.txt.
    ASSERT_EQ(count, 3);

    std::string screen;
    // Called when the window waits for a key: it keeps the screen text then and closes the window
    // with kYes, so screen holds the last window shown.
    platform::headless_set_idle_hook([&]() {
        screen = platform::headless_screen_text();
        platform::headless_push_keys(kYes);
    });
    dos_show_info(count);
    EXPECT_NE(screen.find("DOS-INFO"), std::string::npos);
    EXPECT_NE(screen.find("Current drive is D:"), std::string::npos);
    // The trailing message prints the whole screen when the line is missing.
    EXPECT_NE(screen.find("3 files use 3 KB in"), std::string::npos) << screen;
    EXPECT_NE(screen.find("No files selected"), std::string::npos);

    select("a.txt");
    select("b.txt");
    dos_show_info(count);
    // Two files of 1000 bytes each give the 2 KB shown.
    EXPECT_NE(screen.find("Selected 2 file(s) [2 KB]"), std::string::npos) << screen;
}

TEST_F(DosCommandsTest, DriveMenuListsTheDrivesAndWrapsAround)
{
    const std::string letters = dos_drive_letters();
    ASSERT_NE(letters.find('C'), std::string::npos);
    ASSERT_NE(letters.find('D'), std::string::npos);
    // Drives count from A as 0, so 3 is D:.
    EXPECT_EQ(platform::current_drive(), 3);

    // ESC at once: nothing read, D: still current.
    replies({{"---D:---", kNo}});
    DosDriveChoice choice = dos_choose_drive();
    EXPECT_FALSE(choice.read);

    // Home, then Up wraps to the last drive; Enter lists it.
    make_dos_file("here.txt", pattern(10));
    // An extended key goes in as a NUL byte followed by its scan code; Home, then Up, then Enter.
    const std::string keys = std::string(1, '\0') + static_cast<char>(platform::kScanHome) + std::string(1, '\0') +
                             static_cast<char>(platform::kScanUp) + "\r";
    replies({{"Select DOS work drive:", keys}});
    choice = dos_choose_drive();
    EXPECT_TRUE(choice.read);
    // Up from the first drive wraps to the last letter; letters.back() - 'A' turns it into the
    // same 0-based number current_drive returns.
    EXPECT_EQ(platform::current_drive(), letters.back() - 'A');
}

}  // namespace
