// Shared ground for the DOS panel's tests: a fresh temporary directory
// mapped as drive D: and made current, a fresh headless screen, empty
// panels, and helpers that make files with a chosen size, date and
// attributes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/headless_screen.h"
#include "tests/support/mapped_drive.h"
#include "tests/support/scratch_dir.h"

struct DosDate {
    int year;
    int month;
    int day;
};

uint16_t dos_date_word(const DosDate& date);

class DosPanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path(const std::string& name) const { return scratch_.path / name; }

    // A file of `size` bytes last written at noon of `date`.
    void make_file(const std::string& name, std::size_t size, const DosDate& date = {1990, 3, 15},
                   bool read_only = false) const;
    // A directory with the last-write date of `date`.
    void make_dir(const std::string& name, const DosDate& date = {1995, 6, 1}) const;
    // Makes the directory (relative to the scratch root) current on D:.
    void enter(const std::string& relative) const;

    ScratchDir scratch_;
    MappedDrive drive_;
};
