// Viewport geometry and the output placed relative to it.
#include "uikit/viewport.h"

#include "platform/video.h"
#include "uikit/cells.h"
#include "uikit/video_state.h"

void set_viewport(int left, int top, int right, int bottom) {
    bool valid = left >= 1 && left <= kColumns && right >= 1 && right <= kColumns &&
                 top >= 1 && top <= kRows && bottom >= 1 && bottom <= kRows &&
                 right >= left && bottom >= top;
    if (!valid) {
        return;
    }
    // Stored 0-based: (11, 5, 20, 8) becomes left 10, right 19, top 4, bottom 7.
    video.view_left = left - 1;
    video.view_right = right - 1;
    video.view_top = top - 1;
    video.view_bottom = bottom - 1;
    // The BIOS call, whatever the mode (video_ok only guards video memory).
    platform::cursor_set(video.view_left, video.view_top);
}

int viewport_width() {
    // The bounds are inclusive, hence the + 1: 19 - 10 + 1 = 10.
    return video.view_right - video.view_left + 1;
}

int viewport_height() {
    return video.view_bottom - video.view_top + 1;
}

void clear_viewport() {
    // A line count of 0 makes the BIOS scroll blank the whole rectangle. Unlike scroll_viewport,
    // this does not check video_ok.
    platform::scroll_up(video.view_left, video.view_top, video.view_right,
                        video.view_bottom, 0, kClearAttr);
}

void scroll_viewport(int inset, int direction, int fill_attr, int lines) {
    if (!video.video_ok || (direction != 1 && direction != 2)) {
        return;
    }
    int left = video.view_left;
    int top = video.view_top;
    int right = video.view_right;
    int bottom = video.view_bottom;
    // An inset keeps a one-cell frame out of the scroll. A viewport 2 wide with left 10 and right
    // 11 becomes left 11 and right 10, so nothing scrolls.
    if (inset == 1) {
        ++left;
        ++top;
        --right;
        --bottom;
        if (right < left || bottom < top) {
            return;  // a viewport two cells wide or high has no interior
        }
    }
    if (lines == 0) {
        // Turning 0 into 1 keeps a scroll from becoming a clear.
        lines = 1;
    }
    auto attr = static_cast<uint8_t>(fill_attr);
    if (direction == 1) {
        platform::scroll_up(left, top, right, bottom, lines, attr);
    } else {
        platform::scroll_down(left, top, right, bottom, lines, attr);
    }
}

void view_put_char(int x, int y, uint8_t ch, int attr) {
    // Only the upper bounds are checked. x = 1 is the viewport's first column because view_left is
    // 0-based.
    if (x > viewport_width() || y > viewport_height()) {
        return;
    }
    put_cell(video.view_left + x, video.view_top + y, ch, attr);
}

void view_goto(int x, int y) {
    if (x > viewport_width() || y > viewport_height()) {
        return;
    }
    // The kit's cursor_set adds its own video_ok and screen-bounds checks, which set_viewport's
    // platform call does not have.
    cursor_set(video.view_left + x, video.view_top + y);
}
