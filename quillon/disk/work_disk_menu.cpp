// The work disk menu and the RT panel load with its Retry/Abort loop.
#include "quillon/disk/work_disk_menu.h"

#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "quillon/disk/drive_options_menu.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/error_text.h"
#include "rt11/image_blocks.h"
#include "quillon/disk/options_file.h"
#include "quillon/disk/partition_menu.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

const char* const kWorkDiskItems[kWorkDiskItemCount] = {"---A:---", "---B:---", "--File--", "-SetOpt-"};

namespace {

enum Item { kItemDriveA, kItemDriveB, kItemFile, kItemSetOptions };

constexpr int kMenuColumn = 14;
constexpr int kMenuWidth = 12;
constexpr int kMenuHeight = 6;
constexpr int kItemX = 3;
constexpr int kNameInputColumn = 3;
constexpr int kNameInputRow = 15;
constexpr int kNameFieldWidth = 30;

// Row 25: the key bar's row, blanked in attribute 0 before the prompt.
constexpr int kPromptRow = 25;
constexpr int kPromptColumn = 20;
constexpr int kKeyRowColumns = 79;
// Row 23 of the RT panel: its summary line, columns 2 to 38.
constexpr int kSummaryRow = 23;
constexpr int kSummaryLeft = 2;
constexpr int kSummaryWidth = 37;
constexpr int kSummaryColumn = 3;

// What the menu may have to give back on ESC.
struct NotedDisk {
    uint16_t kind;
    uint16_t base_block;
    uint16_t disk_blocks;
    uint16_t volume_blocks;
};

struct DriveMenu {
    Window window;
    int selection = 0;
};

void draw_items(const DriveMenu& menu)
{
    window_activate(menu.window);
    for (int i = 0; i < kWorkDiskItemCount; ++i)
        ui_text(kItemX, i + 2, kWorkDiskItems[i], i == menu.selection ? attr_selected() : attr_dialog());
}

int open_menu(DriveMenu& menu)
{
    menu.window.x = kMenuColumn;
    menu.window.y = -1;
    menu.window.width = kMenuWidth;
    menu.window.height = kMenuHeight;
    menu.window.shadow = 1;
    menu.window.frame_style = 1;
    menu.window.fill_attr = attr_dialog();
    menu.window.frame_attr = attr_dialog();
    menu.window.title_attr = make_attr(colour_scheme.black, colour_scheme.white);
    if (window_open(menu.window, "Drive") != 0)
        return -1;
    draw_items(menu);
    return 0;
}

// Up, Down, Home and End; false for any other extended key.
bool move_selection(DriveMenu& menu, uint8_t scan)
{
    const int last = kWorkDiskItemCount - 1;
    switch (scan) {
    case platform::kScanUp:
        menu.selection = menu.selection == 0 ? last : menu.selection - 1;
        return true;
    case platform::kScanDown:
        menu.selection = menu.selection == last ? 0 : menu.selection + 1;
        return true;
    case platform::kScanHome:
        menu.selection = 0;
        return true;
    case platform::kScanEnd:
        menu.selection = last;
        return true;
    default:
        return false;
    }
}

void choose_drive(uint16_t drive)
{
    // The image file, if one was the work disk, is not used again.
    disk_close_image();
    work_disk.kind = drive;
    disk_use_drive(drive);
}

// The name is asked for until the file opens (true) or the user gives up
// (false, with kind left at 2 and the old disk's sizes kept): ESC in the
// input line, Abort in the error box, or ESC in the partition menu, which
// also gives the name in use before back.
bool choose_image()
{
    work_disk.kind = kDiskImage;
    const std::string before = work_disk.image_name;
    for (;;) {
        if (ui_input_scrolling(kNameInputColumn, kNameInputRow, "Enter file name", kNameFieldWidth,
                               static_cast<int>(kImageNameMax), work_disk.image_name) == 0)
            return false;
        std::string problem;
        switch (work_disk_choose_image(work_disk.image_name, problem)) {
        case ImageChoice::opened:
            return true;
        case ImageChoice::cancelled:
            work_disk.image_name = before;
            return false;
        case ImageChoice::failed:
            break;
        }
        if (ui_retry(-1, -1, problem) != 0)
            return false;
    }
}

// ESC: the work disk in use when the menu opened comes back.  When that
// was an image file and "Restore options" or "Set default" has meanwhile
// put a floppy's block counts in its place, the image's own size is
// measured again, so that its blocks are not cut at 1600 (or a mounted
// logical disk's fence not lifted onto the wrong size); the logical disk
// itself is given up with the counts.
void give_back(const NotedDisk& noted)
{
    work_disk.kind = noted.kind;
    if (noted.kind != kDiskImage || !work_disk.image_device.read)
        return;
    if (work_disk.base_block == noted.base_block && work_disk.disk_blocks == noted.disk_blocks &&
        work_disk.volume_blocks == noted.volume_blocks)
        return;
    // Any other container is its device's size, which never changes.
    ImageGeometry geometry{static_cast<uint16_t>(work_disk.image_device.blocks), false};
    if (disk_image_is_flat() && image_measure(work_disk.image_handle, geometry) != 0)
        geometry = {noted.disk_blocks, work_disk.image_footer};
    work_disk.base_block = 0;
    work_disk.image_footer = geometry.footer;
    work_disk.disk_blocks = geometry.blocks;
    work_disk.volume_blocks = geometry.blocks;
}

void write_prompt()
{
    for (int column = 1; column <= kKeyRowColumns; ++column)
        put_cell(column, kPromptRow, ' ', 0);
    put_text_raw(kPromptColumn - 1, kPromptRow - 1, kWorkDiskPrompt,
                 make_attr(colour_scheme.yellow, colour_scheme.black));
}

void blank_summary()
{
    put_text_raw(kSummaryLeft - 1, kSummaryRow - 1, std::string(kSummaryWidth, ' '),
                 make_attr(colour_scheme.black, colour_scheme.panel_bg));
}

}  // namespace

void work_disk_menu()
{
    const NotedDisk noted = {work_disk.kind, work_disk.base_block, work_disk.disk_blocks, work_disk.volume_blocks};
    DriveMenu menu;
    if (open_menu(menu) != 0)
        return;
    for (;;) {
        const int key = ui_getkey();
        if (key == 0) {
            if (!move_selection(menu, read_key()))
                ui_beep();
            draw_items(menu);
            continue;
        }
        if (key == 27) {
            give_back(noted);
            break;
        }
        if (key != 13) {
            ui_beep();
            continue;
        }
        if (menu.selection == kItemDriveA || menu.selection == kItemDriveB) {
            choose_drive(menu.selection == kItemDriveA ? kDiskDriveA : kDiskDriveB);
            break;
        }
        if (menu.selection == kItemFile) {
            if (choose_image())
                break;
        } else {
            work_disk.kind = kDiskDriveA;
            options_window();
        }
        draw_items(menu);
    }
    window_close(menu.window);
}

ImageChoice work_disk_choose_image(const std::string& name, std::string& problem)
{
    OpenedImage opened;
    RtError error;
    if (disk_open_container(name, opened, error) != 0) {
        problem = error.code == kRtErrBadImage ? container_error_box_text(name, opened.container, error) : kCantOpenImage;
        return ImageChoice::failed;
    }
    return work_disk_take_image(name, std::move(opened));
}

ImageChoice work_disk_take_image(const std::string& name, OpenedImage opened)
{
    uint32_t partition = 0;
    if (opened.container.kind == RtContainerKind::partitioned) {
        partition = work_disk.image_partition;
        if (partition_menu(opened.container.partitions, partition) != 0)
            return ImageChoice::cancelled;
    }
    disk_use_image(std::move(opened), partition);
    work_disk.image_name = name;
    work_disk.kind = kDiskImage;
    // A logical disk mounted on the previous work disk ends here.
    work_disk.base_block = 0;
    return ImageChoice::opened;
}

void choose_work_disk(int16_t& result, int ask)
{
    if (ask != 0) {
        write_prompt();
        work_disk_menu();
    }
    disk_reset();
    for (;;) {
        result = static_cast<int16_t>(rt_build_lines());
        if (result != -1)
            break;
        // Retry repeats only the load; the drive was reset once for
        // this refresh.
        if (ui_retry(-1, -1, error_text()) != 0) {
            blank_summary();
            return;
        }
    }
    blank_summary();
    put_text_raw(kSummaryColumn - 1, kSummaryRow - 1, rt_panel.summary,
                 make_attr(colour_scheme.yellow, colour_scheme.panel_bg));
}
