/*
 * Reads and paints the 80×25 headless screen for the kit's tests. picture and attr_map take an
 * inclusive 1-based rectangle and shift it onto the screen's 0-based cells. picture turns each
 * row's code page 866 bytes into UTF-8, so box-drawing frames can be written literally in
 * expectations. when_waiting hangs a one-shot check on the headless idle hook and queues the
 * answer keys after it.
 */
#include "kit_fixture.h"

#include <memory>

#include "platform/cp866.h"

std::string picture(int left, int top, int right, int bottom) {
    std::string out;
    for (int row = top; row <= bottom; ++row) {
        std::string bytes;
        for (int column = left; column <= right; ++column) {
            bytes += static_cast<char>(char_at(column, row));
        }
        if (row > top) {
            out += '\n';
        }
        // Each row is converted on its own, so the '\n' joins never pass through the code page
        // conversion.
        out += platform::cp866_to_utf8(bytes);
    }
    return out;
}

std::string attr_map(int left, int top, int right, int bottom,
                     const std::map<uint8_t, char>& legend) {
    std::string out;
    for (int row = top; row <= bottom; ++row) {
        if (row > top) {
            out += '\n';
        }
        for (int column = left; column <= right; ++column) {
            auto found = legend.find(attr_at(column, row));
            out += found == legend.end() ? '?' : found->second;
        }
    }
    return out;
}

void fill_pattern() {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // Column 1 gets 'A' and column 27 gets 'A' again, so a cell that has moved shows up as
            // a wrong letter.
            put_cell(column, row, static_cast<uint8_t>('A' + (column - 1) % 26), 0x1E);
        }
    }
}

void fill_screen(uint8_t ch, uint8_t attr) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            put_cell(column, row, ch, attr);
        }
    }
}

uint8_t char_at(int column, int row) {
    return platform::headless_char(column - 1, row - 1);
}

uint8_t attr_at(int column, int row) {
    return platform::headless_attr(column - 1, row - 1);
}

std::string scan(uint8_t code) {
    return std::string(1, '\0') + static_cast<char>(code);
}

void when_waiting(std::function<void()> check, std::string answer) {
    // The hook holds copies of what it captures and outlives this call, so the once-only flag is
    // kept in shared storage.
    auto done = std::make_shared<bool>(false);
    platform::headless_set_idle_hook([=] {
        if (!*done) {
            *done = true;
            check();
            platform::headless_push_keys(answer);
        }
    });
}

void KitTest::reset_kit(int mode) { open_headless_screen(mode); }
