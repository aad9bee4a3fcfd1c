// The RT panel's Copy, Move and Delete on the line under the cursor and on
// selected files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/keyboard.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_file_commands.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/tests/copy_steps.h"
#include "quillon/rt11/tests/writers_fixture.h"

namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public WritersTest {
protected:
    void SetUp() override
    {
        WritersTest::SetUp();
        rt_clear_selection();
    }

    // The DOS directory's names, sorted, joined by blanks.
    std::string dos_names() const { return folder_names(dos_); }

    // Four files and a free area between them.
    int load_four()
    {
        TestVolume volume;
        volume.segments = {segment({file("A.A", 3), file("B.B", 25), free_area(2), file("C.C", 1), file("D.D", 2)})};
        return load(volume);
    }
};

TEST_F(FileCommandsTest, CopyWithoutSelectionTakesTheCursorLine)
{
    ASSERT_GE(load_four(), 0);
    replies({{"Copying file 'C.C'", ""}});
    EXPECT_EQ(rt_copy_files_to_dos(3, rt_panel.line_count, 0), 1);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(dos_names(), "C.C");
    EXPECT_EQ(listing(), "A.A 3@14\nB.B 25@17\n- 2@42\nC.C 1@44\nD.D 2@45\n");
}

TEST_F(FileCommandsTest, FreeAreaUnderTheCursorDoesNothing)
{
    ASSERT_GE(load_four(), 0);
    EXPECT_EQ(rt_copy_files_to_dos(2, rt_panel.line_count, 1), 0);
    EXPECT_EQ(rt_delete_files(2, rt_panel.line_count), 0);
    EXPECT_EQ(dos_names(), "");
}

TEST_F(FileCommandsTest, SelectionIsCopiedWhateverTheCursor)
{
    ASSERT_GE(load_four(), 0);
    rt_select(0);
    rt_select(4);
    replies({{"Copy: 2 file(s) selected", kYes}});
    EXPECT_EQ(rt_copy_files_to_dos(3, rt_panel.line_count, 0), 1);
    EXPECT_EQ(dos_names(), "A.A D.D");

    replies({{"Copy: 2 file(s) selected", kNo}});
    fs::remove(dos("A.A"));
    EXPECT_EQ(rt_copy_files_to_dos(3, rt_panel.line_count, 0), 0);
    EXPECT_EQ(dos_names(), "D.D");
}

TEST_F(FileCommandsTest, MoveDeletesEachFileAfterItsCopy)
{
    ASSERT_GE(load_four(), 0);
    rt_select(0);
    rt_select(3);
    replies({{"Move: 2 file(s) selected", kYes}});
    EXPECT_EQ(rt_copy_files_to_dos(1, rt_panel.line_count, 1), 1);
    EXPECT_EQ(dos_names(), "A.A C.C");
    // C.C's area joined the free area in front of it.
    EXPECT_EQ(listing(), "- 3@14\nB.B 25@17\n- 3@42\nD.D 2@45\n");
}

TEST_F(FileCommandsTest, BatchNeverOverwritesADosFileItWrote)
{
    // A B.X and AB.X both give the DOS name AB.X; AB1.X was there before
    // the batch, and so was OLD.TXT, which is offered for replacing.
    TestVolume volume;
    TestEntry spaced = file("A B.X", 2);
    spaced.data = pattern(1024, 1);
    TestEntry plain = file("AB.X", 1);
    plain.data = pattern(512, 2);
    TestEntry old = file("OLD.TXT", 1);
    old.data = pattern(512, 3);
    TestEntry again = file("AB.X Y", 1);  // AB.XY: no clash
    again.data = pattern(512, 4);
    volume.segments = {segment({spaced, plain, old, again})};
    ASSERT_GE(load(volume), 0);
    make_dos_file("AB1.X", pattern(10, 9));
    make_dos_file("OLD.TXT", pattern(10, 8));
    for (int i = 0; i < rt_panel.line_count; ++i)
        rt_select(i);

    const auto watch = watch_batch({"AB.X", "AB1.X", "AB2.X", "OLD.TXT", "AB.XY"});
    EXPECT_EQ(rt_copy_files_to_dos(0, rt_panel.line_count, 0), 1);
    EXPECT_EQ(watch->overwrite_questions, 1);
    EXPECT_EQ(watch->shown, (std::set<std::string>{"AB.X", "AB2.X", "OLD.TXT", "AB.XY"}));
    EXPECT_EQ(dos_names(), "AB.X AB.XY AB1.X AB2.X OLD.TXT");
    EXPECT_EQ(dos_bytes("AB.X"), spaced.data);
    EXPECT_EQ(dos_bytes("AB2.X"), plain.data);
    EXPECT_EQ(dos_bytes("AB1.X"), pattern(10, 9));
    EXPECT_EQ(dos_bytes("OLD.TXT"), old.data);
    EXPECT_EQ(dos_bytes("AB.XY"), again.data);
    // The volume is as it was.
    expect_volume_files({{"A B.X", spaced.data}, {"AB.X", plain.data}, {"OLD.TXT", old.data}, {"AB.X Y", again.data}});
}

TEST_F(FileCommandsTest, StopInABatchEndsItAndKeepsWhatWasCopied)
{
    ASSERT_GE(load_four(), 0);
    rt_select(0);
    rt_select(1);
    rt_select(3);
    replies({{"Move: 3 file(s) selected", kYes}, {"Moving file 'B.B'", "\x1b"}, {"Stop this process?", kYes}});
    EXPECT_EQ(rt_copy_files_to_dos(0, rt_panel.line_count, 1), 1);
    EXPECT_EQ(replied(), 3u);
    // A.A moved; B.B stopped with nothing left of it; C.C never started.
    EXPECT_EQ(dos_names(), "A.A");
    EXPECT_EQ(listing(), "- 3@14\nB.B 25@17\n- 2@42\nC.C 1@44\nD.D 2@45\n");
}

TEST_F(FileCommandsTest, ABatchWithNothingTypedNeverWaitsForAKey)
{
    std::vector<TestEntry> files;
    for (int i = 0; i < 40; ++i)
        files.push_back(file("F" + std::to_string(i) + ".DAT", static_cast<uint16_t>(1 + i % 3)));
    TestVolume volume;
    volume.segments = {segment(files)};
    ASSERT_GE(load(volume), 0);
    rt_select_all(rt_panel.line_count);
    replies({{"Copy: 40 file(s) selected", kYes}});
    const std::size_t waits = platform::key_waits();
    EXPECT_EQ(rt_copy_files_to_dos(0, rt_panel.line_count, 0), 1);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(fs::exists(dos("F39.DAT")), true);
    // Each file looks whether ESC was typed, and none of those looks waits.
    EXPECT_EQ(platform::key_waits(), waits);
}

TEST_F(FileCommandsTest, ProtectedFileKeptOnAMoveLeavesBothCopies)
{
    TestVolume volume;
    volume.segments = {segment({protected_file("P.P", 2)})};
    ASSERT_GE(load(volume), 0);
    replies({{"File protected; Delete it?", kNo}});
    EXPECT_EQ(rt_copy_files_to_dos(0, rt_panel.line_count, 1), 1);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(dos_names(), "P.P");
    EXPECT_EQ(listing(), "P.P 2@14 P\n");
}

TEST_F(FileCommandsTest, DeleteAsksOnceForTheCursorLineOrTheSelection)
{
    ASSERT_GE(load_four(), 0);
    replies({{"Delete file 'B.B'", kNo}});
    EXPECT_EQ(rt_delete_files(1, rt_panel.line_count), 0);
    EXPECT_EQ(replied(), 1u);

    replies({{"Delete file 'B.B'", kYes}});
    EXPECT_EQ(rt_delete_files(1, rt_panel.line_count), 1);
    EXPECT_EQ(listing(), "A.A 3@14\n- 27@17\nC.C 1@44\nD.D 2@45\n");

    // The panel still shows the lines it read before that delete.
    rt_select(0);
    rt_select(4);
    replies({{"2 file(s) selected", kYes}});
    EXPECT_EQ(rt_delete_files(3, rt_panel.line_count), 1);
    EXPECT_EQ(listing(), "- 30@14\nC.C 1@44\n- 2@45\n");
}

// Each delete of a batch joins free areas and so moves the entries behind
// it; the next file of the batch is still the one the user picked, and
// every file not picked keeps its blocks and bytes.
TEST_F(FileCommandsTest, BatchDeleteOfNeighboursAndFilesBesideFreeAreasKeepsEveryOtherFile)
{
    std::map<std::string, std::vector<uint8_t>> kept;
    auto with_data = [&kept](const char* name, uint16_t length, uint8_t seed, bool keep) {
        TestEntry entry = file(name, length);
        entry.data = pattern(length * 512u, seed);
        if (keep)
            kept[name] = entry.data;
        return entry;
    };
    TestVolume volume;
    volume.segments = {
        segment({with_data("A.A", 2, 1, false), with_data("B.B", 3, 2, false), free_area(4),
                 with_data("C.C", 1, 3, false), with_data("D.D", 2, 4, true), with_data("E.E", 5, 5, false),
                 free_area(3), with_data("F.F", 2, 6, true), with_data("G.G", 1, 7, false), free_area(6)}),
        segment({with_data("H.H", 1, 8, true), with_data("I.I", 2, 9, false)}),
    };
    ASSERT_GE(load(volume), 0);
    for (const int line : {0, 1, 3, 5, 8, 11})
        rt_select(line);
    replies({{"6 file(s) selected", kYes}});
    EXPECT_EQ(rt_delete_files(0, rt_panel.line_count), 1);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(listing(), "- 10@14\nD.D 2@24\n- 8@26\nF.F 2@34\n- 7@36\nH.H 1@43\n- 2@44\n");
    expect_volume_files(kept);
}

TEST_F(FileCommandsTest, FailedDeleteIsReportedAndTheBatchGoesOn)
{
    ASSERT_GE(load_four(), 0);
    rt_select(0);
    rt_select(3);
    fail_writes();
    replies({{"2 file(s) selected", kYes}, {"Unable to delete file 'A.A'", kYes}, {"Unable to delete file 'C.C'", kYes}});
    EXPECT_EQ(rt_delete_files(3, rt_panel.line_count), 1);
    EXPECT_EQ(replied(), 3u);
}

}  // namespace
