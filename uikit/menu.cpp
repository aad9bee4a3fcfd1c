// The menu: a double-framed box in the dialog colours with a yellow title on
// the alert background; the selected item is black on cyan (only the item's
// own characters, hence the callers' padding).
#include "uikit/menu.h"

#include <algorithm>
#include <cstring>

#include "platform/keyboard.h"
#include "uikit/beep.h"
#include "uikit/colour_scheme.h"
#include "uikit/key_wait.h"
#include "uikit/text.h"

namespace {

constexpr int kItemX = 3;

int count_items(const char* const* items) {
    int n = 0;
    while (items != nullptr && items[n] != nullptr) {
        ++n;
    }
    return n;
}

void draw_item(const char* const* items, int i, bool selected) {
    ui_text(kItemX, i + 2, items[i], selected ? attr_selected() : attr_dialog());
}

// The selection after a scan code, or -1 for a key the menu does not take.
int move_selection(int selection, int last, uint8_t scan) {
    switch (scan) {
    case platform::kScanHome:
        return 0;
    case platform::kScanEnd:
        return last;
    case platform::kScanUp:
        return selection == 0 ? last : selection - 1;
    case platform::kScanDown:
        return selection == last ? 0 : selection + 1;
    default:
        return -1;
    }
}

}  // namespace

void ui_menu(int row, int column, std::string_view title, const char* const* items,
             MenuCallback callback) {
    const int n = count_items(items);
    if (n == 0) {
        return;
    }
    title = until_nul(title);
    std::size_t longest = title.size();
    for (int i = 0; i < n; ++i) {
        longest = std::max(longest, std::strlen(items[i]));
    }

    Window menu;
    menu.x = column;
    menu.y = row;
    menu.width = static_cast<int>(longest) + 4;
    menu.height = n + 2;
    menu.shadow = 1;
    menu.frame_style = 2;
    menu.fill_attr = attr_dialog();
    menu.frame_attr = attr_dialog();
    menu.title_attr = attr_menu_title();
    window_open(menu, title);

    for (int i = 0; i < n; ++i) {
        draw_item(items, i, i == 0);
    }
    int selection = 0;
    for (;;) {
        int key = ui_getkey();
        if (key == 13) {
            if (callback == nullptr || callback(menu, selection) != 1) {
                break;
            }
            continue;
        }
        if (key == 27) {
            break;
        }
        if (key != 0) {
            ui_beep();
            continue;
        }
        draw_item(items, selection, false);
        int next = move_selection(selection, n - 1, read_key());
        if (next < 0) {
            ui_beep();
        } else {
            selection = next;
        }
        draw_item(items, selection, true);
    }
    window_close(menu);
}
