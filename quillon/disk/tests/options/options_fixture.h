// Shared ground for the drive options and work disk menu tests: a fresh
// headless screen, the program's option globals and work disk back at
// their start values, an empty BIOS data area, and the options file placed
// in a temporary folder (beside a "program" folder, and a configuration
// folder of its own).  That folder is drive D: and the current directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "quillon/disk/drive_params.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/mapped_drive.h"
#include "tests/support/scratch_dir.h"

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path program_file() const { return dir.path / "program" / "quillon.ini"; }
    std::filesystem::path config_file() const { return dir.path / "config" / "quillon" / "quillon.ini"; }

    ScratchDir dir;
    MappedDrive drive_;
};

// The work disk carries the drive geometry `params` and all its blocks,
// with no logical disk mounted any more.
void expect_work_disk_geometry(const DriveParams& params);

// The bytes an options file holds for the values, written out by hand:
// the magic word, A:'s and B:'s words, the two settings, then the name.
std::vector<uint8_t> options_bytes(std::vector<uint16_t> words, const std::string& name);

// The options file a first start writes: the defaults and "C:\RTFILE.LOG".
std::vector<uint8_t> default_options_bytes();

// Answers the dialogs of a run as they come up.  Each step waits until its
// text is on the screen, then keeps a copy of the screen, runs its action
// and types its keys; the next step waits for its own text after that.
struct DialogStep {
    std::string text;
    std::string keys;
    std::function<void()> action;
};

class DialogScript {
public:
    explicit DialogScript(std::vector<DialogStep> steps);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Steps whose text has appeared, and the screens then.
    std::size_t done() const { return done_; }
    const std::string& screen(std::size_t step) const { return screens_.at(step); }

private:
    void idle();

    std::vector<DialogStep> steps_;
    std::vector<std::string> screens_;
    std::size_t done_ = 0;
};

// Row `row` (1-based) of the screen, columns `left` to `right`, as its
// code page 866 bytes.
std::string screen_text(int row, int left, int right);
