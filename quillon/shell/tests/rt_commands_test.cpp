// The RT panel's commands as its key loop runs them: what each reloads
// afterwards, with the commands themselves doing real work on an image.
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/rt_sort.h"
#include "shell_fixture.h"

namespace {

// Each test starts with the demo image in the RT panel and the scratch directory listed in the DOS
// panel. dos_lists matches names exactly, so case matters.
class RtCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        use_image("demo.dsk", kDemoVolumeBlocks, demo_volume_items());
        load_dos();
    }
    bool dos_lists(const std::string& name) const {
        for (const DosEntry& entry : dos_panel.entries) {
            if (entry.name == name) {
                return true;
            }
        }
        return false;
    }
};

// F5 copies the cursor line's file out. The DOS listing grows by exactly one, and shows the file
// in lower case.
TEST_F(RtCommands, CopyOfTheCursorLineReloadsBothPanels) {
    ASSERT_EQ(rt_panel.lines[0].display_name, "README.TXT");
    const int dos_before = dos_count;
    const ListView view = run_and_read(kPanelRt, scan_key(kF5));
    EXPECT_TRUE(std::filesystem::exists(path("README.TXT")));
    EXPECT_EQ(dos_count, dos_before + 1);
    EXPECT_TRUE(dos_lists("readme.txt"));
    // The DOS panel shows its new listing plainly; the RT panel has its cursor.
    EXPECT_EQ(read_list(kPanelDos).cursor_row, -1);
    // After the command, only the RT panel has a cyan cursor row.
    EXPECT_EQ(view.cursor_row, 0);
}

TEST_F(RtCommands, MoveOfTheSelectionClearsIt) {
    // The two Ins presses select README.TXT and HELLO.MAC, as the existence checks show. F6 moves
    // them and Enter confirms.
    const ListView view = run_and_read(kPanelRt, scan_key(kIns) + scan_key(kIns) + scan_key(kF6) + "\r");
    EXPECT_TRUE(std::filesystem::exists(path("README.TXT")));
    EXPECT_TRUE(std::filesystem::exists(path("HELLO.MAC")));
    EXPECT_EQ(rt_selection.selected_count, 0);
    // The moved file's slot now reads as an unused area on the re-read directory.
    EXPECT_EQ(rt_panel.lines[0].display_name, "< UNUSED >");
    EXPECT_EQ(view.rows[0], rt_panel.line_text[0]);
    EXPECT_EQ(view.cursor_row, 0);
}

TEST_F(RtCommands, DeclinedDeleteChangesNothing) {
    const int before = rt_count;
    // Esc answers the delete prompt with no.
    run_and_read(kPanelRt, scan_key(kF8) + "\x1b");
    EXPECT_EQ(rt_count, before);
    EXPECT_EQ(rt_panel.lines[0].display_name, "README.TXT");
}

TEST_F(RtCommands, DeleteReloadsTheDirectoryFromTheDisk) {
    // Down, F8 and Enter delete the second file. The panel re-reads the disk, where that slot is
    // now unused.
    const ListView view = run_and_read(kPanelRt, scan_key(kDown) + scan_key(kF8) + "\r");
    EXPECT_EQ(rt_panel.lines[1].display_name, "< UNUSED >");
    EXPECT_EQ(view.rows[1], rt_panel.line_text[1]);
    EXPECT_EQ(view.cursor_row, 0);
}

TEST_F(RtCommands, InitializeAfterYesLeavesOneFreeArea) {
    run_and_read(kPanelRt, scan_key(kF7) + "\r");
    // After F7 and Enter, the volume holds a single unused area and no files.
    EXPECT_EQ(rt_count, 1);
    EXPECT_EQ(rt_panel.file_count, 0);
}

TEST_F(RtCommands, InitializeDeclinedKeepsTheFiles) {
    const int before = rt_count;
    run_and_read(kPanelRt, scan_key(kF7) + "\x1b");
    EXPECT_EQ(rt_count, before);
}

TEST_F(RtCommands, LineCommandsAreIgnoredWithoutLines) {
    // An rt_count of -1 leaves the panel without lines. Copy, move, delete and the 0x3E key must
    // then do nothing, not even beep.
    rt_count = -1;
    const int beeps = platform::headless_beep_count();
    run_and_read(kPanelRt, scan_key(kF5) + scan_key(kF6) + scan_key(kF8) + scan_key(0x3E) + "\r");
    EXPECT_EQ(platform::headless_beep_count(), beeps);
    EXPECT_FALSE(std::filesystem::exists(path("README.TXT")));
}

}  // namespace

namespace {

TEST_F(RtCommands, SortByNameFromTheMenuReloadsInThatOrder) {
    // 0x3C, Down and Enter choose the name order from the menu, as the sort_mode check confirms.
    const ListView view = run_and_read(kPanelRt, scan_key(0x3C) + scan_key(kDown) + "\r");
    EXPECT_EQ(rt_panel.sort_mode, kRtSortName);
    ASSERT_GE(rt_count, 2);
    // Adjacent names must never decrease, compared as std::string bytes.
    for (int i = 1; i < rt_count; ++i) {
        EXPECT_LE(rt_panel.lines[static_cast<std::size_t>(i - 1)].display_name,
                  rt_panel.lines[static_cast<std::size_t>(i)].display_name);
    }
    EXPECT_EQ(view.rows[0], rt_panel.line_text[0]);
    EXPECT_EQ(view.cursor_row, 0);
}

TEST_F(RtCommands, FloppyKeysDoNothingOnAnImage) {
    const int beeps = platform::headless_beep_count();
    // Alt-F7 (dump) and Alt-F8 (format).
    const ListView view = run_and_read(kPanelRt, scan_key(0x6E) + scan_key(0x6F));
    // Neither key beeps while the work disk is an image, and the cursor stays on row 0.
    EXPECT_EQ(platform::headless_beep_count(), beeps);
    EXPECT_EQ(view.cursor_row, 0);
}

}  // namespace
