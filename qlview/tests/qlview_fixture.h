// Shared ground for the viewer's tests: a fresh headless screen, a scratch
// directory for help files, help files of N numbered lines, and readers of
// the help window's text rows and scroll bar.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "qlview/help_text.h"
#include "tests/support/headless_screen.h"

// Help file of `lines` lines "line 000", "line 001", ... after a lead-in
// byte 'x'.
std::string numbered_help(int lines);

// The bytes of a help file made of these lines (each gets its NUL), after
// a lead-in byte 'x'.
std::string help_of(std::initializer_list<std::string> lines);

// A HelpText holding `bytes`, indexed.
void make_text(HelpText& text, const std::string& bytes);

// 1-based screen cells.
uint8_t char_at(int column, int row);
uint8_t attr_at(int column, int row);
// Screen columns left .. right of a row as UTF-8.
std::string row_text(int row, int left = 1, int right = 80);
// Text row r (0 .. 15) of the help window, its interior without trailing
// blanks.
std::string text_row(int r);

// Absolute place of the help window's parts.
inline constexpr int kBarColumn = 74;      // window column 70
inline constexpr int kWindowTop = 4;       // window row 1
inline constexpr int kFirstTextRow = 5;    // window row 2
inline constexpr int kInteriorLeft = 6;
inline constexpr int kInteriorRight = 73;

// Screen row of window row `relative`.
constexpr int screen_row(int relative) {
    return kWindowTop + relative - 1;
}

class QlviewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const;

    std::filesystem::path dir;
};
