/*
 * Provides the Volume menu tests' helpers: the keys that pick a menu item, a scripted idle hook
 * that answers dialogs by their screen text, and byte helpers for file data and for the image
 * outside the directory. The hook and steps_taken() share one counter, so script() must be called
 * before run_menu() begins waiting for keys.
 */
#include "quillon/rt11/tests/volume_menu_fixture.h"

#include "platform/headless.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/rt_volume_menu.h"
#include "tests/support/headless_screen.h"

// Presses Down `item` times from the first item and then Enter; for example, item 3 gives three
// Down scans and then "\r".
std::string volume_item(int item)
{
    std::string keys;
    for (int i = 0; i < item; ++i)
        keys += scan_key(0x50);  // Down
    return keys + "\r";
}

void VolumeMenuTest::SetUp()
{
    WritersTest::SetUp();
    rt_clear_selection();
}

void VolumeMenuTest::script(std::vector<Step> steps)
{
    *taken_ = 0;
    // The steps are moved into the hook and taken_ is shared by pointer, so steps_taken() sees the
    // progress. A step whose text is not on screen yet is tried again at the next idle.
    platform::headless_set_idle_hook([steps = std::move(steps), taken = taken_]() {
        if (*taken >= steps.size())
            return;
        const Step& step = steps[*taken];
        if (platform::headless_screen_text().find(step.seen) == std::string::npos)
            return;
        // The counter moves before look and keys run, so a screen that still shows this text at
        // the next idle goes on to the next step.
        ++*taken;
        if (step.look)
            step.look();
        platform::headless_push_keys(step.keys);
    });
}

int VolumeMenuTest::run_menu(int current)
{
    return rt_volume_menu(current, rt_panel.line_count);
}

TestEntry with_data(TestEntry entry, uint8_t seed)
{
    // Uses 512 bytes per block, so a 3-block entry gets 1536 bytes.
    entry.data = pattern(entry.length * 512u, seed);
    return entry;
}

std::vector<uint8_t> outside_directory(const std::vector<uint8_t>& image, int segments)
{
    std::vector<uint8_t> rest = image;
    // Segments start at block 6 and are 1024 bytes each. With 1 segment, bytes 3072 to 4095 go,
    // and the end is clamped to the image size.
    const std::size_t first = 6 * 512;
    const std::size_t end = std::min(rest.size(), first + static_cast<std::size_t>(segments) * 1024);
    if (end > first)
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(first), rest.begin() + static_cast<std::ptrdiff_t>(end));
    return rest;
}
