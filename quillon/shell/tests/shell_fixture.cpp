/*
 * Shared harness for the shell's panel tests. ShellTest maps a drive to a scratch directory,
 * resets the global panel, selection, disk and error state, draws both frames, and can put an
 * RT-11 volume on an image or list the DOS side. run_panel drives a panel's real key loop from
 * queued keys, using the viewport to tell the loop's own wait from a dialog's. run_and_read
 * snapshots the list area at the loop's first wait. read_list decodes a list area from the
 * headless screen and finds its cursor by colour.
 */
#include "shell_fixture.h"

#include <fstream>

#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/shell/dos_panel_keys.h"
#include "quillon/shell/panel_frame.h"
#include "quillon/shell/rt_panel_keys.h"
#include "quillon/shell/rt_panel_load.h"
#include "uikit/screen.h"

ListView read_list(int panel) {
    const ListArea area = panel == kPanelRt ? kRtListArea : kDosListArea;
    ListView view;
    for (int row = area.top; row <= area.bottom; ++row) {
        std::string bytes;
        for (int column = area.left; column <= area.right; ++column) {
            bytes += static_cast<char>(platform::headless_char(column - 1, row - 1));
        }
        view.rows.push_back(bytes);
        // Each row's colour is taken from its first cell only.
        const int attr = platform::headless_attr(area.left - 1, row - 1);
        view.row_attrs.push_back(attr);
        // Cyan background: the cursor line, selected or not.
        if (((attr >> 4) & 7) == 3 || attr == 0x09) {
            // The first highlighted row sets cursor_row. A second sets -2, so tests can tell
            // several highlighted rows from exactly one.
            view.cursor_row = view.cursor_row == -1 ? row - area.top : -2;
        }
    }
    return view;
}

std::vector<VolumeItem> numbered_files(int count) {
    std::vector<VolumeItem> items;
    for (int i = 0; i < count; ++i) {
        VolumeItem item;
        // Pads to two digits, so 7 gives F07 and 12 gives F12. Each file is 512 bytes of its
        // index; months cycle 1–12 and days 1–28, so every date is valid.
        item.name = "F" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        item.extension = "DAT";
        item.data.assign(512, static_cast<uint8_t>(i));
        item.year = 1990;
        item.month = 1 + i % 12;
        item.day = 1 + i % 28;
        items.push_back(item);
    }
    return items;
}

void ShellTest::SetUp() {
    // A failed mapping stops SetUp before the screen opens or any state is reset.
    ASSERT_EQ(drive_.map(scratch_.path), 0);
    open_headless_screen();

    // Panels, selection, logical disks, image and error code are globals that outlive a test, so
    // each test resets them here.
    dos_panel = DosPanel{};
    rt_panel = RtPanel{};
    rt_clear_selection();
    rt_logical_disks = RtLogicalDisks{};
    disk_close_image();
    work_disk = WorkDisk{};
    error_code = kErrNone;

    draw_rt_frame();
    draw_dos_frame();
}

void ShellTest::TearDown() {
    platform::headless_set_idle_hook(nullptr);
    // Closes the panel windows and releases the image, so the next test's disk_open_image starts
    // with none open.
    window_close(dos_panel_window);
    window_close(rt_panel_window);
    disk_close_image();
    work_disk = WorkDisk{};
    rt_logical_disks = RtLogicalDisks{};
}

void ShellTest::make_file(const std::string& name, std::size_t size) const {
    std::ofstream out(path(name), std::ios::binary);
    out << std::string(size, 'x');
    ASSERT_TRUE(out.good()) << name;
}

void ShellTest::use_image(const std::string& name, uint16_t blocks,
                          const std::vector<VolumeItem>& items) {
    const std::vector<uint8_t> volume = build_rt_volume(blocks, 1, items);
    // An empty volume means the items do not fit in `blocks`.
    ASSERT_FALSE(volume.empty()) << "the items do not fit";
    use_volume(name, volume);
}

void ShellTest::use_volume(const std::string& name, const std::vector<uint8_t>& volume) {
    ASSERT_EQ(write_file_bytes(path(name).string(), volume), 0);
    ASSERT_EQ(disk_open_image(path(name).string()), 0);
    // The work disk must name the image before the RT panel loads from it.
    work_disk.kind = kDiskImage;
    work_disk.image_name = name;
    load_rt_panel(rt_count, 0);
    // A negative rt_count after loading marks failure, and error_code says which.
    ASSERT_GE(rt_count, 0) << "error " << error_code;
}

void ShellTest::load_dos() {
    dos_reload(dos_count);
}

int ShellTest::run_panel(int panel, const std::string& keys, const std::function<void()>& look,
                         DialogAnswer* dialog) {
    // The loop waits for its next key with its list area as the viewport;
    // a command's dialogs and its keyboard looks during long work wait
    // with their own window as the viewport.
    const ListArea area = panel == kPanelRt ? kRtListArea : kDosListArea;
    bool looked = false;
    platform::headless_set_idle_hook([&] {
        // The video viewport counts from 0 while ListArea counts from 1, hence the -1s.
        const bool in_loop = video.view_left == area.left - 1 && video.view_top == area.top - 1 &&
                             video.view_right == area.right - 1 && video.view_bottom == area.bottom - 1;
        // Outside the loop, a dialog is answered once. Its keys are pushed only when its text is
        // on screen; until then the hook just returns.
        if (!in_loop && dialog != nullptr && dialog->screen.empty()) {
            const std::string screen = platform::headless_screen_text();
            if (screen.find(dialog->text) != std::string::npos) {
                dialog->screen = screen;
                platform::headless_push_keys(dialog->keys);
            }
            return;
        }
        // The first in-loop wait comes only after the pushed keys are used up. look runs there
        // once, and F10 then ends the loop.
        if (looked || !in_loop) {
            return;
        }
        looked = true;
        if (look) {
            look();
        }
        platform::headless_push_scan(kF10);
    });
    platform::headless_push_keys(keys);
    const int result = panel == kPanelRt ? run_rt_panel(rt_count, dos_count)
                                         : run_dos_panel(dos_count, rt_count);
    platform::headless_set_idle_hook(nullptr);
    return result;
}

ListView ShellTest::run_and_read(int panel, const std::string& keys) {
    ListView view;
    // The view is taken after the commands in `keys` have run and before F10 leaves the panel. The
    // loop must return 0.
    EXPECT_EQ(run_panel(panel, keys, [&] { view = read_list(panel); }), 0);
    return view;
}
