// The F2 menu of both panels: sort choices, the file filter, ESC.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_menu.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "dospanel_fixture.h"

namespace {

// Key strings for the arrow keys, pushed into the headless keyboard ahead of each menu call.
const std::string kDown = scan_key(platform::kScanDown);
const std::string kUp = scan_key(platform::kScanUp);

using PanelMenuTest = DosPanelTest;

// One menu run: the sort mode and mask before, the keys typed, the return of panel_menu, and the
// mode and mask expected after.
struct MenuCase {
    const char* what;
    int mode_before;
    std::string mask_before;
    std::string keys;
    int result;
    int mode_after;
    std::string mask_after;
};

// The highlight starts on Unsorted whatever the mode in force. Enter alone picks Unsorted, each
// Down moves one item, and Up from the top wraps to File filter. Picking the mode already in force
// returns 0. Leaving the filter returns 1 even when the mask stays as it was.
const MenuCase kCases[] = {
    {"name", kRtSortNone, "*.*", kDown + "\r", 1, kRtSortName, "*.*"},
    {"size", kRtSortNone, "*.*", kDown + kDown + "\r", 1, kRtSortSize, "*.*"},
    {"time", kRtSortName, "*.*", kDown + kDown + kDown + "\r", 1, kRtSortTime, "*.*"},
    {"unsorted again", kRtSortTime, "*.*", "\r", 1, kRtSortNone, "*.*"},
    {"the mode in force", kRtSortSize, "*.*", kDown + kDown + "\r", 0, kRtSortSize, "*.*"},
    {"ESC changes nothing", kRtSortSize, "*.C", "\x1b", 0, kRtSortSize, "*.C"},
    {"ESC after moving", kRtSortSize, "*.C", kDown + "\x1b", 0, kRtSortSize, "*.C"},
    {"a new mask keeps the mode", kRtSortTime, "*.*", kUp + "\r*.TXT\r", 1, kRtSortTime, "*.TXT"},
    {"ESC in the filter gives all files", kRtSortName, "*.TXT", kUp + "\r\x1b", 1, kRtSortName, "*.*"},
    {"an emptied filter gives all files", kRtSortNone, "A", kUp + "\r\b\r", 1, kRtSortNone, "*.*"},
    {"the mask as it was", kRtSortNone, "*.C", kUp + "\r\r", 1, kRtSortNone, "*.C"},
    {"at most 15 characters", kRtSortNone, "*.*", kUp + "\rABCDEFGHIJKLMNOPQRST\r", 1, kRtSortNone,
     "ABCDEFGHIJKLMNO"},
};

// Each case on one panel: the chosen panel's mode and mask change as the
// case says, the other panel's stay, and every key is taken.
TEST_F(PanelMenuTest, ChoicesChangeOnlyThePanelTheMenuBelongsTo)
{
    // References let one loop body drive whichever panel is under test and check that the other
    // panel is untouched.
    for (const int panel : {kPanelDos, kPanelRt}) {
        const bool dos = panel == kPanelDos;
        SCOPED_TRACE(dos ? "DOS panel" : "RT panel");
        int& own_mode = dos ? dos_panel.sort_mode : rt_panel.sort_mode;
        std::string& own_mask = dos ? dos_panel.mask : rt_panel.mask;
        int& other_mode = dos ? rt_panel.sort_mode : dos_panel.sort_mode;
        std::string& other_mask = dos ? rt_panel.mask : dos_panel.mask;
        for (const MenuCase& c : kCases) {
            own_mode = c.mode_before;
            own_mask = c.mask_before;
            // Resetting the other panel in each case makes the checks below prove that this case
            // left it alone.
            other_mode = kRtSortNone;
            other_mask = "*.*";
            platform::headless_push_keys(c.keys);
            EXPECT_EQ(panel_menu(panel), c.result) << c.what;
            EXPECT_EQ(own_mode, c.mode_after) << c.what;
            EXPECT_EQ(own_mask, c.mask_after) << c.what;
            EXPECT_EQ(other_mode, kRtSortNone) << c.what;
            EXPECT_EQ(other_mask, "*.*") << c.what;
            // Every key must be consumed, including the five letters typed past the 15-character
            // limit.
            EXPECT_EQ(platform::headless_keys_pending(), 0u) << c.what;
        }
    }
}

TEST_F(PanelMenuTest, MenusStandOverTheirPanels)
{
    const struct {
        int panel;
        int left;
        const char* picture;
    } cases[] = {
        {kPanelDos, 55,
         "╔════DOS panel═════╗\n"
         "║     Unsorted     ║\n"
         "║   Sort by Name   ║\n"
         "║   Sort by Size   ║\n"
         "║   Sort by Time   ║\n"
         "║  File filter...  ║\n"
         "╚══════════════════╝"},
        {kPanelRt, 5,
         "╔═════RT panel═════╗\n"
         "║     Unsorted     ║\n"
         "║   Sort by Name   ║\n"
         "║   Sort by Size   ║\n"
         "║   Sort by Time   ║\n"
         "║  File filter...  ║\n"
         "╚══════════════════╝"},
    };
    for (const auto& c : cases) {
        std::string seen;
        // The idle hook runs while the menu waits for a key. It captures the frame once, then
        // pushes ESC so panel_menu returns 0.
        platform::headless_set_idle_hook([&] {
            if (seen.empty()) {
                // A 20-column, 7-row frame at rows 3 to 9, over the DOS panel at column 55 or the
                // RT panel at column 5.
                seen = screen_picture(c.left, 3, c.left + 19, 9);
                platform::headless_push_keys("\x1b");
            }
        });
        EXPECT_EQ(panel_menu(c.panel), 0);
        EXPECT_EQ(seen, c.picture);
        // The hook captures this iteration's locals, so it is cleared before they go out of scope.
        platform::headless_set_idle_hook(nullptr);
    }
}

TEST_F(PanelMenuTest, TheFilterAsksForTheFileMask)
{
    std::string seen;
    platform::headless_set_idle_hook([&] {
        // Waiting for the File mask prompt skips the menu's own idle calls until the filter dialog
        // is drawn.
        if (seen.empty() && platform::headless_screen_text().find("File mask") != std::string::npos) {
            seen = platform::headless_screen_text();
            platform::headless_push_keys("\x1b");
        }
    });
    platform::headless_push_keys(kUp + "\r");
    dos_panel.mask = "*.TXT";
    EXPECT_EQ(panel_menu(kPanelDos), 1);
    EXPECT_NE(seen.find("File mask"), std::string::npos);
    EXPECT_NE(seen.find("*.TXT"), std::string::npos) << "the field starts with the mask in force";
    // ESC in the filter still returns 1 and resets the mask to all files.
    EXPECT_EQ(dos_panel.mask, "*.*");
}

TEST_F(PanelMenuTest, AMaskChosenInTheMenuFiltersTheNextListing)
{
    make_file("keep.txt", 1);
    make_file("drop.doc", 2);
    int count = 0;
    // dos_reload sets count to the number of entries listed from the current directory.
    dos_reload(count);
    EXPECT_EQ(count, 2);

    platform::headless_push_keys(kUp + "\r*.TXT\r");
    ASSERT_EQ(panel_menu(kPanelDos), 1);
    // The new mask takes effect on the next reload, which leaves only keep.txt.
    dos_reload(count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(dos_panel.entries[0].name, "keep.txt");

    // Leaving the filter with ESC lists every file again.
    platform::headless_push_keys(kUp + "\r\x1b");
    ASSERT_EQ(panel_menu(kPanelDos), 1);
    dos_reload(count);
    EXPECT_EQ(count, 2);
}

}  // namespace
