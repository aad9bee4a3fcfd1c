// The input dialog and the line editor.
#include "uikit/input_line.h"

#include <algorithm>
#include <cstdint>

#include "platform/keyboard.h"
#include "uikit/beep.h"
#include "uikit/colour_scheme.h"
#include "uikit/key_wait.h"
#include "uikit/text.h"
#include "uikit/video_state.h"
#include "uikit/viewport.h"
#include "uikit/window.h"

namespace {

// The field on the screen: `width` characters of the text and one more
// cell, for the cursor after the last of them.  `first` is the index of
// the character in the field's first cell; it stays 0 while the text fits.
struct Field {
    int x;
    int y;
    int width;
    int first = 0;
};

// The field's cells from cell `from` to its end, equal to the text from
// `first` on and blank past its end.
void draw_field(const Field& field, const std::string& buffer, int from) {
    const uint8_t attr = attr_input_field();
    for (int i = std::max(from, 0); i <= field.width; ++i) {
        auto at = static_cast<std::size_t>(field.first + i);
        uint8_t ch = at < buffer.size() ? static_cast<uint8_t>(buffer[at]) : ' ';
        view_put_char(field.x + i, field.y, ch, attr);
    }
}

// Moves the text sideways as little as keeps the cursor (text position c)
// inside the field, and no further right than fills the field with as much
// of the text as it holds.  True when the text moved: every cell changes.
bool keep_cursor_in_field(Field& field, int c, int length) {
    int first = field.first;
    first = std::min(first, c);
    first = std::max(first, c - field.width);
    first = std::min(first, std::max(0, length - field.width));
    const bool moved = first != field.first;
    field.first = first;
    return moved;
}

// After a change to the text from position `changed` on: the field shows
// it again, all of it when the text had to move.
void show_change(Field& field, const std::string& buffer, int c, int changed) {
    if (keep_cursor_in_field(field, c, static_cast<int>(buffer.size()))) {
        draw_field(field, buffer, 0);
    } else {
        draw_field(field, buffer, changed - field.first);
    }
}

bool printable(int key) {
    return key >= 0x20 && key <= 0x7E;
}

}  // namespace

int ui_edit_scrolling(int x, int y, int width, int max_length, std::string& buffer) {
    const int m = std::max(max_length, 0);
    if (buffer.size() > static_cast<std::size_t>(m)) {
        buffer.resize(static_cast<std::size_t>(m));
    }
    Field field{x, y, std::max(width, 0)};
    int length = static_cast<int>(buffer.size());
    int c = length;
    keep_cursor_in_field(field, c, length);
    draw_field(field, std::string(), 0);
    ui_text(x, y, buffer.substr(static_cast<std::size_t>(field.first), static_cast<std::size_t>(field.width) + 1),
            attr_input_field());
    bool edited = false;

    cursor_shape_set(video.saved_cursor_shape);
    for (;;) {
        view_goto(x + c - field.first, y);
        int key = ui_getkey();
        if (key == 13) {
            cursor_shape_set(kCursorHidden);
            return length;
        }
        if (key == 27) {
            buffer.clear();
            field.first = 0;
            draw_field(field, buffer, 0);
            cursor_shape_set(kCursorHidden);
            return 0;
        }
        if (key == 8) {
            if (c > 0) {
                buffer.erase(static_cast<std::size_t>(c - 1), 1);
                --c;
                --length;
                show_change(field, buffer, c, c);
            }
            continue;
        }
        if (key == 0) {
            edited = true;
            switch (read_key()) {
            case platform::kScanHome:
                c = 0;
                break;
            case platform::kScanEnd:
                c = length;
                break;
            case platform::kScanLeft:
                c = c > 0 ? c - 1 : c;
                break;
            case platform::kScanRight:
                c = c < length ? c + 1 : c;
                break;
            case platform::kScanDel:
                if (c < length) {
                    buffer.erase(static_cast<std::size_t>(c), 1);
                    --length;
                }
                break;
            default:
                ui_beep();
                break;
            }
            // A cursor move may scroll the text; a Del redraws from the
            // cursor on.
            show_change(field, buffer, c, c);
            continue;
        }
        if (!edited) {
            // The first character key replaces the text offered.
            buffer.clear();
            length = 0;
            c = 0;
            field.first = 0;
            draw_field(field, buffer, 0);
            edited = true;
        }
        if (!printable(key) || length >= m) {
            ui_beep();
            continue;
        }
        buffer.insert(static_cast<std::size_t>(c), 1, static_cast<char>(key));
        ++c;
        ++length;
        show_change(field, buffer, c, c - 1);
    }
}

int ui_edit_line(int x, int y, int max_length, std::string& buffer) {
    return ui_edit_scrolling(x, y, max_length, max_length, buffer);
}

int ui_input_scrolling(int column, int row, std::string_view title, int width, int max_length,
                       std::string& buffer) {
    title = until_nul(title);
    Window box;
    box.x = column;
    box.y = row;
    box.width = std::max(static_cast<int>(title.size()), width) + 5;
    box.height = 3;
    box.shadow = 1;
    box.frame_style = 1;
    box.fill_attr = attr_input_frame();
    box.frame_attr = attr_input_frame();
    box.title_attr = attr_input_title();
    window_open(box, title);
    int result = ui_edit_scrolling(3, 2, width, max_length, buffer);
    window_close(box);
    return result;
}

int ui_input(int column, int row, std::string_view title, int max_length,
             std::string& buffer) {
    return ui_input_scrolling(column, row, title, max_length, max_length, buffer);
}
