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

// The field's cells from position `from` to its end, equal to the buffer
// and blank past the text.
void draw_field(int x, int y, int max_length, const std::string& buffer, int from) {
    const uint8_t attr = attr_input_field();
    for (int i = from; i <= max_length; ++i) {
        auto at = static_cast<std::size_t>(i);
        uint8_t ch = at < buffer.size() ? static_cast<uint8_t>(buffer[at]) : ' ';
        view_put_char(x + i, y, ch, attr);
    }
}

bool printable(int key) {
    return key >= 0x20 && key <= 0x7E;
}

}  // namespace

int ui_edit_line(int x, int y, int max_length, std::string& buffer) {
    const int m = std::max(max_length, 0);
    if (buffer.size() > static_cast<std::size_t>(m)) {
        buffer.resize(static_cast<std::size_t>(m));
    }
    draw_field(x, y, m, std::string(), 0);
    ui_text(x, y, buffer, attr_input_field());
    int length = static_cast<int>(buffer.size());
    int c = length;
    bool edited = false;

    cursor_shape_set(video.saved_cursor_shape);
    for (;;) {
        view_goto(x + c, y);
        int key = ui_getkey();
        if (key == 13) {
            cursor_shape_set(kCursorHidden);
            return length;
        }
        if (key == 27) {
            buffer.clear();
            draw_field(x, y, m, buffer, 0);
            cursor_shape_set(kCursorHidden);
            return 0;
        }
        if (key == 8) {
            if (c > 0) {
                buffer.erase(static_cast<std::size_t>(c - 1), 1);
                --c;
                --length;
                draw_field(x, y, m, buffer, c);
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
                    draw_field(x, y, m, buffer, c);
                }
                break;
            default:
                ui_beep();
                break;
            }
            continue;
        }
        if (!edited) {
            // The first character key replaces the text offered.
            buffer.clear();
            length = 0;
            c = 0;
            draw_field(x, y, m, buffer, 0);
            edited = true;
        }
        if (!printable(key) || length >= m) {
            ui_beep();
            continue;
        }
        buffer.insert(static_cast<std::size_t>(c), 1, static_cast<char>(key));
        draw_field(x, y, m, buffer, c);
        ++c;
        ++length;
    }
}

int ui_input(int column, int row, std::string_view title, int max_length,
             std::string& buffer) {
    title = until_nul(title);
    Window box;
    box.x = column;
    box.y = row;
    box.width = std::max(static_cast<int>(title.size()), max_length) + 5;
    box.height = 3;
    box.shadow = 1;
    box.frame_style = 1;
    box.fill_attr = attr_input_frame();
    box.frame_attr = attr_input_frame();
    box.title_attr = attr_input_title();
    window_open(box, title);
    int result = ui_edit_line(3, 2, max_length, buffer);
    window_close(box);
    return result;
}
