// The RT panel's commands never act on a picture of the directory that the
// disk no longer matches, never write a read-only work disk, and never
// write an image another program of this system is writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_change_guard.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_file_commands.h"
#include "quillon/rt11/rt_initialize.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/tests/copy_steps.h"
#include "quillon/rt11/tests/writers_fixture.h"

namespace {

namespace fs = std::filesystem;

// A.A (3 blocks), B.B (25), a free area of 2, C.C (1), each holding its own
// bytes; 60 blocks of image.
TestEntry with_data(TestEntry entry, uint8_t seed)
{
    entry.data = pattern(entry.length * 512u, seed);
    return entry;
}

TestVolume volume_of(std::vector<TestEntry> entries)
{
    TestVolume volume;
    volume.segments = {segment(std::move(entries))};
    volume.image_blocks = 60;
    return volume;
}

TestVolume original()
{
    return volume_of({with_data(file("A.A", 3), 1), with_data(file("B.B", 25), 2), free_area(2),
                      with_data(file("C.C", 1), 3), free_area(15)});
}

struct Command {
    const char* name;
    const char* question;  // the batch question for the two selected files
    std::function<int()> run;
    bool writes;  // a copy only reads
};

const Command kCommands[] = {
    {"delete", "2 file(s) selected", [] { return rt_delete_files(0, rt_panel.line_count); }, true},
    {"move", "Move: 2 file(s) selected", [] { return rt_copy_files_to_dos(0, rt_panel.line_count, 1); }, true},
    {"copy", "Copy: 2 file(s) selected", [] { return rt_copy_files_to_dos(0, rt_panel.line_count, 0); }, false},
};

class WriteSafetyTest : public WritersTest {
protected:
    void SetUp() override
    {
        WritersTest::SetUp();
        rt_clear_selection();
    }

    // Loads the original volume and selects B.B and C.C.
    void load_and_select()
    {
        ASSERT_EQ(load(original()), 5);
        rt_select(1);
        rt_select(3);
    }
};

// Another program changes the volume while the panel still shows the old
// picture: a selected file that is gone or has moved stops the command
// before anything is written; a change elsewhere does not.
TEST_F(WriteSafetyTest, SelectionThatNoLongerMatchesTheVolumeWritesNothing)
{
    struct Change {
        const char* what;
        TestVolume volume;
        bool refused;
    };
    const Change changes[] = {
        {"B.B deleted", volume_of({with_data(file("A.A", 3), 1), free_area(27), with_data(file("C.C", 1), 3),
                                   free_area(15)}),
         true},
        {"B.B moved", volume_of({with_data(file("A.A", 3), 1), free_area(2), with_data(file("B.B", 25), 2),
                                 with_data(file("C.C", 1), 3), free_area(15)}),
         true},
        {"X.X added in the free area",
         volume_of({with_data(file("A.A", 3), 1), with_data(file("B.B", 25), 2), with_data(file("X.X", 2), 9),
                    with_data(file("C.C", 1), 3), free_area(15)}),
         false},
    };
    for (const Command& command : kCommands) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(command.name) + ", " + change.what);
            load_and_select();
            write_volume_file(change.volume, image());
            const std::vector<uint8_t> before = read_image(image());
            if (change.refused)
                replies({{command.question, kYes}, {"has changed: nothing was written", kYes}});
            else
                replies({{command.question, kYes}});
            EXPECT_EQ(command.run(), 1);
            EXPECT_EQ(replied(), change.refused ? 2u : 1u);

            const VolumeCheck check = checked();
            if (change.refused) {
                EXPECT_EQ(read_image(image()), before);
                EXPECT_EQ(folder_names(dos_), "");
            } else {
                // Every file the other program left is still whole.
                const std::vector<uint8_t> after = read_image(image());
                for (const CheckedEntry& entry : check.entries) {
                    if (entry.file) {
                        EXPECT_EQ(image_blocks(after, entry.start, entry.length),
                                  image_blocks(before, entry.start, entry.length))
                            << entry.name;
                    }
                }
                EXPECT_NE(volume_listing(check).find("X.X 2@42"), std::string::npos);
                EXPECT_EQ(folder_names(dos_), command.writes && std::string(command.name) == "delete" ? ""
                                                                                                       : "B.B C.C");
                if (command.writes) {
                    EXPECT_EQ(volume_listing(check).find("B.B"), std::string::npos);
                }
            }
            for (const auto& item : fs::directory_iterator(dos_))
                fs::remove(item.path());
            rt_clear_selection();
            disk_close_image();
        }
    }
}

// While another program holds the image's lock, nothing that writes goes
// on; a plain copy out only reads and needs no lock.  The lock is given
// back when a command ends.
TEST_F(WriteSafetyTest, ImageLockedByAnotherProgramIsNotWritten)
{
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        load_and_select();
        const platform::FileHandle other = platform::file_open(image().string(), platform::OpenMode::read_write);
        ASSERT_NE(other, platform::kNoFile);
        ASSERT_EQ(platform::file_lock_exclusive(other), 0);
        const std::vector<uint8_t> before = read_image(image());
        if (command.writes)
            replies({{command.question, kYes}, {"in use by another program", kYes}});
        else
            replies({{command.question, kYes}});
        EXPECT_EQ(command.run(), 1);
        EXPECT_EQ(replied(), command.writes ? 2u : 1u);
        EXPECT_EQ(read_image(image()), before);
        EXPECT_EQ(folder_names(dos_), command.writes ? "" : "B.B C.C");
        platform::file_close(other);

        // Once the other program is done, the same command goes through and
        // leaves the lock free.
        if (command.writes) {
            replies({{command.question, kYes}});
            EXPECT_EQ(command.run(), 1);
            EXPECT_EQ(listing().find("B.B"), std::string::npos);
        }
        const platform::FileHandle after = platform::file_open(image().string(), platform::OpenMode::read);
        EXPECT_EQ(platform::file_lock_exclusive(after), 0);
        platform::file_close(after);

        for (const auto& item : fs::directory_iterator(dos_))
            fs::remove(item.path());
        rt_clear_selection();
        disk_close_image();
    }

    load_and_select();
    const platform::FileHandle other = platform::file_open(image().string(), platform::OpenMode::read_write);
    ASSERT_EQ(platform::file_lock_exclusive(other), 0);
    const std::vector<uint8_t> before = read_image(image());
    replies({{"Initialize directory?", kYes}, {"in use by another program", kYes}});
    EXPECT_EQ(rt_initialize_volume(), 0);
    EXPECT_EQ(replied(), 2u);
    EXPECT_EQ(read_image(image()), before);
    platform::file_close(other);
}

// An image nobody may write opens for reading: it lists and copies out,
// and every command that would change it is refused before any write, with
// the write-protected disk's text.
TEST_F(WriteSafetyTest, ReadOnlyImageListsAndCopiesOutButIsNeverWritten)
{
    write_volume_file(original(), image());
    fs::permissions(image(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::vector<uint8_t> before = read_image(image());
    ASSERT_EQ(use_image_file(image()), 0);
    EXPECT_TRUE(work_disk.read_only);
    EXPECT_TRUE(disk_is_read_only());
    ASSERT_EQ(reload(), 5);

    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        rt_select(1);
        rt_select(3);
        // A command that would write says so before it asks anything.
        if (command.writes)
            replies({{"Write on protected diskette", kYes}});
        else
            replies({{command.question, kYes}});
        EXPECT_EQ(command.run(), command.writes ? 0 : 1);
        EXPECT_EQ(replied(), 1u);
        EXPECT_EQ(folder_names(dos_), command.writes ? "" : "B.B C.C");
        EXPECT_EQ(read_image(image()), before);
        rt_clear_selection();
    }
    EXPECT_EQ(dos_bytes("B.B"), pattern(25 * 512, 2));

    replies({{"Write on protected diskette", kYes}});
    EXPECT_EQ(rt_initialize_volume(), 0);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(read_image(image()), before);

    // The block layer refuses a write even when asked directly.
    const std::vector<uint8_t> zeros(512, 0);
    EXPECT_EQ(disk_write_blocks(20, 1, zeros), -1);
    EXPECT_EQ(read_image(image()), before);
}

}  // namespace
