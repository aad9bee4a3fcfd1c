// The demo volume reads back through the program's own directory loader
// as the files it was made from, and the logical disk inside it too.
#include <string>

#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "shell_fixture.h"

namespace {

class DemoVolume : public ShellTest {};

struct LineCase {
    const char* name;
    uint16_t start;
    uint16_t length;
};

TEST_F(DemoVolume, LinesOfTheVolume) {
    use_volume("demo.dsk", demo_volume_bytes());
    const LineCase expected[] = {
        {"README.TXT", 14, 1}, {"HELLO.MAC", 15, 1},  {"HELLO.SAV", 16, 2},
        {"< UNUSED >", 18, 12}, {"CALC.SAV", 30, 23},   {"BYTES.DAT", 53, 4},
        {"GAMES.DSK", 57, 60},  {"SWAP.SYS", 117, 27}, {"< UNUSED >", 144, 40},
        {"LETTER.TXT", 184, 1}, {"< UNUSED >", 185, 615},
    };
    ASSERT_EQ(rt_count, 11);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rt_panel.lines[i].display_name, expected[i].name);
        EXPECT_EQ(rt_panel.lines[i].start, expected[i].start) << expected[i].name;
        EXPECT_EQ(rt_panel.lines[i].end - rt_panel.lines[i].start, expected[i].length)
            << expected[i].name;
    }
    EXPECT_EQ(rt_panel.lines[7].is_protected, 1);
    EXPECT_EQ(rt_panel.summary, "  8 File(s)  119 Block(s)  667 Free");
}

TEST_F(DemoVolume, FileDataLiesInItsBlocks) {
    use_volume("demo.dsk", demo_volume_bytes());
    std::vector<uint8_t> block(512);
    // BYTES.DAT holds every byte value in turn.
    ASSERT_EQ(disk_read_blocks(54, 1, block), 0);
    for (int i = 0; i < 512; ++i) {
        EXPECT_EQ(block[static_cast<std::size_t>(i)], static_cast<uint8_t>(i));
    }
    // README.TXT is text with CR LF line ends.
    ASSERT_EQ(disk_read_blocks(14, 1, block), 0);
    const std::string text(block.begin(), block.begin() + 60);
    EXPECT_EQ(text.rfind("This volume was made for a first look at Quillon.\r\n", 0), 0u);
}

TEST_F(DemoVolume, TooManyItemsForTheVolumeGiveNothing) {
    EXPECT_TRUE(build_rt_volume(20, 1, numbered_files(13)).empty());
    EXPECT_FALSE(build_rt_volume(20, 1, numbered_files(12)).empty());
    EXPECT_TRUE(build_rt_volume(2000, 1, numbered_files(72)).empty());
}

}  // namespace
