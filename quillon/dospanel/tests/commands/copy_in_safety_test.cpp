// Copying DOS files into the volume writes only from the directory as it
// is on the disk now, never into a read-only or locked image, and says
// why when there is no directory to write into.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_file_commands.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"
#include "quillon/rt11/rt_sort.h"
#include "quillon/rt11/tests/writers_fixture.h"

namespace {

namespace fs = std::filesystem;

class CopyInSafetyTest : public WritersTest {
protected:
    void SetUp() override
    {
        WritersTest::SetUp();
        dos_panel = DosPanel{};
        dos_panel.sort_mode = kRtSortName;
    }

    // Copies (or moves) the one DOS file "new.txt" of 2 blocks, as F5 (F6)
    // on it does.
    int copy_new(int move = 0)
    {
        const int count = dos_build_lines();
        for (int i = 0; i < count; ++i)
            if (dos_panel.entries[static_cast<std::size_t>(i)].real_name == "new.txt")
                return dos_copy_to_rt(i, count, move);
        ADD_FAILURE() << "new.txt not listed";
        return -1;
    }

    static TestVolume empty_volume()
    {
        TestVolume volume;
        volume.segments = {segment({free_area(26)})};
        volume.image_blocks = 40;
        return volume;
    }
};

// Another program wrote a file into the volume after the panel was loaded
// (from the shell, or while this one waited at a key): the copy takes its
// place from the disk, so that file keeps its blocks and its entry.
TEST_F(CopyInSafetyTest, CopyIntoAVolumeChangedSinceItWasListedKeepsTheOtherFile)
{
    ASSERT_EQ(load(empty_volume()), 1);
    TestVolume changed;
    TestEntry other = file("OTHER.DAT", 5);
    other.data = pattern(5 * 512, 7);
    changed.segments = {segment({other, free_area(21)})};
    changed.image_blocks = 40;
    write_volume_file(changed, image());

    make_dos_file("new.txt", pattern(1000, 3));
    EXPECT_EQ(copy_new(), 1);
    EXPECT_EQ(listing(), "OTHER.DAT 5@14\nNEW.TXT 2@19\n- 19@21\n");
    const std::vector<uint8_t> after = read_image(image());
    EXPECT_EQ(image_blocks(after, 14, 5), pattern(5 * 512, 7));
    std::vector<uint8_t> expected = pattern(1000, 3);
    expected.resize(1024, 0);
    EXPECT_EQ(image_blocks(after, 19, 2), expected);
}

// Refused copies and moves write nothing into the volume, and a move keeps
// its DOS file.
TEST_F(CopyInSafetyTest, RefusedCopyWritesNothingAndAMoveKeepsItsFile)
{
    struct Case {
        const char* what;
        const char* box;  // what the refusal says
        int result;       // 0: refused before anything (the panels need no reload)
    };
    const Case cases[] = {
        {"locked by another program", "in use by another program", 1},
        {"read-only", "Write on protected diskette", 0},
        {"no directory", "RT: Error reading directory", 1},
    };
    for (const Case& c : cases) {
        for (int move = 0; move <= 1; ++move) {
            SCOPED_TRACE(std::string(c.what) + (move ? ", move" : ", copy"));
            write_volume_file(empty_volume(), image());
            platform::FileHandle other = platform::kNoFile;
            if (std::string(c.what) == "read-only")
                fs::permissions(image(), fs::perms::owner_read);
            if (std::string(c.what) == "no directory") {
                std::vector<uint8_t> noise = pattern(40 * 512, 5);
                std::FILE* out = std::fopen(image().c_str(), "wb");
                ASSERT_NE(out, nullptr);
                std::fwrite(noise.data(), 1, noise.size(), out);
                std::fclose(out);
            }
            ASSERT_EQ(use_image_file(image()), 0);
            rt_build_lines();
            if (std::string(c.what) == "locked by another program") {
                other = platform::file_open(image().string(), platform::OpenMode::read_write);
                ASSERT_EQ(platform::file_lock_exclusive(other), 0);
            }
            const std::vector<uint8_t> before = read_image(image());
            make_dos_file("new.txt", pattern(1000, 3));

            replies({{c.box, kYes}});
            EXPECT_EQ(copy_new(move), c.result);
            EXPECT_EQ(replied(), 1u);
            EXPECT_EQ(read_image(image()), before);
            EXPECT_EQ(dos_bytes("new.txt"), pattern(1000, 3));

            platform::file_close(other);
            disk_close_image();
            fs::permissions(image(), fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

}  // namespace
