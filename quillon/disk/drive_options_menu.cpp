// The options window and the menu that changes the drive options.
#include "quillon/disk/drive_options_menu.h"

#include <cstdio>
#include <string>

#include "quillon/disk/drive_params.h"
#include "quillon/disk/media_state.h"
#include "quillon/disk/options_file.h"
#include "quillon/disk/work_disk.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

// The menu's texts, in the order of Item below. The item number the menu hands to
// options_menu_action is used as an Item, so a line added or moved here needs the same change in
// the enum. The trailing null ends the list.
const char* const kOptionsMenuItems[kOptionsItemCount + 1] = {
    "Drive...               ",
    "Tracks...              ",
    "Heads...               ",
    "Sectors per track...   ",
    "Format...              ",
    "BIOS type...           ",
    "Controller type...     ",
    "Disk image file name...",
    "Disk image container...",
    "Save options           ",
    "Restore options        ",
    "Set default            ",
    "Exit from menu [ESC]   ",
    nullptr,
};

namespace {

// Each value is the position of its text in kOptionsMenuItems. kItemExit, 12, is the first number
// options_menu_action refuses, and that refusal ends the menu.
enum Item {
    kItemDrive,
    kItemTracks,
    kItemHeads,
    kItemSectors,
    kItemFormat,
    kItemBiosType,
    kItemControllerType,
    kItemImageName,
    kItemContainer,
    kItemSave,
    kItemRestore,
    kItemDefault,
    kItemExit,
};

constexpr int kWindowRow = 19;
constexpr int kWindowWidth = 66;
constexpr int kWindowHeight = 6;
constexpr int kMenuRow = 4;
// The file-name field sits at row 13 and is 30 columns wide. The name it edits may be up to
// kImageNameMax characters.
constexpr int kNameInputRow = 13;
constexpr int kNameFieldWidth = 30;

// The options window while it is open (the menu's callback redraws it).
Window* open_window = nullptr;

uint8_t attr_window() { return make_attr(colour_scheme.white, colour_scheme.panel_bg); }
uint8_t attr_title() { return make_attr(colour_scheme.yellow, colour_scheme.panel_bg); }
uint8_t attr_line() { return make_attr(colour_scheme.light_grey, colour_scheme.panel_bg); }
uint8_t attr_current() { return make_attr(colour_scheme.yellow, colour_scheme.panel_bg); }

// Edits drive B's parameters when the work disk is drive B; any other kind edits drive A's.
DriveParams& current_params()
{
    return drive_params[work_disk.kind == kDiskDriveB ? 1 : 0];
}

// The toggles: a value other than the first choice always goes to it, so
// a geometry read from the file (77 tracks, say) comes back to the menu's.
int16_t toggle(int16_t value, int16_t first, int16_t second)
{
    return value == first ? second : first;
}

// Applies one item. The geometry and layout items change only the stored parameters of the current
// drive, not the work disk's working geometry.
void perform(int item)
{
    DriveParams& params = current_params();
    switch (item) {
    case kItemDrive:
        // Drive B goes to A, and so does any kind other than A, so this item also brings the work
        // disk back to drive A.
        work_disk.kind = work_disk.kind == kDiskDriveA ? kDiskDriveB : kDiskDriveA;
        break;
    case kItemTracks:
        params.tracks = toggle(params.tracks, 80, 40);
        break;
    case kItemHeads:
        params.heads = toggle(params.heads, 2, 1);
        break;
    case kItemSectors:
        params.sectors = toggle(params.sectors, 10, 9);
        break;
    case kItemFormat:
        // Any layout other than sequential becomes sequential.
        params.layout = params.layout == kLayoutSequential ? kLayoutInterleaved : kLayoutSequential;
        break;
    case kItemBiosType:
        bios_type = bios_type == kBiosExternal ? kBiosInternal : kBiosExternal;
        // The service now selected starts from a known state.
        disk_reset();
        break;
    case kItemControllerType:
        computer_type = computer_type == kComputerXT ? kComputerAT : kComputerXT;
        media_state_apply();
        disk_reset();
        break;
    case kItemImageName:
        // The name is edited in place in work_disk.image_name.
        ui_input_scrolling(-1, kNameInputRow, "Enter file name", kNameFieldWidth, static_cast<int>(kImageNameMax),
                           work_disk.image_name);
        break;
    case kItemContainer:
        work_disk.container_choice = next_container_choice(work_disk.container_choice);
        break;
    case kItemSave:
        save_options();
        break;
    case kItemRestore:
        restore_options();
        break;
    case kItemDefault:
        default_options();
        break;
    // kItemExit and unknown numbers change nothing; options_menu_action never passes them here.
    default:
        break;
    }
}

}  // namespace

std::string drive_params_line(int drive)
{
    // Any drive number other than 1 reads drive A's parameters.
    const DriveParams& p = drive_params[drive == 1 ? 1 : 0];
    char line[96];
    // For the defaults this gives "A: Tracks: 80, Head(s): 2, Sectors: 10, Format: MY/MZ";
    // snprintf cuts the text at the buffer's size.
    std::snprintf(line, sizeof line, "%c: Tracks: %d, Head(s): %d, Sectors: %02d, Format: %5s",
                  drive == 1 ? 'B' : 'A', p.tracks, p.heads, p.sectors,
                  p.layout == kLayoutInterleaved ? "DY/DZ" : "MY/MZ");
    return line;
}

// The round runs Auto (nullopt), flat, rx01, rx02, imd, then Auto again. A partitioned choice also
// goes to Auto, so the menu never selects it.
std::optional<RtContainerKind> next_container_choice(std::optional<RtContainerKind> choice)
{
    if (!choice)
        return RtContainerKind::flat;
    switch (*choice) {
    case RtContainerKind::flat:
        return RtContainerKind::rx01;
    case RtContainerKind::rx01:
        return RtContainerKind::rx02;
    case RtContainerKind::rx02:
        return RtContainerKind::imd;
    case RtContainerKind::imd:
    case RtContainerKind::partitioned:
        break;
    }
    return std::nullopt;
}

std::string container_choice_line()
{
    const char* shown = "Auto";
    if (work_disk.container_choice) {
        switch (*work_disk.container_choice) {
        case RtContainerKind::flat:
            shown = "Flat";
            break;
        case RtContainerKind::rx01:
            shown = "RX01";
            break;
        case RtContainerKind::rx02:
            shown = "RX02";
            break;
        case RtContainerKind::imd:
            shown = "ImageDisk";
            break;
        // A partitioned choice has no text of its own and shows as "Auto".
        case RtContainerKind::partitioned:
            break;
        }
    }
    return std::string("Disk image container: ") + shown;
}

std::string diskette_settings_line()
{
    char line[96];
    std::snprintf(line, sizeof line, "BIOS interrupt: %s, Computer type IBM-PC-%s",
                  bios_type == kBiosInternal ? "INTERNAL" : "EXTERNAL",
                  computer_type == kComputerAT ? "AT" : "XT");
    return line;
}

void show_drive_params(int current_drive)
{
    // Without an open window nothing is drawn, so the callback draws nothing outside
    // options_window.
    if (open_window == nullptr)
        return;
    window_activate(*open_window);
    // Clears the rows inside the frame before the four lines are written again.
    scroll_viewport(1, 1, attr_window(), kWindowHeight - 2);
    for (int drive = 0; drive < 2; ++drive)
        ui_text(-1, 2 + drive, drive_params_line(drive), drive == current_drive ? attr_current() : attr_line());
    ui_text(-1, 4, diskette_settings_line(), attr_line());
    ui_text(-1, 5, container_choice_line(), attr_line());
}

int options_menu_action(Window& menu, int item)
{
    // Returning 0 ends ui_menu. This happens for kItemExit and for any negative or larger number.
    if (item < 0 || item >= kItemExit)
        return 0;
    perform(item);
    show_drive_params(work_disk.kind);
    // Drawing made the options window active, so the menu is made active again before it goes on.
    window_activate(menu);
    return 1;
}

void options_window()
{
    Window window;
    window.x = -1;
    window.y = kWindowRow;
    window.width = kWindowWidth;
    window.height = kWindowHeight;
    window.frame_style = 2;
    window.fill_attr = attr_window();
    window.frame_attr = attr_window();
    window.title_attr = attr_title();
    // A nonzero result means the window did not open, so there is nothing to close.
    if (window_open(window, " Current drive parameters ") != 0)
        return;
    // open_window points at this local window while the menu runs. The previous pointer is
    // restored before the window is closed and goes out of scope.
    Window* const outer = open_window;
    open_window = &window;
    show_drive_params(work_disk.kind);
    ui_menu(kMenuRow, -1, " RT-11 disk options ", kOptionsMenuItems, options_menu_action);
    open_window = outer;
    window_close(window);
}
