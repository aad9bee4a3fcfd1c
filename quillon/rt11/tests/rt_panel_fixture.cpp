/*
 * Resets the panel's shared globals before each test and gives the helpers that load a volume,
 * read image bytes and blocks, find panel lines, read the headless screen and script dialog
 * answers. SetUp clears the screen, work disk, panel, logical disks, selection and error_code, so
 * no test sees another's state. The dialog helpers work through the headless idle hook, which
 * pushes keys once the code under test waits for input.
 */
#include "quillon/rt11/tests/rt_panel_fixture.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_info.h"
#include "quillon/rt11/rt_lines.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/rt_sort.h"
#include "tests/support/headless_screen.h"

void RtPanelTest::SetUp()
{
    open_headless_screen();

    work_disk = WorkDisk{};
    rt_panel = RtPanel{};
    rt_logical_disks = RtLogicalDisks{};
    rt_clear_selection();
    error_code = kErrNone;
}

void RtPanelTest::TearDown()
{
    // The hook is cleared before the next test because its lambdas capture references to test
    // locals, such as `seen` in answer_dialog.
    platform::headless_set_idle_hook(nullptr);
    disk_close_image();
}

int RtPanelTest::load(const TestVolume& volume)
{
    write_volume_file(volume, image());
    if (use_image_file(image()) != 0) {
        // −100 marks an image that could not be opened, apart from any failure rt_build_lines
        // reports.
        error_code = -100;
        return -1;
    }
    return rt_build_lines();
}

std::vector<uint8_t> RtPanelTest::image_bytes() const
{
    std::ifstream in(image(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int line_of(const std::string& name)
{
    for (int i = 0; i < rt_panel.line_count; ++i) {
        if (rt_panel.lines[static_cast<std::size_t>(i)].display_name == name)
            return i;
    }
    return -1;
}

std::string screen_text(int left, int top, int right, int bottom)
{
    return screen_picture(left, top, right, bottom);
}

// Screen positions here are 1-based, and the headless backend counts from 0.
uint8_t attr_at(int column, int row) { return platform::headless_attr(column - 1, row - 1); }

void answer_dialog(const std::string& keys, std::string& seen)
{
    // One answer only: a second wait finds no keys and the backend stops
    // the test as stuck.
    auto answered = std::make_shared<bool>(false);
    platform::headless_set_idle_hook([keys, &seen, answered] {
        if (*answered)
            return;
        *answered = true;
        seen = platform::headless_screen_text();
        platform::headless_push_keys(keys);
    });
}

std::string info_window(int count, const std::string& keys)
{
    std::string window;
    platform::headless_set_idle_hook([&window, keys] {
        // A non-empty window marks the one answer already given, so the keys are pushed only once.
        if (!window.empty())
            return;
        window = screen_text(2, 7, 38, 18);
        platform::headless_push_keys(keys);
    });
    rt_show_info(count);
    // The hook is cleared before returning because it captures `window` by reference.
    platform::headless_set_idle_hook(nullptr);
    return window;
}

std::vector<uint8_t> block_of(const std::vector<uint8_t>& image, uint32_t block)
{
    std::vector<uint8_t> out(kBlockBytes, 0);
    const std::size_t from = static_cast<std::size_t>(block) * kBlockBytes;
    // Bytes past the image's end stay zero. For example, a block that is only half present comes
    // back padded with zeros.
    for (std::size_t i = 0; i < kBlockBytes && from + i < image.size(); ++i)
        out[i] = image[from + i];
    return out;
}

std::vector<uint8_t> block_filled(uint8_t byte) { return std::vector<uint8_t>(kBlockBytes, byte); }
