// Shared ground for the tests of copying, deleting and initializing: a
// scratch folder mapped as drive D: and made current (the DOS side), an
// image file beside it (the RT-11 side, the work disk), a fresh headless
// screen, and the panels empty.  Dialogs are answered by queued keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"
#include "rt11/tests/failing_device.h"
#include "tests/support/mapped_drive.h"
#include "tests/support/scratch_dir.h"

// Answers to the dialogs: Enter takes the first button (Yes, Retry, OK),
// ESC the second (No, Abort).
inline const std::string kYes = "\r";
inline const std::string kNo = "\x1b";

class WritersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the volume to the image, makes it the work disk and loads the
    // RT panel; the result of rt_build_lines.
    int load(const TestVolume& volume);
    // The RT panel's lines loaded again from the disk.
    int reload();

    std::filesystem::path image() const { return scratch_.path / "volume.dsk"; }
    std::filesystem::path dos(const std::string& name) const { return dos_ / name; }

    // The image read independently; the test fails when it is unsound.
    VolumeCheck checked() const;
    std::string listing() const { return volume_listing(checked()); }
    // The files of the volume, read independently, are exactly these, each
    // holding its bytes and then zeros to the end of its last block.
    void expect_volume_files(const std::map<std::string, std::vector<uint8_t>>& files) const;

    // A DOS file with these bytes, last written at noon of the date.
    void make_dos_file(const std::string& name, const std::vector<uint8_t>& bytes, int year = 1990,
                       int month = 3, int day = 15) const;
    std::vector<uint8_t> dos_bytes(const std::string& name) const;

    // Keys for the dialogs to come, in order.
    static void answer(const std::string& keys);
    // Answers dialogs by what they show: when the screen holds the next
    // reply's text while the program waits for a key, its keys are typed.
    // Waits with no such text on the screen (a copy looking at the
    // keyboard) get nothing.
    struct Reply {
        std::string seen;
        std::string keys;
    };
    void replies(std::vector<Reply> list);
    // How many of the replies were given.
    std::size_t replied() const { return *replied_; }
    // Watches a batch of copies: answers its question ("... file(s)
    // selected") with Yes and every " File already exist; Overwrite? "
    // with Yes, counting those, and notes which of `names` a progress box
    // showed as the target it writes ("...\NAME").
    struct BatchWatch {
        bool confirmed = false;
        int overwrite_questions = 0;
        std::set<std::string> shown;
    };
    static std::shared_ptr<BatchWatch> watch_batch(std::vector<std::string> names);
    // Writes and reads of blocks from `block` on fail from now on, as on a
    // medium that ends there.
    void fail_blocks_from(uint16_t block);
    // Every write fails from now on while reads still work, as on a medium
    // that goes bad for writing after the directory was read; the work
    // disk is not read-only for all that.
    void fail_writes();
    // The medium is sound again: nothing fails any more.
    void heal();

    std::shared_ptr<std::size_t> replied_ = std::make_shared<std::size_t>(0);
    // The plans of the failing devices put in front of the image.
    std::vector<std::shared_ptr<FailingPlan>> failing_;
    ScratchDir scratch_;
    std::filesystem::path dos_ = scratch_.path / "dos";
    MappedDrive drive_;
};

// Bytes 0, 1, 2, ... (mod 251, so no block repeats the one before).
std::vector<uint8_t> pattern(std::size_t size, uint8_t seed = 0);
