// Shared ground for the tests of the RT panel's selection, page, RT-INFO
// window and logical disks: a fresh headless screen in the colour scheme,
// a fresh work disk, panel, selection and mount stack, and a scratch
// folder for the volume images.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "quillon/rt11/tests/volume_builder.h"
#include "tests/support/scratch_dir.h"

class RtPanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path image() const { return dir.path / "volume.dsk"; }

    // Writes the volume to the image, makes it the work disk and builds the
    // panel's lines.  The line count, or -1 (error_code -100 when the image
    // could not even be opened).
    int load(const TestVolume& volume);

    // The image file's bytes as they are now.
    std::vector<uint8_t> image_bytes() const;

    ScratchDir dir;
};

// Index of the panel line whose display name is `name`, or -1.
int line_of(const std::string& name);

// Rows `top` to `bottom` (1-based) of columns `left` to `right` as UTF-8,
// joined by '\n'.
std::string screen_text(int left, int top, int right, int bottom);
uint8_t attr_at(int column, int row);

// Answers the next dialog with `keys` once it waits for them, keeping the
// screen as it stood then (UTF-8, 25 rows joined by '\n') in `seen`.
void answer_dialog(const std::string& keys, std::string& seen);

// Shows RT-INFO for `count` lines, answering with `keys`; the window's
// rectangle (columns 2 to 38, rows 7 to 18) as it stood while it waited.
std::string info_window(int count, const std::string& keys = "\r");

// The bytes of block `block` of a volume image (zeros beyond its end).
std::vector<uint8_t> block_of(const std::vector<uint8_t>& image, uint32_t block);

// A block-sized run of `byte`, as a file's first block.
std::vector<uint8_t> block_filled(uint8_t byte);
