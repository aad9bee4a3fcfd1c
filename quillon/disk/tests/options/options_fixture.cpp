/*
 * Puts each options test on fresh ground and gives the tests their shared helpers. SetUp maps the
 * temporary folder as drive D:, opens a headless screen, resets the BIOS data area and puts the
 * option globals, the work disk and the RT panel back to their start values, then points the
 * options location into that folder; TearDown removes the idle hook, closes any image and diskette
 * and clears the location. options_bytes builds an options file by hand for comparisons, and
 * DialogScript hooks the headless idle loop to answer on-screen dialogs one step at a time.
 */
#include "quillon/disk/tests/options/options_fixture.h"

#include <cstdlib>

#include "platform/bios_data.h"
#include "platform/diskette.h"
#include "platform/headless.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/options_file.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"

void OptionsTest::SetUp()
{
    // The temporary folder is drive D: and current, so that image names
    // fit the 30-character input line.
    ASSERT_EQ(drive_.map(dir.path), 0);
    open_headless_screen();
    platform::bda_reset();
    work_disk = WorkDisk{};
    drive_params[0] = kDefaultDriveA;
    drive_params[1] = kDefaultDriveB;
    bios_type = kBiosExternal;
    computer_type = kComputerXT;
    saved_media_state = 0;
    error_code = kErrNone;
    rt_panel.mask = "*.*";
    rt_panel.sort_mode = 0;
    // Only the program folder is made; the configuration folder exists only once a test creates
    // it, so the configuration file is absent at the start.
    std::filesystem::create_directory(dir.path / "program");
    // Both paths point into the temporary folder, so no test reads or writes an options file
    // outside it.
    options_location.program_file = program_file().string();
    options_location.config_file = config_file().string();
}

void OptionsTest::TearDown()
{
    platform::headless_set_idle_hook(nullptr);
    disk_close_image();
    work_disk = WorkDisk{};
    unsetenv("QUILLON_FDA");
    platform::diskette_close_all();
    options_location = OptionsLocation{};
}

std::vector<uint8_t> options_bytes(std::vector<uint16_t> words, const std::string& name)
{
    std::vector<uint8_t> bytes;
    // Each word goes out low byte first: 0xF274 becomes 74 F2.
    for (uint16_t word : words) {
        bytes.push_back(static_cast<uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<uint8_t>(word >> 8));
    }
    // The name follows the words with no terminator.
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

std::vector<uint8_t> default_options_bytes()
{
    return options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 10, 0, 0, 0}, "C:\\RTFILE.LOG");
}

DialogScript::DialogScript(std::vector<DialogStep> steps) : steps_(std::move(steps))
{
    // The hook holds this, which is why copying is deleted and the destructor removes the hook.
    platform::headless_set_idle_hook([this] { idle(); });
}

DialogScript::~DialogScript()
{
    platform::headless_set_idle_hook(nullptr);
}

// Called on each idle turn; only the current step is checked, and it fires once its text appears
// anywhere on the screen.
void DialogScript::idle()
{
    if (done_ >= steps_.size())
        return;
    const std::string now = platform::headless_screen_text();
    const DialogStep& step = steps_[done_];
    if (now.find(step.text) == std::string::npos)
        return;
    // The screen is kept before the action runs and the keys are typed, so it shows the dialog as
    // it first came up.
    screens_.push_back(now);
    ++done_;
    if (step.action)
        step.action();
    platform::headless_push_keys(step.keys);
}

std::string screen_text(int row, int left, int right)
{
    std::string text;
    for (int column = left; column <= right; ++column)
        text.push_back(static_cast<char>(platform::headless_char(column - 1, row - 1)));
    return text;
}

void expect_work_disk_geometry(const DriveParams& params)
{
    EXPECT_EQ(work_disk.tracks, params.tracks);
    EXPECT_EQ(work_disk.heads, params.heads);
    EXPECT_EQ(work_disk.sectors, params.sectors);
    EXPECT_EQ(work_disk.layout, params.layout);
    const int blocks = params.tracks * params.heads * params.sectors;
    EXPECT_EQ(work_disk.disk_blocks, blocks);
    EXPECT_EQ(work_disk.volume_blocks, blocks);
    EXPECT_EQ(work_disk.base_block, 0);
}
