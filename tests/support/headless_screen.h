// A fresh headless screen for a test, and ways to type on it and read it.
#pragma once

#include <cstdint>
#include <string>

// Opens the headless screen in a text mode (3: 80x25, colour) and puts the
// colour scheme, the video state, the key wait and the clock back at their
// start values.
void open_headless_screen(int mode = 3);

// The key bytes of an extended key: 0, then the scan code.
std::string scan_key(uint8_t code);

// The whole 80x25 screen, row by row: each cell's character byte, then its
// attribute byte.
std::string screen_bytes();

// Rows `top` to `bottom` (1-based) of columns `left` to `right` as UTF-8,
// joined by '\n'.
std::string screen_picture(int left, int top, int right, int bottom);
