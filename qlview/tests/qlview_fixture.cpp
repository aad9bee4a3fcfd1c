/*
 * Builds help-file bytes and loads them into an indexed HelpText. Each file is a lead-in 'x'
 * followed by NUL-terminated lines. Three readers look at the headless screen: single 1-based
 * cells, spans of a row converted from CP866 to UTF-8, and help-window text rows with trailing
 * blanks stripped. The fixture gives each test a fresh headless screen and a randomly named
 * temporary directory. TearDown clears the idle and break hooks and removes that directory.
 */
#include "qlview_fixture.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/headless.h"
#include "uikit/screen.h"

std::string numbered_help(int lines) {
    std::string bytes = "x";
    for (int i = 0; i < lines; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "line %03d", i);
        bytes += line;
        bytes += '\0';
    }
    return bytes;
}

std::string help_of(std::initializer_list<std::string> lines) {
    std::string bytes = "x";
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\0';
    }
    return bytes;
}

void make_text(HelpText& text, const std::string& bytes) {
    // The buffer has kHelpSlackBytes to spare past the data, but only size bytes are filled.
    // help_index_lines runs only after size is set.
    text.bytes = std::make_unique<uint8_t[]>(bytes.size() + kHelpSlackBytes);
    std::copy(bytes.begin(), bytes.end(), text.bytes.get());
    text.size = bytes.size();
    help_index_lines(text);
}

uint8_t char_at(int column, int row) {
    // Turns the 1-based column and row into the 0-based cell of the headless screen.
    return platform::headless_char(column - 1, row - 1);
}

uint8_t attr_at(int column, int row) {
    return platform::headless_attr(column - 1, row - 1);
}

std::string row_text(int row, int left, int right) {
    std::string bytes;
    for (int column = left; column <= right; ++column) {
        bytes += static_cast<char>(char_at(column, row));
    }
    // Cells are raw CP866 bytes, so the frame characters are converted to compare with UTF-8
    // literals.
    return platform::cp866_to_utf8(bytes);
}

std::string text_row(int r) {
    std::string text = row_text(kFirstTextRow + r, kInteriorLeft, kInteriorRight);
    const std::size_t end = text.find_last_not_of(' ');
    // A row of blanks only yields the empty string.
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void QlviewTest::SetUp() {
    open_headless_screen();

    std::random_device random;
    dir = std::filesystem::temp_directory_path() /
          ("qlview-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir);
}

void QlviewTest::TearDown() {
    // Hooks set by a test may capture its locals, so they are cleared before the next test runs.
    platform::headless_set_idle_hook(nullptr);
    platform::set_break_handler(nullptr);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing during TearDown.
    std::filesystem::remove_all(dir, ignored);
}

void QlviewTest::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
    // ASSERT_TRUE here ends only this function on failure, reporting the file name.
    ASSERT_TRUE(out.good()) << name;
}
