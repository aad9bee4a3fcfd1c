/*
 * Shows the Volume menu and, once it has closed, runs the chosen item's command and returns that
 * command's result. The callback only stores the item's index in a file-local variable. The switch
 * runs after ui_menu returns, so no command runs while the menu is still open.
 */
#include "quillon/rt11/rt_volume_menu.h"

#include "quillon/rt11/rt_protect.h"
#include "quillon/rt11/rt_rename.h"
#include "quillon/rt11/rt_volume_check.h"
#include "quillon/rt11/rt_volume_squeeze.h"
#include "uikit/dialogs.h"

const char* const kRtVolumeItems[kRtVolumeItemCount + 1] = {
    "  Rename...  ", "   Protect   ", "  Unprotect  ", "   Squeeze   ", "    Check    ", nullptr,
};

namespace {

// The order matches kRtVolumeItems, so the index the menu passes maps straight onto an enumerator.
enum Item { kItemRename, kItemProtect, kItemUnprotect, kItemSqueeze, kItemCheck };

constexpr int kMenuRow = 3;
constexpr int kMenuColumn = 5;
constexpr int kNoItem = -1;

// The menu's callback is a plain function: the item chosen waits here
// until the menu is closed.
int chosen = kNoItem;

int on_item(Window&, int item)
{
    chosen = item;
    return 0;  // one choice closes the menu
}

}  // namespace

int rt_volume_menu(int current, int count)
{
    // Reset before each showing: if no item is chosen, a stale choice from an earlier showing
    // would otherwise run again.
    chosen = kNoItem;
    ui_menu(kMenuRow, kMenuColumn, "Volume", kRtVolumeItems, on_item);
    switch (chosen) {
    case kItemRename:
        return rt_rename_cursor_file(current, count);
    case kItemProtect:
        return rt_protect_files(current, count, 1);
    case kItemUnprotect:
        return rt_protect_files(current, count, 0);
    case kItemSqueeze:
        return rt_squeeze_volume_command();
    case kItemCheck:
        return rt_check_volume_command();
    default:
        return 0;
    }
}
