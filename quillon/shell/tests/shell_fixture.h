// Shared ground for the file manager's key-loop tests: a temporary
// directory mapped as drive D: and made current, a fresh headless screen
// with both panel frames, RT-11 image files written from a short
// description, and a way to run a panel loop over a row of keys and look
// at the screen while it waits for the next key.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "quillon/shell/tools/demo_volume.h"
#include "tests/support/headless_screen.h"
#include "tests/support/mapped_drive.h"
#include "tests/support/scratch_dir.h"

inline constexpr uint8_t kF1 = 0x3B;
inline constexpr uint8_t kF3 = 0x3D;
inline constexpr uint8_t kF4 = 0x3E;
inline constexpr uint8_t kF5 = 0x3F;
inline constexpr uint8_t kF6 = 0x40;
inline constexpr uint8_t kF7 = 0x41;
inline constexpr uint8_t kF8 = 0x42;
inline constexpr uint8_t kF10 = 0x44;
inline constexpr uint8_t kUp = 0x48;
inline constexpr uint8_t kDown = 0x50;
inline constexpr uint8_t kHome = 0x47;
inline constexpr uint8_t kEnd = 0x4F;
inline constexpr uint8_t kPgUp = 0x49;
inline constexpr uint8_t kPgDn = 0x51;
inline constexpr uint8_t kIns = 0x52;
inline constexpr uint8_t kLeft = 0x4B;
inline constexpr uint8_t kRight = 0x4D;

// What a list area shows while its loop waits for a key.
struct ListView {
    std::vector<std::string> rows;  // the 17 rows, code page 866 bytes
    int cursor_row = -1;            // the row drawn on cyan, -1 for none, -2 for several
    std::vector<int> row_attrs;     // attribute of each row's first cell
};

ListView read_list(int panel);

// `count` one-block files F00.DAT, F01.DAT, ... with dates.
std::vector<VolumeItem> numbered_files(int count);

// A dialog a panel command brings up: when a screen shows `text` while the
// loop is not waiting, that screen is kept and `keys` answer it (once).
struct DialogAnswer {
    std::string text;
    std::string keys;
    std::string screen;  // empty while the dialog has not come up
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path(const std::string& name) const { return scratch_.path / name; }
    void make_file(const std::string& name, std::size_t size) const;

    // Writes an RT-11 image of `blocks` blocks holding the items and makes
    // it the work disk, then loads the RT panel (rt_count).
    void use_image(const std::string& name, uint16_t blocks, const std::vector<VolumeItem>& items);
    // The same with a volume's bytes.
    void use_volume(const std::string& name, const std::vector<uint8_t>& volume);
    // Reads the DOS listing of the current directory (dos_count).
    void load_dos();

    // Pushes the keys, runs the panel's loop, and when the loop has taken
    // them all and waits again, calls `look` (if any), then ends the loop
    // with F10.  Returns the loop's result.
    int run_panel(int panel, const std::string& keys, const std::function<void()>& look = {},
                  DialogAnswer* dialog = nullptr);
    // The same, keeping what the list area showed at that moment.
    ListView run_and_read(int panel, const std::string& keys);

    ScratchDir scratch_;
    MappedDrive drive_;
    int dos_count = -1;
    int rt_count = -1;
};
