// Copying RT-11 files into the current DOS directory: every block of the
// file, its name and date, and a DOS file that is whole or absent (an old
// one it was to replace then left as it was).
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>

#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_copy_out.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/tests/copy_steps.h"
#include "quillon/rt11/tests/writers_fixture.h"
#include "uikit/dialogs.h"

namespace {

namespace fs = std::filesystem;

class CopyOutTest : public WritersTest {
protected:
    int copy_out(int line)
    {
        Window status;
        ui_status(-1, 8, " Copy/Move ", "              Copying file 'X'              ", status);
        const int result = rt_copy_file_to_dos(rt_panel.lines[static_cast<std::size_t>(line)]);
        window_close(status);
        return result;
    }

    // The DOS directory's names, sorted, joined by blanks.
    std::string dos_names() const { return folder_names(dos_); }

    // The local date of a file in the scratch folder, as year * 10000 +
    // month * 100 + day.
    int file_date(const std::string& name) const
    {
        const platform::FileHandle file = platform::file_open(dos(name).string(), platform::OpenMode::read);
        platform::DateTime when{};
        EXPECT_EQ(platform::file_get_date_time(file, when), 0);
        platform::file_close(file);
        return when.year * 10000 + when.month * 100 + when.day;
    }
};

TEST_F(CopyOutTest, FileOfEveryLengthIsCopiedBlockForBlock)
{
    // 11 blocks go as a chunk of ten and a chunk of one.
    for (const uint16_t blocks : {0, 1, 10, 11, 25}) {
        SCOPED_TRACE(blocks);
        for (const auto& item : fs::directory_iterator(dos_))
            fs::remove(item.path());
        TestVolume volume;
        TestEntry entry = file("DATA.BIN", blocks);
        entry.data = pattern(static_cast<std::size_t>(blocks) * 512, 9);
        volume.segments = {segment({free_area(3), entry})};
        ASSERT_GE(load(volume), 0);

        ASSERT_EQ(copy_out(1), 1);
        EXPECT_EQ(dos_names(), "DATA.BIN");
        EXPECT_EQ(dos_bytes("DATA.BIN"), entry.data);
    }
}

TEST_F(CopyOutTest, NamesFollowTheDisplayName)
{
    struct Case {
        const char* rt_name;
        const char* dos_name;
    };
    // A file without extension shows as NAME. and is written as NAME.
    // Blanks inside a name or type are left out of the DOS name.
    const Case cases[] = {{"NAME", "NAME"}, {"A.B", "A.B"}, {"SWAP.SYS", "SWAP.SYS"},
                          {"ATAN. CL", "ATAN.CL"}, {"  A", "A"}, {"A B.X Y", "AB.XY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rt_name);
        for (const auto& item : fs::directory_iterator(dos_))
            fs::remove(item.path());
        TestVolume volume;
        volume.segments = {segment({file(c.rt_name, 1)})};
        ASSERT_GE(load(volume), 0);
        ASSERT_EQ(copy_out(0), 1);
        EXPECT_EQ(dos_names(), c.dos_name);
    }
}

TEST_F(CopyOutTest, NameThatIsNoPlainFileNameIsRefused)
{
    // Radix-50 can spell names that Linux takes for directories: ".." with
    // no extension shows as "...", whose trailing dot the file services drop.
    TestVolume volume;
    TestEntry dots = file("X", 1);
    dots.raw_name = std::array<uint16_t, 3>{static_cast<uint16_t>(28 * 1600 + 28 * 40), 0, 0};
    // ". ." with no extension: without its blank and its trailing dot, "..".
    TestEntry spaced = file("X", 1);
    spaced.raw_name = std::array<uint16_t, 3>{static_cast<uint16_t>(28 * 1600 + 28), 0, 0};
    volume.segments = {segment({dots, spaced})};
    ASSERT_GE(load(volume), 0);
    for (int line = 0; line < 2; ++line) {
        replies({{"Can't create output DOS file", kYes}});
        EXPECT_EQ(copy_out(line), 0);
        EXPECT_EQ(replied(), 1u);
    }
    EXPECT_EQ(dos_names(), "");
}

TEST_F(CopyOutTest, DateIsTheRtFilesOrTheCopysForNone)
{
    TestVolume volume;
    volume.segments = {segment({file("OLD.TXT", 1, rt_date_pack(1990, 3, 3)), file("NEW.TXT", 1, rt_date_pack(2024, 7, 9)),
                                file("NONE.TXT", 1, 0), file("EARLY.TXT", 1, rt_date_pack(1975, 5, 5)),
                                file("FIRST.TXT", 1, rt_date_pack(1972, 1, 1)),
                                file("LAST.TXT", 1, rt_date_pack(2099, 12, 31))})};
    ASSERT_GE(load(volume), 0);
    for (int line = 0; line < 6; ++line)
        ASSERT_EQ(copy_out(line), 1);

    EXPECT_EQ(file_date("OLD.TXT"), 19900303);
    EXPECT_EQ(file_date("NEW.TXT"), 20240709);
    // Every year the date word holds, also those before the DOS years.
    EXPECT_EQ(file_date("EARLY.TXT"), 19750505);
    EXPECT_EQ(file_date("FIRST.TXT"), 19720101);
    EXPECT_EQ(file_date("LAST.TXT"), 20991231);
    // Without a date the file keeps the time of its writing, which is today.
    EXPECT_GE(file_date("NONE.TXT"), 20240101);
}

TEST_F(CopyOutTest, OverwriteIsAskedAndDeclinedKeepsTheOldFile)
{
    TestVolume volume;
    TestEntry entry = file("NOTE.TXT", 2);
    entry.data = pattern(1024, 1);
    volume.segments = {segment({entry})};
    ASSERT_GE(load(volume), 0);
    make_dos_file("NOTE.TXT", pattern(77, 5));

    replies({{"File already exist; Overwrite?", kNo}});
    EXPECT_EQ(copy_out(0), 0);
    EXPECT_EQ(dos_bytes("NOTE.TXT"), pattern(77, 5));

    replies({{"File already exist; Overwrite?", kYes}});
    EXPECT_EQ(copy_out(0), 1);
    EXPECT_EQ(dos_bytes("NOTE.TXT"), entry.data);
    EXPECT_EQ(dos_names(), "NOTE.TXT");
}

TEST_F(CopyOutTest, FailedOrStoppedCopyLeavesTheOldFileAndNoPartOfTheNew)
{
    struct Case {
        const char* what;
        bool read_error;
        std::vector<WritersTest::Reply> replies;
    };
    const Case cases[] = {
        {"read error, abort", true, {{"File already exist; Overwrite?", kYes}, {"RT: ", kNo}}},
        {"stop confirmed", false,
         {{"File already exist; Overwrite?", kYes}, {"Copying", "\x1b"}, {"Stop this process?", kYes}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestVolume volume;
        volume.segments = {segment({file("NOTE.TXT", 25)})};
        ASSERT_GE(load(volume), 0);
        make_dos_file("NOTE.TXT", pattern(77, 5));
        if (c.read_error)
            fail_blocks_from(30);  // the third chunk cannot be read

        replies(c.replies);
        EXPECT_EQ(copy_out(0), 0);
        EXPECT_EQ(replied(), c.replies.size());
        EXPECT_EQ(dos_names(), "NOTE.TXT");
        EXPECT_EQ(dos_bytes("NOTE.TXT"), pattern(77, 5));
        heal();
    }
}

TEST_F(CopyOutTest, ReadErrorRetriedGoesOn)
{
    TestVolume volume;
    TestEntry entry = file("NOTE.TXT", 25);
    entry.data = pattern(25 * 512, 4);
    volume.segments = {segment({entry})};
    ASSERT_GE(load(volume), 0);
    fail_blocks_from(30);

    // The medium comes back before Retry is taken.
    platform::headless_set_idle_hook([&]() {
        if (platform::headless_screen_text().find("[ Retry ]") == std::string::npos)
            return;
        heal();
        answer(kYes);
    });
    EXPECT_EQ(copy_out(0), 1);
    EXPECT_EQ(dos_bytes("NOTE.TXT"), entry.data);
}

TEST_F(CopyOutTest, NoTemporaryFileIsLeftBehind)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 3), file("B.B", 2)})};
    ASSERT_GE(load(volume), 0);
    ASSERT_EQ(copy_out(0), 1);
    ASSERT_EQ(copy_out(1), 1);
    EXPECT_EQ(dos_names(), "A.A B.B");
}

}  // namespace
