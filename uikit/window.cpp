// Windows: composed in a memory image and copied to the screen in one pass,
// so opening one does not flicker.
#include "uikit/window.h"

#include <new>
#include <span>

#include "uikit/cells.h"
#include "uikit/text.h"
#include "uikit/video_state.h"
#include "uikit/viewport.h"

namespace {

// ┌─┐│└┘ and ╔═╗║╚╝
constexpr FrameSet kBlankFrame = {' ', ' ', ' ', ' ', ' ', ' '};
// Code page 437 box characters, in the order shown in the comment above.
constexpr FrameSet kSingleFrame = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr FrameSet kDoubleFrame = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};

// The rectangle saved and restored: one column and row more with a shadow.
Rect covered_rect(const Window& window) {
    Rect r = window_rect(window);
    if (window.shadow == 1) {
        ++r.right;
        ++r.bottom;
    }
    return r;
}

void put_image_cell(std::span<uint8_t> image, int width, int column0, int row0,
                    uint8_t ch, uint8_t attr) {
    // The image is row-major with two bytes per cell and width cells per row: in a 12-wide image,
    // column 3 of row 1 starts at (1 * 12 + 3) * 2 = 30.
    std::size_t at = static_cast<std::size_t>(row0 * width + column0) * 2;
    image[at] = ch;
    image[at + 1] = attr;
}

void set_image_char(std::span<uint8_t> image, int width, int column0, int row0,
                    uint8_t ch) {
    // Only the character byte changes, so the corners keep the frame attribute written before
    // them.
    image[static_cast<std::size_t>(row0 * width + column0) * 2] = ch;
}

// Fill, frame and title of a width x height window.
void compose(std::span<uint8_t> image, const Window& w, std::string_view title) {
    const auto fill = static_cast<uint8_t>(w.fill_attr);
    const auto frame = static_cast<uint8_t>(w.frame_attr);
    const FrameSet set = frame_set(w.frame_style);
    // The order matters: fill, then the top and bottom rows, then the side columns, then the
    // corners, each pass overwriting the last on the edges.
    for (int row = 0; row < w.height; ++row) {
        for (int column = 0; column < w.width; ++column) {
            put_image_cell(image, w.width, column, row, ' ', fill);
        }
    }
    for (int column = 0; column < w.width; ++column) {
        put_image_cell(image, w.width, column, 0, set.horizontal, frame);
        put_image_cell(image, w.width, column, w.height - 1, set.horizontal, frame);
    }
    for (int row = 0; row < w.height; ++row) {
        put_image_cell(image, w.width, 0, row, set.vertical, frame);
        put_image_cell(image, w.width, w.width - 1, row, set.vertical, frame);
    }
    set_image_char(image, w.width, 0, 0, set.top_left);
    set_image_char(image, w.width, w.width - 1, 0, set.top_right);
    set_image_char(image, w.width, 0, w.height - 1, set.bottom_left);
    set_image_char(image, w.width, w.width - 1, w.height - 1, set.bottom_right);

    // Titles carry no escapes; one that does not leave a frame cell free on
    // each side is left out altogether.
    title = until_nul(title);
    auto length = static_cast<int>(title.size());
    if (length < w.width - 2) {
        // With width 10 and a title of 7: 7 < 8, so start = (10 - 7) / 2 = 1 and the corner at
        // offset 0 stays.
        int start = (w.width - length) / 2;
        for (int i = 0; i < length; ++i) {
            put_image_cell(image, w.width, start + i, 0, static_cast<uint8_t>(title[i]),
                           static_cast<uint8_t>(w.title_attr));
        }
    }
}

// The shadow keeps the characters below and right of the window and turns
// their attributes to plain grey on black.
void draw_shadow(const Rect& r) {
    // The bottom row runs from one column right of the left edge to the column past the right
    // edge. The right column starts one row below the top and stops at the bottom, so the corner
    // cell is done only once. attr & 7 turns 0x1E into 0x06.
    for (int column = r.left + 1; column <= r.right + 1; ++column) {
        Cell cell = get_cell(column, r.bottom + 1);
        put_cell(column, r.bottom + 1, cell.ch, cell.attr & 7);
    }
    for (int row = r.top + 1; row <= r.bottom; ++row) {
        Cell cell = get_cell(r.right + 1, row);
        put_cell(r.right + 1, row, cell.ch, cell.attr & 7);
    }
}

}  // namespace

FrameSet frame_set(int style) {
    if (style == 0) {
        return kBlankFrame;
    }
    // Every style other than 0 and 1 gets the double frame.
    return style == 1 ? kSingleFrame : kDoubleFrame;
}

Rect window_rect(const Window& window) {
    // -1 centres the window: (80 - 38) / 2 + 1 = 22. Any other x is taken as the 1-based column.
    int left = window.x == -1 ? (kColumns - window.width) / 2 + 1 : window.x;
    int top = window.y == -1 ? (kRows - window.height) / 2 + 1 : window.y;
    return Rect{left, top, left + window.width - 1, top + window.height - 1};
}

int window_open(Window& window, std::string_view title) {
    // The check comes before any allocation, so saved_background stays empty.
    if (window.width < 1 || window.height < 1) {
        return -1;
    }
    const Rect r = window_rect(window);
    const Rect covered = covered_rect(window);

    const std::size_t saved_bytes =
        rect_bytes(covered.left, covered.top, covered.right, covered.bottom);
    std::unique_ptr<uint8_t[]> saved(new (std::nothrow) uint8_t[saved_bytes + 2]());
    // nothrow new gives null on failure; the window is then left unopened, with nothing saved.
    if (!saved) {
        return -1;
    }
    // The covered rectangle, shadow included, is saved before anything is drawn, so close can undo
    // the shadow too.
    save_rect(covered.left, covered.top, covered.right, covered.bottom,
              std::span<uint8_t>(saved.get(), saved_bytes));
    window.saved_background = std::move(saved);
    window.saved_bytes = saved_bytes;

    const std::size_t image_bytes = rect_bytes(r.left, r.top, r.right, r.bottom);
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[image_bytes + 2]());
    if (!image) {
        return -1;  // the saved copy stays: window_close gives it back
    }
    std::span<uint8_t> cells(image.get(), image_bytes);
    compose(cells, window, title);
    // The composed window reaches the screen in a single restore_rect.
    restore_rect(r.left, r.top, r.right, r.bottom, cells);
    image.reset();

    if (window.shadow == 1 && video.video_ok) {
        // The shadow works on the cells as they are on the screen and keeps their characters.
        draw_shadow(r);
    }
    // The whole window, frame included, becomes the viewport, which also moves the cursor to its
    // top-left corner.
    set_viewport(r.left, r.top, r.right, r.bottom);
    window.is_open = 1;
    return 0;
}

void window_close(Window& window) {
    // No saved copy means the window was never opened, was refused, or is already closed, so there
    // is nothing to restore.
    if (!window.saved_background) {
        return;
    }
    // The rectangle is worked out again from x, y, width, height and shadow. These must still be
    // what window_open used, since saved_bytes was sized from them.
    const Rect covered = covered_rect(window);
    restore_rect(covered.left, covered.top, covered.right, covered.bottom,
                 std::span<const uint8_t>(window.saved_background.get(),
                                          window.saved_bytes));
    window.is_open = 0;
    // Freeing the copy is what makes a repeated close change nothing.
    window.saved_background.reset();
    window.saved_bytes = 0;
}

void window_activate(const Window& window) {
    // Only the viewport changes; nothing is redrawn, and is_open is not checked.
    Rect r = window_rect(window);
    set_viewport(r.left, r.top, r.right, r.bottom);
}
