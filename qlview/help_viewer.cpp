// The viewer loop.  Moving by one line scrolls the text rows and draws the
// one new line; every other move clears the rows and draws a full page.
#include "qlview/help_viewer.h"

#include "platform/keyboard.h"
#include "qlview/help_window.h"
#include "uikit/beep.h"
#include "uikit/key_wait.h"

namespace {

constexpr int kEscape = 27;
constexpr int kScrollUp = 1;
// These are the arguments to help_scroll_text. Scrolling down frees the top row, and scrolling up
// frees the bottom row.
constexpr int kScrollDown = 2;

int line_count(const HelpView& view) {
    return view.text->count;
}

// Lines first .. first + 15 on the 16 text rows.
void draw_page(const HelpView& view, int first) {
    for (int r = 0; r < kHelpTextRows; ++r) {
        help_draw_line(*view.text, first + r, r);
    }
}

void show_page(HelpView& view, int first) {
    help_clear_text();
    draw_page(view, first);
    view.top = first;
}

void go_home(HelpView& view) {
    show_page(view, 0);
}

void go_end(HelpView& view) {
    // This is reached only when can_go_down holds, so the count is above 16 and top is never
    // negative. For example, 40 lines give a top of 24.
    show_page(view, line_count(view) - kHelpTextRows);
}

bool can_go_up(const HelpView& view) {
    return view.top > 0;
}

bool can_go_down(const HelpView& view) {
    return view.top + kHelpTextRows < line_count(view);
}

// Whether the key moved the text.
bool move(HelpView& view, uint8_t scan) {
    switch (scan) {
    case platform::kScanHome:
    // Left works like Home, and Right works like End.
    case platform::kScanLeft:
        if (!can_go_up(view)) return false;
        go_home(view);
        return true;
    case platform::kScanEnd:
    case platform::kScanRight:
        if (!can_go_down(view)) return false;
        go_end(view);
        return true;
    case platform::kScanUp:
        if (!can_go_up(view)) return false;
        --view.top;
        // The rows move down and the line that is now on top is drawn in row 0. Down mirrors this
        // by drawing the line that enters row 15.
        help_scroll_text(kScrollDown);
        help_draw_line(*view.text, view.top, 0);
        return true;
    case platform::kScanDown:
        if (!can_go_down(view)) return false;
        ++view.top;
        help_scroll_text(kScrollUp);
        help_draw_line(*view.text, view.top + kHelpTextRows - 1, kHelpTextRows - 1);
        return true;
    case platform::kScanPgUp:
        if (!can_go_up(view)) return false;
        if (view.top <= kHelpTextRows) {
            go_home(view);
        } else {
            show_page(view, view.top - kHelpTextRows);
        }
        return true;
    case platform::kScanPgDn:
        if (!can_go_down(view)) return false;
        // If one more page would reach the end, the last page is shown instead. With 40 lines, a
        // top of 10 goes to 24 (because 42 ≥ 40), and a top of 0 goes to 16.
        if (view.top + 2 * kHelpTextRows >= line_count(view)) {
            go_end(view);
        } else {
            show_page(view, view.top + kHelpTextRows);
        }
        return true;
    default:
        // A key that moves nothing beeps and leaves the thumb where it is.
        ui_beep();
        return false;
    }
}

void update_thumb(HelpView& view) {
    const int row = help_thumb_row(line_count(view), view.top);
    // help_move_thumb is given the old row so it can erase the thumb there. view.thumb_row must
    // therefore always hold the row that was drawn last.
    help_move_thumb(view.thumb_row, row);
    view.thumb_row = row;
}

}  // namespace

void help_view_start(HelpView& view) {
    view.top = 0;
    help_draw_scroll_bar();
    // The scroll bar and thumb are drawn before the first page.
    update_thumb(view);
    draw_page(view, 0);
}

void help_view_scan(HelpView& view, uint8_t scan) {
    if (move(view, scan)) {
        update_thumb(view);
    }
}

void help_view_run(HelpView& view) {
    help_view_start(view);
    for (;;) {
        const int key = ui_getkey();
        if (key == kEscape) {
            return;
        }
        // A key of 0 is taken as a prefix, and read_key then supplies the scan code that move
        // handles. Any other key besides Escape beeps.
        if (key == 0) {
            help_view_scan(view, read_key());
        } else {
            ui_beep();
        }
    }
}
