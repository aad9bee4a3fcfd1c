// Shared ground for the kit's tests: a fresh headless screen in a known
// state, and text pictures of screen rectangles (characters, and
// attributes through a legend) to compare layouts at a glance.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"
#include "tests/support/headless_screen.h"

// Rows of the 1-based rectangle as UTF-8 text, joined by '\n'.
std::string picture(int left, int top, int right, int bottom);

// Rows of the rectangle with each attribute replaced by its legend
// character ('?' for an attribute the legend lacks), joined by '\n'.
std::string attr_map(int left, int top, int right, int bottom,
                     const std::map<uint8_t, char>& legend);

// Fills the whole screen with a recognisable pattern: letters A..Z by
// column in attribute 0x1E.
void fill_pattern();

// Every cell of the screen `ch` in `attr`.
void fill_screen(uint8_t ch, uint8_t attr);

// Cell (1-based) of the screen.
uint8_t char_at(int column, int row);
uint8_t attr_at(int column, int row);

// The key bytes of an extended key, for scripts.
std::string scan(uint8_t code);

// Runs `check` the first time the dialog waits with no key queued, then
// types `answer`.
void when_waiting(std::function<void()> check, std::string answer);

class KitTest : public ::testing::Test {
protected:
    void SetUp() override { reset_kit(3); }
    // A fresh headless screen in `mode`, the colour scheme, the whole
    // screen as viewport, no hooks, a clock that draws at its next update.
    static void reset_kit(int mode);
};
