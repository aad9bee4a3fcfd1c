// The probe for an RT-11 volume in a file: which files hold one, and that
// asking leaves the work disk, its open image, the RT panel and the loaded
// directory exactly as they were.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quillon/disk/error_code.h"
#include "quillon/disk/tests/disk_test_support.h"
#include "quillon/disk/tests/options/options_fixture.h"
#include "quillon/disk/volume_probe.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"
#include "quillon/rt11/rt_segments.h"

namespace {

namespace fs = std::filesystem;

TestVolume volume_of(std::vector<TestEntry> entries, uint32_t blocks)
{
    TestVolume volume;
    volume.segments = {segment(std::move(entries))};
    volume.image_blocks = blocks;
    return volume;
}

// What the RT side looks like between commands: the work disk record, the
// panel's lines and summary, and the first directory segment as loaded.
struct RtState {
    uint16_t kind;
    uint16_t base_block;
    uint16_t disk_blocks;
    uint16_t volume_blocks;
    platform::FileHandle image_handle;
    std::string image_name;
    int line_count;
    std::vector<std::string> line_text;
    std::string summary;
    std::vector<uint8_t> segment_1;
    int error;
};

RtState rt_state()
{
    RtState state{work_disk.kind,      work_disk.base_block, work_disk.disk_blocks, work_disk.volume_blocks,
                  work_disk.image_handle, work_disk.image_name, rt_panel.line_count, rt_panel.line_text,
                  rt_panel.summary,    {},                   error_code};
    if (const RtSegment* first = rt_first_segment())
        state.segment_1.assign(first->buffer.begin(), first->buffer.end());
    return state;
}

void expect_same(const RtState& before, const RtState& after)
{
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_EQ(after.base_block, before.base_block);
    EXPECT_EQ(after.disk_blocks, before.disk_blocks);
    EXPECT_EQ(after.volume_blocks, before.volume_blocks);
    EXPECT_EQ(after.image_handle, before.image_handle);
    EXPECT_EQ(after.image_name, before.image_name);
    EXPECT_EQ(after.line_count, before.line_count);
    EXPECT_EQ(after.line_text, before.line_text);
    EXPECT_EQ(after.summary, before.summary);
    EXPECT_EQ(after.segment_1, before.segment_1);
    EXPECT_EQ(after.error, before.error);
}

class VolumeProbeTest : public OptionsTest {
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        // The work disk: a volume of its own, loaded in the RT panel, and
        // an error code left by an earlier command.
        write_volume_file(volume_of({file("MINE.SAV", 30), free_area(200)}, 300), dir.path / "mine.dsk");
        ASSERT_EQ(use_image_file(dir.path / "mine.dsk"), 0);
        work_disk.image_name = "mine.dsk";
        ASSERT_EQ(rt_build_lines(), 2);
        error_code = kErrDosWrite;

        write_volume_file(volume_of({file("OTHER.DAT", 5), file("MORE.DAT", 9), free_area(50)}, 200),
                          dir.path / "other.dsk");
        // A volume file of a size no floppy has, without the extension.
        write_volume_file(volume_of({file("A.B", 1), free_area(1000)}, 1200), dir.path / "volume.img");
        std::ofstream(dir.path / "text.txt") << "not a volume\n";
        write_whole_file(dir.path / "zeros.dsk", std::vector<uint8_t>(100 * 512, 0));
        // The directory's first data block (header word 4) below 8.
        TestVolume broken = volume_of({file("X.Y", 3), free_area(40)}, 60);
        broken.segments[0].first_block = 2;
        write_volume_file(broken, dir.path / "broken.dsk");
        fs::create_directory(dir.path / "folder.dsk");
        std::ofstream(dir.path / "empty.dsk");
    }
};

TEST_F(VolumeProbeTest, OnlyFilesWhoseDirectoryLoadsHoldAVolume)
{
    const struct {
        const char* name;
        bool volume;
    } cases[] = {
        {"other.dsk", true},   {"volume.img", true}, {"mine.dsk", true},     {"text.txt", false},
        {"zeros.dsk", false},  {"broken.dsk", false}, {"folder.dsk", false}, {"empty.dsk", false},
        {"missing.dsk", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RtState before = rt_state();
        EXPECT_EQ(image_holds_volume((dir.path / c.name).string()), c.volume);
        expect_same(before, rt_state());
    }
}

TEST_F(VolumeProbeTest, TheWorkDiskReadsOnAfterwards)
{
    std::vector<uint8_t> before(512);
    ASSERT_EQ(disk_read_blocks(6, 1, before), 0);
    EXPECT_TRUE(image_holds_volume((dir.path / "other.dsk").string()));
    EXPECT_FALSE(image_holds_volume((dir.path / "zeros.dsk").string()));
    std::vector<uint8_t> after(512);
    ASSERT_EQ(disk_read_blocks(6, 1, after), 0);
    EXPECT_EQ(after, before);
    ASSERT_EQ(rt_build_lines(), 2);
    EXPECT_EQ(rt_panel.lines[0].display_name, "MINE.SAV");
}

TEST_F(VolumeProbeTest, TheRtPanelsMaskDecidesNothingButLines)
{
    // A mask that hides every file still finds the volume.
    rt_panel.mask = "*.ZZZ";
    EXPECT_TRUE(image_holds_volume((dir.path / "other.dsk").string()));
    EXPECT_EQ(rt_panel.mask, "*.ZZZ");
}

TEST_F(VolumeProbeTest, AFloppyWorkDiskStaysTheWorkDisk)
{
    disk_close_image();
    work_disk = WorkDisk{};
    work_disk.kind = kDiskDriveB;
    disk_use_drive(1);
    const RtState before = rt_state();
    EXPECT_TRUE(image_holds_volume((dir.path / "other.dsk").string()));
    expect_same(before, rt_state());
    EXPECT_EQ(work_disk.image_handle, platform::kNoFile) << "the probe's file is closed again";
}

}  // namespace
