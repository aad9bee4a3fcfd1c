// The shared panel menu.
#include "quillon/dospanel/panel_menu.h"

#include <string>

#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "uikit/dialogs.h"

namespace {

// The item order gives on_item's case numbers, 0 to 4; the nullptr ends the list.
constexpr const char* const kItems[] = {
    "    Unsorted    ", "  Sort by Name  ", "  Sort by Size  ",
    "  Sort by Time  ", " File filter... ", nullptr,
};
constexpr int kMaskItem = 4;
constexpr int kMaskLength = 15;
constexpr const char* kAllFiles = "*.*";

constexpr int kMenuRow = 3;
constexpr int kRtMenuColumn = 5;
constexpr int kDosMenuColumn = 55;

// What the menu's callback learns while the menu is up.  The callback is
// a plain function, so its state lives here for the one menu shown.
struct MenuChoice {
    int chosen = kRtSortNone;
    bool mask_edited = false;
    std::string edit_buffer;
};
// panel_menu reseeds it before each menu, so nothing carries over from the last one.
MenuChoice choice;

int on_item(Window& menu, int item)
{
    switch (item) {
    case 0:
        choice.chosen = kRtSortNone;
        break;
    case 1:
        choice.chosen = kRtSortName;
        break;
    case 2:
        choice.chosen = kRtSortSize;
        break;
    case 3:
        choice.chosen = kRtSortTime;
        break;
    case kMaskItem:
        // When ui_input gives 0, the mask becomes "*.*" rather than keeping what was typed.
        if (ui_input(-1, -1, "File mask", kMaskLength, choice.edit_buffer) == 0)
            choice.edit_buffer = kAllFiles;
        window_activate(menu);
        choice.mask_edited = true;
        break;
    default:
        break;
    }
    return 0;  // one choice closes the menu
}

}  // namespace

int panel_menu(int panel)
{
    const bool rt = panel == kPanelRt;
    int& sort_mode = rt ? rt_panel.sort_mode : dos_panel.sort_mode;
    std::string& mask = rt ? rt_panel.mask : dos_panel.mask;

    // chosen starts at the current mode, so ESC in the menu changes nothing and returns 0. The
    // buffer is cut to the 15 characters the input box takes.
    choice = MenuChoice{sort_mode, false, mask.substr(0, kMaskLength)};
    ui_menu(kMenuRow, rt ? kRtMenuColumn : kDosMenuColumn, rt ? "RT panel" : "DOS panel", kItems,
            on_item);

    // A mask edit returns 1 even when the mask typed equals the old one, and leaves the sort mode
    // untouched.
    if (choice.mask_edited) {
        mask = choice.edit_buffer;
        return 1;
    }
    const int before = sort_mode;
    sort_mode = choice.chosen;
    // Choosing the mode already in force, such as Sort by Name while sorted by name, returns 0,
    // and the caller does not reload.
    return sort_mode != before ? 1 : 0;
}
