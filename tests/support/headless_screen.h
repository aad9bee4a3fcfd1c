// A fresh headless screen for a test, and ways to type on it and read it.
#pragma once

#include <cstdint>
#include <string>

// Opens the headless screen in text mode 3 (80x25, colour) and puts the
// colour scheme, the video state and the key wait back at their start
// values.
void open_headless_screen();

// The key bytes of an extended key: 0, then the scan code.
std::string scan_key(uint8_t code);

// Rows `top` to `bottom` (1-based) of columns `left` to `right` as UTF-8,
// joined by '\n'.
std::string screen_picture(int left, int top, int right, int bottom);
