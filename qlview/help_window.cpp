// Drawing the help window and its parts.
#include "qlview/help_window.h"

#include "uikit/colour_scheme.h"
#include "uikit/text.h"
#include "uikit/viewport.h"

namespace {

// Builds the help window on the uikit window, text and viewport calls. help_window_open sets the
// geometry and colours from the kHelpWindow constants, opens the window and puts the key hint on
// its bottom frame. The other functions then draw into that viewport by window-relative column and
// row, with text rows offset by kHelpFirstTextRow and the scroll bar in the right frame's column.
// The attribute functions read colour_scheme on every call, so a switch to mono made before
// opening is picked up.
constexpr char kTitle[] = " RT QUICK HELP ";
// " PgUp PgDn End Home ↓ ↑ - Scroll help, ESC - exit "
constexpr char kKeyHint[] = " PgUp PgDn End Home \x19 \x18 - Scroll help, ESC - exit ";

// Scrolling the window's interior (inset 1) is scrolling the text rows.
constexpr int kInterior = 1;

}  // namespace

uint8_t help_frame_attr() {
    return make_attr(colour_scheme.white, colour_scheme.help_bg);
}

uint8_t help_title_attr() {
    return make_attr(colour_scheme.black, colour_scheme.white);
}

uint8_t help_text_attr() {
    return make_attr(colour_scheme.dialog_fg, colour_scheme.help_bg);
}

uint8_t help_track_attr() {
    return make_attr(colour_scheme.yellow, colour_scheme.help_bg);
}

uint8_t help_arrow_attr() {
    return make_attr(colour_scheme.blue, colour_scheme.help_bg);
}

uint8_t help_blank_attr() {
    return make_attr(colour_scheme.black, colour_scheme.help_bg);
}

int help_window_open(Window& window) {
    window.x = kHelpWindowX;
    window.y = kHelpWindowY;
    window.width = kHelpWindowWidth;
    window.height = kHelpWindowHeight;
    window.shadow = 1;
    window.frame_style = 2;
    window.fill_attr = help_frame_attr();
    window.frame_attr = help_frame_attr();
    window.title_attr = help_title_attr();
    // On failure nothing is drawn and -1 goes back; qlview_program then closes the window so that
    // whatever window_open saved is put back.
    if (window_open(window, kTitle) != 0) {
        return -1;
    }
    // Column -1 centres the hint, the same value help_line_place gives centred lines. Row
    // kHelpWindowHeight (18) is the bottom frame row, since the frame is row 1.
    ui_text(-1, kHelpWindowHeight, kKeyHint, help_title_attr());
    return 0;
}

void help_draw_scroll_bar() {
    // The track fills rows 3 .. 16 first and the two arrows then overwrite its end cells; the
    // thumb is left to help_move_thumb.
    for (int row = kHelpBarTop; row <= kHelpBarBottom; ++row) {
        view_put_char(kHelpBarColumn, row, kHelpTrackChar, help_track_attr());
    }
    view_put_char(kHelpBarColumn, kHelpBarTop, kHelpUpArrow, help_arrow_attr());
    view_put_char(kHelpBarColumn, kHelpBarBottom, kHelpDownArrow, help_arrow_attr());
}

int help_thumb_row(int count, int top) {
    // With 16 lines or fewer there is nothing to scroll, and count - 16 would be zero or negative
    // as a divisor.
    if (count <= kHelpTextRows) {
        return kHelpThumbFirst;
    }
    const int span = kHelpThumbLast - kHelpThumbFirst;  // 11
    // Integer division truncates. 40 lines, top 16: 16 * 11 / 24 = 7, so row 11; top 24 gives 264
    // / 24 = 11, so row 15. 199 lines, top 1: 11 / 183 = 0, so row 4, which the check below bumps
    // to 5.
    int row = top * span / (count - kHelpTextRows) + kHelpThumbFirst;
    // Row 4 means "at the very top": once the text has moved by a line,
    // the thumb leaves it even when the division still gives 4.
    if (top > 0 && row == kHelpThumbFirst) {
        row = kHelpThumbFirst + 1;
    }
    return row;
}

// The old cell is redrawn as track before the thumb goes in, so when both rows are equal the thumb
// is what remains.
void help_move_thumb(int old_row, int new_row) {
    view_put_char(kHelpBarColumn, old_row, kHelpTrackChar, help_track_attr());
    view_put_char(kHelpBarColumn, new_row, kHelpThumbChar, help_arrow_attr());
}

// An empty place covers lines outside the text and lines that hold only a directive, such as ESC
// C.
void help_draw_line(const HelpText& text, int i, int r) {
    const HelpLinePlace place = help_line_place(help_line(text, i));
    if (place.text.empty()) {
        return;
    }
    ui_text(place.column, r + kHelpFirstTextRow, place.text, help_text_attr());
}

void help_clear_text() {
    // Scrolling the interior by all 16 rows leaves every text row blank in help_blank_attr.
    scroll_viewport(kInterior, 1, help_blank_attr(), kHelpTextRows);
}

void help_scroll_text(int direction) {
    // Only one row is scrolled, and it comes in blank; the caller draws the new line into it with
    // help_draw_line.
    scroll_viewport(kInterior, direction, help_blank_attr(), 1);
}
