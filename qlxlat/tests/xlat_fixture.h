// A scratch directory of small files and a headless run of the recoder
// that answers its closing window and keeps what the screen showed then.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "qlxlat/xlat_run.h"

class XlatFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // The names in the scratch directory.
    std::set<std::string> names() const;
    // Bar cells drawn (full blocks on the file window's bar row), as the
    // screen was when the closing window waited.
    int bar_cells() const;
    // Character and attribute of a 0-based cell of a screen copy.
    static uint8_t char_at(const std::vector<uint8_t>& cells, int column, int row);
    static uint8_t attr_at(const std::vector<uint8_t>& cells, int column, int row);

    // Runs the program on the headless screen; the closing window (or the
    // usage window) is answered with Enter.
    int run_words(const std::vector<std::string>& words);

    std::filesystem::path dir;
    xlat::XlatRun run;
    // The screen (text, and the cells as in video memory) when the last
    // window waited, and at the second ESC test of the conversion.
    std::string screen_at_wait;
    std::string screen_at_poll;
    std::vector<uint8_t> cells_at_wait;
    std::vector<uint8_t> cells_at_poll;
    int waits = 0;
};
