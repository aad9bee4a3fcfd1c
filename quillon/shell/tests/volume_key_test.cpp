// F12 in the RT panel: the Volume menu, and the panels reloaded after a
// command of it changed the volume.
#include <string>

#include "platform/headless.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/dospanel/panel_sort.h"
#include "shell_fixture.h"

namespace {

constexpr uint8_t kF12 = 0x86;

class VolumeKey : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        use_image("demo.dsk", kDemoVolumeBlocks, demo_volume_items());
        load_dos();
    }
};

TEST_F(VolumeKey, RenameFromTheMenuReloadsThePanelFromTheDisk) {
    ASSERT_EQ(rt_panel.lines[0].display_name, "README.TXT");
    const ListView view = run_and_read(kPanelRt, scan_key(kF12) + "\rnotes.txt\r");
    EXPECT_EQ(rt_panel.lines[0].display_name, "NOTES.TXT");
    EXPECT_EQ(view.rows[0], rt_panel.line_text[0]);
    EXPECT_EQ(view.cursor_row, 0);
    EXPECT_EQ(read_list(kPanelDos).cursor_row, -1);
}

TEST_F(VolumeKey, ProtectOfTheSelectionClearsIt) {
    ASSERT_EQ(rt_panel.lines[0].is_protected, 0);
    ASSERT_EQ(rt_panel.lines[1].is_protected, 0);
    const std::string keys = scan_key(kIns) + scan_key(kIns) + scan_key(kF12) + scan_key(kDown) + "\r" + "\r";
    const ListView view = run_and_read(kPanelRt, keys);
    EXPECT_EQ(rt_panel.lines[0].is_protected, 1);
    EXPECT_EQ(rt_panel.lines[1].is_protected, 1);
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(view.rows[1], rt_panel.line_text[1]);
    EXPECT_NE(view.rows[1].find(" P"), std::string::npos) << view.rows[1];
}

TEST_F(VolumeKey, EscapeInTheMenuLeavesThePanelAsItWas) {
    const int beeps = platform::headless_beep_count();
    const ListView view = run_and_read(kPanelRt, scan_key(kDown) + scan_key(kF12) + "\x1b");
    EXPECT_EQ(platform::headless_beep_count(), beeps);
    // The cursor stays on the line it was on.
    EXPECT_EQ(view.cursor_row, 1);
}

// Check is for a directory that cannot be read: the key works without
// lines.  The DOS panel has no Volume menu.
TEST_F(VolumeKey, CheckRunsWithoutLinesAndTheDosPanelBuzzes) {
    rt_count = -1;
    DialogAnswer sound{"The volume has no errors", "\r", ""};
    EXPECT_EQ(run_panel(kPanelRt, scan_key(kF12) + scan_key(kUp) + "\r", {}, &sound), 0);
    EXPECT_FALSE(sound.screen.empty());

    const int beeps = platform::headless_beep_count();
    run_and_read(kPanelDos, scan_key(kF12));
    EXPECT_EQ(platform::headless_beep_count(), beeps + 1);
}

}  // namespace
