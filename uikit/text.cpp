// Escape-aware text output.  Both the measure and the drawing walk the
// string the same way: an escape pair is consumed together with the
// character after it, and a pair cut short by the end of the string draws
// and counts nothing (the walk never steps past the end).
#include "uikit/text.h"

#include <cstddef>
#include <cstdint>

#include "uikit/cells.h"
#include "uikit/video_state.h"
#include "uikit/viewport.h"

std::string_view until_nul(std::string_view text) {
    std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

int ui_text_length(std::string_view text) {
    text = until_nul(text);
    int n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == kEsc) {
            if (i + 2 < text.size()) {
                ++n;
            }
            i += 3;
        } else {
            ++n;
            ++i;
        }
    }
    return n;
}

void ui_text(int x, int y, std::string_view text, int attr) {
    text = until_nul(text);
    int n = ui_text_length(text);
    if (!video.video_ok) {
        return;
    }
    int width = viewport_width();
    if (x == -1) {
        x = 2 + (width - 1 - n) / 2;
    } else if (x + n - 1 > width) {
        return;
    }
    if (y > viewport_height()) {
        return;
    }
    int column = video.view_left + x;  // 1-based absolute
    int row = video.view_top + y;
    auto current = static_cast<uint8_t>(attr);
    uint8_t saved = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == kEsc) {
            if (i + 2 >= text.size()) {
                break;
            }
            auto code = static_cast<uint8_t>(text[i + 1]);
            if (code == '*') {
                current = saved;
            } else {
                saved = current;
                current = static_cast<uint8_t>((current & 0xF0) | code);
            }
            i += 2;
        }
        put_cell(column, row, static_cast<uint8_t>(text[i]), current);
        ++column;
        ++i;
    }
}
