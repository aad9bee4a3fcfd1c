// Enter on a file of the DOS panel: a file that holds an RT-11 volume
// becomes the work disk, as "--File--" with its name makes it, and the RT
// panel takes over; any other file leaves everything as it was.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/shell/panel_keys.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;

// What a work disk opened and loaded into the RT panel looks like.
struct OpenedDisk {
    uint16_t kind;
    std::string image_name;
    uint16_t base_block;
    uint16_t disk_blocks;
    uint16_t volume_blocks;
    int rt_count;
    std::vector<std::string> lines;
    std::string summary_row;

    bool operator==(const OpenedDisk&) const = default;
};

class EnterOnAFile : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        use_image("first.dsk", 40, numbered_files(3));
        rt_select(1);
        ASSERT_EQ(write_file_bytes(path("second.dsk").string(), build_rt_volume(60, 1, numbered_files(7))), 0);
        make_file("a.txt", 700);
        ASSERT_EQ(write_file_bytes(path("zeros.dsk").string(), std::vector<uint8_t>(100 * 512, 0)), 0);
        make_file("short.dsk", 3);
        dos_panel.sort_mode = kRtSortName;
        load_dos();
    }

    std::string to_line(const std::string& name) const {
        std::string keys;
        for (std::size_t i = 0; i < dos_panel.entries.size() && dos_panel.entries[i].name != name; ++i) {
            keys += scan_key(kDown);
        }
        return keys;
    }

    OpenedDisk opened() const {
        return {work_disk.kind,          work_disk.image_name,
                work_disk.base_block,    work_disk.disk_blocks,
                work_disk.volume_blocks, rt_count,
                rt_panel.line_text,      platform::headless_row_text(22)};
    }
};

TEST_F(EnterOnAFile, AVolumeFileBecomesTheWorkDiskAndTheRtPanelTakesOver) {
    // The loop ends on the Enter itself, as on Tab.
    EXPECT_EQ(run_panel(kPanelDos, to_line("second.dsk") + "\r"), kLeaveForOtherPanel);
    EXPECT_EQ(work_disk.kind, kDiskImage);
    ASSERT_FALSE(work_disk.image_name.empty());
    EXPECT_EQ(work_disk.image_name.front(), '/') << "the full path: " << work_disk.image_name;
    EXPECT_TRUE(fs::equivalent(work_disk.image_name, path("second.dsk")));
    EXPECT_NE(work_disk.image_handle, platform::kNoFile);
    EXPECT_EQ(rt_count, 8);  // seven files and the free area
    EXPECT_EQ(rt_panel.lines[6].display_name, "F06.DAT");
    EXPECT_EQ(rt_selection.selected_count, 0) << "no flag of the old volume's lines";
    EXPECT_NE(platform::headless_row_text(22).find("7 File(s)"), std::string::npos);
    EXPECT_EQ(read_list(kPanelDos).cursor_row, -1) << "the DOS panel keeps no cursor line";
}

TEST_F(EnterOnAFile, TheDiskIsTheOneDriveFileMakesOfThatName) {
    run_panel(kPanelDos, to_line("second.dsk") + "\r");
    const OpenedDisk by_enter = opened();
    ASSERT_EQ(by_enter.rt_count, 8);

    // Back to the first volume, then the Drive menu: "--File--" and the
    // name Enter gave.
    use_image("first.dsk", 40, numbered_files(3));
    run_panel(kPanelRt, scan_key(kF3) + scan_key(kDown) + scan_key(kDown) + "\r" + by_enter.image_name + "\r");
    EXPECT_TRUE(opened() == by_enter);
    EXPECT_EQ(opened().lines, by_enter.lines);
    EXPECT_EQ(opened().summary_row, by_enter.summary_row);
}

TEST_F(EnterOnAFile, AMountedLogicalDiskIsGivenUp) {
    VolumeItem dsk;
    dsk.name = "INNER";
    dsk.extension = "DSK";
    dsk.data = build_rt_volume(20, 1, numbered_files(2));
    std::vector<VolumeItem> outer = numbered_files(3);
    outer.push_back(dsk);
    use_image("outer.dsk", 100, outer);
    run_and_read(kPanelRt, scan_key(kDown) + scan_key(kDown) + scan_key(kDown) + "\r");
    ASSERT_NE(work_disk.base_block, 0);

    EXPECT_EQ(run_panel(kPanelDos, to_line("second.dsk") + "\r"), kLeaveForOtherPanel);
    EXPECT_EQ(work_disk.base_block, 0);
    EXPECT_EQ(rt_logical_disk_name(), "");
    EXPECT_EQ(work_disk.volume_blocks, 60);
    EXPECT_EQ(rt_count, 8);
}

TEST_F(EnterOnAFile, AnyOtherFileChangesNothing) {
    const platform::FileHandle handle = work_disk.image_handle;
    const std::vector<std::string> rt_lines = rt_panel.line_text;
    for (const char* name : {"a.txt", "zeros.dsk", "short.dsk"}) {
        SCOPED_TRACE(name);
        const int beeps = platform::headless_beep_count();
        const std::string keys = to_line(name);
        // The loop goes on: the look ends it with F10.
        const ListView view = run_and_read(kPanelDos, keys + "\r");
        EXPECT_EQ(view.cursor_row, static_cast<int>(keys.size() / scan_key(kDown).size()));
        EXPECT_EQ(platform::headless_beep_count(), beeps);
        EXPECT_EQ(work_disk.image_name, "first.dsk");
        EXPECT_EQ(work_disk.image_handle, handle);
        EXPECT_EQ(rt_count, 4);
        EXPECT_EQ(rt_panel.line_text, rt_lines);
        EXPECT_EQ(rt_is_selected(1), 1);
    }
}

}  // namespace
