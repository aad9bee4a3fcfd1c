// The DOS panel's commands as its key loop runs them: the drive menu, the
// copy into the RT-11 volume, making and deleting, and what each reloads.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/drives.h"
#include "platform/headless.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/shell/rt_panel_load.h"
#include "quillon/shell/tools/demo_volume.h"
#include "shell_fixture.h"

namespace {

class DosCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        use_image("vol.dsk", 100, numbered_files(3));
        make_file("a.txt", 700);
        load_dos();
    }
    // Index of the entry in the DOS listing, or -1 when it is absent; it serves both to check the
    // listing and to count the Downs that reach the entry.
    int line_of(const std::string& name) const {
        for (std::size_t i = 0; i < dos_panel.entries.size(); ++i) {
            if (dos_panel.entries[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    std::string to_line(const std::string& name) const {
        std::string keys;
        for (int i = 0; i < line_of(name); ++i) {
            keys += scan_key(kDown);
        }
        return keys;
    }
};

// F5 copies without deleting: the RT panel gains one line, shown at row 3 with no cursor since
// that panel is not active, and the DOS cursor stays on row 0.
TEST_F(DosCommands, CopyIntoTheVolumeShowsTheNewFileInTheRtPanel) {
    const int rt_before = rt_count;
    const ListView view = run_and_read(kPanelDos, to_line("a.txt") + scan_key(kF5));
    EXPECT_EQ(rt_count, rt_before + 1);
    EXPECT_EQ(rt_panel.lines[3].display_name, "A.TXT");
    const ListView rt_view = read_list(kPanelRt);
    EXPECT_EQ(rt_view.cursor_row, -1);
    EXPECT_EQ(rt_view.rows[3], rt_panel.line_text[3]);
    EXPECT_TRUE(std::filesystem::exists(path("a.txt")));
    EXPECT_EQ(view.cursor_row, 0);
}

TEST_F(DosCommands, CopyOfManySelectedFilesGrowsTheDirectoryIntoMoreSegments) {
    // More files than one directory segment takes, into a volume with four
    // segments allotted: all of them arrive, in the panel and on the disk.
    use_volume("grow.dsk", build_rt_volume(1000, 4, {}));
    // 150 files of 100 bytes each is the count the test needs to outgrow one directory segment.
    std::filesystem::create_directory(path("many"));
    for (int i = 0; i < 150; ++i) {
        make_file("many/m" + std::to_string(i) + ".dat", 100);
    }
    ASSERT_EQ(platform::change_directory(path("many").string()), 0);
    load_dos();
    // Select all (Yes), F5, and Yes to copying the selection.
    run_and_read(kPanelDos, "+\r" + scan_key(kF5) + "\r");
    EXPECT_EQ(rt_panel.file_count, 150);
    // Read afresh from the disk.
    load_rt_panel(rt_count, 0);
    ASSERT_GE(rt_count, 0);
    EXPECT_EQ(rt_panel.file_count, 150);
    // Each name must appear exactly once in the listing reread from disk, so neither a lost nor a
    // duplicated entry passes when the directory spreads over segments.
    for (int i = 0; i < 150; ++i) {
        const std::string name = "M" + std::to_string(i) + ".DAT";
        int found = 0;
        for (const RtLine& line : rt_panel.lines) {
            found += line.display_name == name ? 1 : 0;
        }
        EXPECT_EQ(found, 1) << name;
    }
}

TEST_F(DosCommands, MoveDeletesTheDosFileAndReloadsTheListing) {
    run_and_read(kPanelDos, to_line("a.txt") + scan_key(kF6));
    EXPECT_FALSE(std::filesystem::exists(path("a.txt")));
    EXPECT_EQ(line_of("a.txt"), -1);
    EXPECT_EQ(rt_panel.lines[3].display_name, "A.TXT");
}

TEST_F(DosCommands, CopyOfADirectoryDoesNothing) {
    // The directory is made after SetUp's load, so load_dos must run again for it to be listed.
    std::filesystem::create_directory(path("SUB"));
    load_dos();
    const int rt_before = rt_count;
    run_and_read(kPanelDos, to_line("SUB") + scan_key(kF5));
    EXPECT_EQ(rt_count, rt_before);
}

TEST_F(DosCommands, MakeDirectoryListsIt) {
    // F7 asks for a name; the typed name and Enter make the folder, and the listing is reloaded to
    // show it.
    run_and_read(kPanelDos, scan_key(kF7) + "NEWDIR\r");
    EXPECT_TRUE(std::filesystem::is_directory(path("NEWDIR")));
    EXPECT_NE(line_of("NEWDIR"), -1);
}

TEST_F(DosCommands, DeleteAfterYesReloadsTheListing) {
    const int before = dos_count;
    // Enter answers Yes to the delete question, and the count drops by one only because the
    // listing is reloaded.
    run_and_read(kPanelDos, to_line("a.txt") + scan_key(kF8) + "\r");
    EXPECT_FALSE(std::filesystem::exists(path("a.txt")));
    EXPECT_EQ(dos_count, before - 1);
}

TEST_F(DosCommands, DeleteDeclinedKeepsTheFile) {
    // ESC declines the question, so the file is left on disk.
    run_and_read(kPanelDos, to_line("a.txt") + scan_key(kF8) + "\x1b");
    EXPECT_TRUE(std::filesystem::exists(path("a.txt")));
}

TEST_F(DosCommands, InfoWindowClosesOnAnyKey) {
    const ListView view = run_and_read(kPanelDos, scan_key(kF4) + "x");
    EXPECT_EQ(view.cursor_row, 0);
    EXPECT_EQ(view.rows[0], dos_panel.line_text[0]);
}

TEST_F(DosCommands, F3ListsTheChosenDrive) {
    std::filesystem::create_directory(path("other"));
    make_file("other/b.txt", 10);
    make_file("other/c.txt", 10);
    // Drive D is the scratch folder and E is "other"; drives_reset rereads the mapping, and drive
    // numbers 3 and 4 stand for D and E.
    setenv("QUILLON_DRIVES", ("D=" + scratch_.path.string() + ";E=" + path("other").string()).c_str(), 1);
    platform::drives_reset();
    ASSERT_EQ(platform::select_drive(3), 0);
    load_dos();
    // The menu opens on D:, the current drive; E: follows it.
    const ListView view = run_and_read(kPanelDos, scan_key(kF3) + scan_key(kDown) + "\r");
    EXPECT_EQ(platform::current_drive(), 4);
    // Two lines on E: b.txt and c.txt.
    EXPECT_EQ(dos_count, 2);
    EXPECT_NE(line_of("b.txt"), -1);
    EXPECT_EQ(view.cursor_row, 0);
    // Row 24 holds the key bar, and finding F7MkDir there shows the DOS panel's bar is back after
    // the menu closes.
    EXPECT_NE(platform::headless_row_text(24).find("F7MkDir"), std::string::npos);
}

TEST_F(DosCommands, F3EscapeKeepsTheListing) {
    const int before = dos_count;
    // The selection is set by hand so the test can check that ESC from the drive menu keeps it
    // along with the drive and the listing.
    dos_panel.selected[static_cast<std::size_t>(line_of("a.txt"))] = 1;
    dos_panel.selected_count = 1;
    const ListView view = run_and_read(kPanelDos, scan_key(kF3) + "\x1b");
    EXPECT_EQ(platform::current_drive(), 3);
    EXPECT_EQ(dos_count, before);
    EXPECT_EQ(dos_panel.selected_count, 1);
    EXPECT_NE(platform::headless_row_text(24).find("F7MkDir"), std::string::npos);
    EXPECT_EQ(view.cursor_row, 0);
}

}  // namespace
