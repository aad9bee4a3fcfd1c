/*
 * Gives a test a freshly reset headless screen and reads it back. open_headless_screen has to run
 * first; screen_bytes then dumps the raw cells, and screen_picture renders a region as UTF-8.
 */
#include "tests/support/headless_screen.h"

#include "platform/cp866.h"
#include "platform/headless.h"
#include "uikit/clock.h"
#include "uikit/screen.h"

void open_headless_screen(int mode)
{
    platform::headless_open(mode);
    colour_scheme = kColourScheme;
    video = VideoState{};
    // The video state is reset before video_init runs, so nothing left by an earlier test reaches
    // it.
    video_init();
    key_wait = KeyWait{};
    clock_invalidate();
}

std::string screen_bytes()
{
    std::string out;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            out += static_cast<char>(platform::headless_char(column, row));
            out += static_cast<char>(platform::headless_attr(column, row));
        }
    }
    return out;
}

std::string scan_key(uint8_t code)
{
    return std::string(1, '\0') + static_cast<char>(code);
}

std::string screen_picture(int left, int top, int right, int bottom)
{
    std::string out;
    for (int row = top; row <= bottom; ++row) {
        std::string bytes;
        for (int column = left; column <= right; ++column)
            bytes += static_cast<char>(platform::headless_char(column - 1, row - 1));
        if (row > top)
            out += '\n';
        out += platform::cp866_to_utf8(bytes);
    }
    return out;
}
