// Copying a DOS file over an RT-11 file of the same name: the old file
// goes only once the new one is in the directory, so every failure on the
// way leaves it as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_copy_in.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/tests/copy_steps.h"
#include "quillon/rt11/tests/writers_fixture.h"
#include "uikit/dialogs.h"

namespace {

// The dialog texts that the scripted replies wait for on the screen; they are used exactly as the
// copy shows them.
const char* const kOverwrite = "File already exist; Overwrite?";
const char* const kProtected = "File protected; Delete it?";

class ReplaceTest : public WritersTest {
protected:
    // Reads the whole image file again on each call, so a copy taken before a command can be
    // compared byte for byte with the file after it.
    std::vector<uint8_t> image_bytes() const { return read_image(image()); }
};

TEST_F(ReplaceTest, NewVersionTakesAFreeAreaAndTheOldEntryBecomesEmpty)
{
    TestVolume volume;
    volume.segments = {segment({free_area(10), file("A.A", 2), file("NOTE.TXT", 3), file("B.B", 1)})};
    ASSERT_GE(load(volume), 0);
    // 1100 bytes need three 512-byte blocks. They take blocks 14 to 16 at the front of the
    // 10-block free area, which leaves 7 free blocks at 17.
    make_dos_file("note.txt", pattern(1100));

    replies({{kOverwrite, kYes}});
    ASSERT_EQ(copy_in("note.txt"), 1);
    // One reply means the overwrite question was the only dialog shown.
    EXPECT_EQ(replied(), 1u);
    // The old entry moved one slot with the split and is empty now, its
    // blocks in place.
    EXPECT_EQ(listing(), "NOTE.TXT 3@14\n- 7@17\nA.A 2@24\n- 3@26\nB.B 1@29\n");
    // The new file's three blocks hold the 1100 bytes followed by zero padding up to 3 × 512 =
    // 1536.
    EXPECT_EQ(image_blocks(image_bytes(), 14, 3), [] {
        std::vector<uint8_t> bytes = pattern(1100);
        bytes.resize(1536, 0);
        return bytes;
    }());
}

TEST_F(ReplaceTest, OldFileInAnotherSegmentGoesToo)
{
    TestVolume volume;
    // NOTE.TXT fills blocks 14 to 16 and A.A fills block 17, so the free area in segment 2 starts
    // at 18. The one-block new file lands there, and the old file's three blocks become free.
    volume.segments = {segment({file("NOTE.TXT", 3), file("A.A", 1)}), segment({free_area(10)})};
    ASSERT_GE(load(volume), 0);
    make_dos_file("note.txt", pattern(100));

    replies({{kOverwrite, kYes}});
    ASSERT_EQ(copy_in("note.txt"), 1);
    const VolumeCheck check = checked();
    EXPECT_EQ(volume_listing(check), "- 3@14\nA.A 1@17\nNOTE.TXT 1@18\n- 9@19\n");
    // Entry segments are counted from 1, so the new entry is in the second segment, not in the old
    // file's one.
    EXPECT_EQ(check.entries[2].segment, 2);
}

TEST_F(ReplaceTest, DecliningKeepsEverything)
{
    TestVolume volume;
    volume.segments = {segment({file("NOTE.TXT", 3), free_area(10)})};
    ASSERT_GE(load(volume), 0);
    // The image is taken before the copy, so declining can be checked as leaving every byte
    // untouched.
    const std::vector<uint8_t> before = image_bytes();
    make_dos_file("note.txt", pattern(100));

    replies({{kOverwrite, kNo}});
    EXPECT_EQ(copy_in("note.txt"), 0);
    EXPECT_EQ(image_bytes(), before);
}

TEST_F(ReplaceTest, ProtectedOldFileNeedsASecondYes)
{
    struct Case {
        std::string answer;
        int result;
        const char* listing;
    };
    const Case cases[] = {
        // Keeping the protected file stops the copy: never two files of one name.
        {kNo, 0, "NOTE.TXT 3@14 P\n- 10@17\n"},
        {kYes, 1, "- 3@14\nNOTE.TXT 1@17\n- 9@18\n"},
    };
    // Each case loads a fresh volume, so the No case cannot leave state for the Yes case.
    for (const Case& c : cases) {
        TestVolume volume;
        volume.segments = {segment({protected_file("NOTE.TXT", 3), free_area(10)})};
        ASSERT_GE(load(volume), 0);
        make_dos_file("note.txt", pattern(100));

        replies({{kOverwrite, kYes}, {kProtected, c.answer}});
        EXPECT_EQ(copy_in("note.txt"), c.result);
        EXPECT_EQ(replied(), 2u);
        EXPECT_EQ(listing(), c.listing);
    }
}

TEST_F(ReplaceTest, FileHiddenByTheMaskIsFoundToo)
{
    // The mask would hide NOTE.TXT from the panel, but the copy still finds the old file and asks
    // to overwrite it.
    rt_panel.mask = "*.MAC";
    TestVolume volume;
    volume.segments = {segment({file("NOTE.TXT", 3), free_area(10)})};
    ASSERT_GE(load(volume), 0);
    make_dos_file("note.txt", pattern(100));

    replies({{kOverwrite, kYes}});
    ASSERT_EQ(copy_in("note.txt"), 1);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(listing(), "- 3@14\nNOTE.TXT 1@17\n- 9@18\n");
}

TEST_F(ReplaceTest, SameSizeOnAFullVolumeFailsAndTheOldFileStays)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 5), file("NOTE.TXT", 10)})};
    ASSERT_GE(load(volume), 0);
    const std::vector<uint8_t> before = image_bytes();
    // 5120 bytes fill exactly the 10 blocks of the old file. The new file must be written before
    // the old one is removed, and the volume has no free area, so the space check refuses the
    // copy.
    make_dos_file("note.txt", pattern(5120));

    replies({{kOverwrite, kYes}, {"Incufficient free space on RT-11 disk", kYes}});
    EXPECT_EQ(copy_in("note.txt"), 0);
    EXPECT_EQ(replied(), 2u);
    EXPECT_EQ(image_bytes(), before);
}

TEST_F(ReplaceTest, EveryFailureOnTheWayKeepsTheOldFile)
{
    struct Case {
        const char* what;
        uint16_t failing_block;  // 0: none
        std::string keys;        // typed ahead of the copy
        std::vector<WritersTest::Reply> replies;
    };
    const Case cases[] = {
        {"data write error", 40, "", {{kOverwrite, kYes}, {"RT: ", kYes}}},
        {"directory write error", 1, "", {{kOverwrite, kYes}, {"RT: ", kYes}, {"[ Retry ]", kNo}}},
        {"stop confirmed", 0, "", {{kOverwrite, kYes}, {"Copying", "\x1b"}, {"Stop this process?", kYes}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestVolume volume;
        volume.segments = {segment({file("NOTE.TXT", 3, 0x0C72), free_area(40)})};
        // The old file gets its own pattern over all 1536 bytes, so its blocks can be told apart
        // from any new data.
        volume.segments[0].entries[0].data = pattern(1536, 3);
        ASSERT_GE(load(volume), 0);
        // An empty DOS file needs no data blocks, so in that case the first write that fails is a
        // directory write.
        make_dos_file("note.txt", c.what == std::string("directory write error") ? std::vector<uint8_t>{}
                                                                                  : pattern(12000));
        if (c.failing_block != 0)
            fail_blocks_from(c.failing_block);

        replies(c.replies);
        EXPECT_EQ(copy_in("note.txt"), 0);
        EXPECT_EQ(replied(), c.replies.size());

        heal();
        const VolumeCheck check = checked();
        EXPECT_EQ(volume_listing(check), "NOTE.TXT 3@14\n- 40@17\n");
        ASSERT_FALSE(check.entries.empty());
        // The old entry keeps its date word as well as its place and its data.
        EXPECT_EQ(check.entries[0].date, 0x0C72);
        EXPECT_EQ(image_blocks(image_bytes(), 14, 3), pattern(1536, 3));
    }
}

TEST_F(ReplaceTest, DosFileEndingEarlyKeepsTheOldFile)
{
    TestVolume volume;
    volume.segments = {segment({file("NOTE.TXT", 3), free_area(40)})};
    volume.segments[0].entries[0].data = pattern(1536, 3);
    ASSERT_GE(load(volume), 0);
    make_dos_file("note.txt", pattern(12000));

    // The DOS file loses most of its data after its size was taken, as
    // when its medium fails: fewer blocks come than were allotted.
    bool cut = false;
    platform::headless_set_idle_hook([&]() {
        const std::string screen = platform::headless_screen_text();
        // The cut flag makes sure the file is shortened and answered only once, even if the
        // question is still on screen at a later idle call.
        if (!cut && screen.find(kOverwrite) != std::string::npos) {
            // 700 bytes fill only 2 of the 24 blocks allotted from the 12000-byte size.
            std::filesystem::resize_file(dos("note.txt"), 700);
            cut = true;
            answer(kYes);
        } else if (screen.find("Fatal internal I/O error") != std::string::npos) {
            answer(kYes);
        }
    });
    EXPECT_EQ(copy_in("note.txt"), 0);
    // This confirms the hook really fired, so the checks below test a shortened file.
    EXPECT_TRUE(cut);
    EXPECT_EQ(listing(), "NOTE.TXT 3@14\n- 40@17\n");
    EXPECT_EQ(image_blocks(image_bytes(), 14, 3), pattern(1536, 3));
}

}  // namespace
