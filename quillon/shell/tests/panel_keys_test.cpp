// The keys of both panel loops other than the cursor movements: Ins, "+"
// and "-", Tab, Enter, ESC, F3, and the error keys, on real image files
// and directories.
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/drives.h"
#include "platform/headless.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_panel_draw.h"
#include "quillon/dospanel/dos_selection.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "platform/keyboard.h"
#include "quillon/shell/dos_panel_keys.h"
#include "quillon/shell/key_bars.h"
#include "quillon/shell/panel_frame.h"
#include "quillon/shell/rt_panel_keys.h"
#include "shell_fixture.h"
#include "uikit/key_wait.h"

namespace {

// The attribute bytes that read_list reports per list row in row_attrs; the tests tell ordinary,
// selected and cursor lines apart only by these four values.
constexpr int kOrdinary = 0x17;         // light grey on blue
constexpr int kSelected = 0x1E;         // yellow on blue
constexpr int kCursor = 0x30;           // black on cyan
constexpr int kSelectedCursor = 0x3E;   // yellow on cyan

// Joins scan_key of each scan code in order, so keys({kDown, kDown}) queues two Down presses for
// the headless keyboard.
std::string keys(std::initializer_list<uint8_t> scans) {
    std::string out;
    for (const uint8_t scan : scans) {
        out += scan_key(scan);
    }
    return out;
}

// Five lines: three files, a free area, a file; no room left after them.
std::vector<VolumeItem> files_around_a_gap() {
    std::vector<VolumeItem> items = numbered_files(4);
    VolumeItem gap;
    gap.free_blocks = 3;
    items.insert(items.begin() + 3, gap);
    return items;
}
// 15 blocks in all, the 3 matching the gap's free_blocks; the total leaves no free area after the
// last file, which is why these tests expect rt_count to be 5, not 6.
constexpr uint16_t kGapVolumeBlocks = 8 + 4 + 3;

// Each test builds its own image or folder; the fixture adds nothing to ShellTest.
class PanelKeys : public ShellTest {};

TEST_F(PanelKeys, InsSelectsAndMovesDown) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    ASSERT_EQ(rt_count, 5);
    const ListView view = run_and_read(kPanelRt, keys({kIns}));
    EXPECT_EQ(rt_selection.selected_count, 1);
    EXPECT_EQ(rt_is_selected(0), 1);
    EXPECT_EQ(view.row_attrs[0], kSelected);
    EXPECT_EQ(view.cursor_row, 1);
    EXPECT_EQ(view.row_attrs[1], kCursor);
}

TEST_F(PanelKeys, InsTwiceOnOneLineUnselectsIt) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    const ListView view = run_and_read(kPanelRt, keys({kIns, kUp, kIns}));
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(view.row_attrs[0], kOrdinary);
    EXPECT_EQ(view.cursor_row, 1);
}

TEST_F(PanelKeys, InsOnTheLastLineTogglesItAndTheCursorStays) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    const ListView view = run_and_read(kPanelRt, keys({kEnd, kIns}));
    EXPECT_EQ(rt_is_selected(4), 1);
    EXPECT_EQ(view.cursor_row, 4);
    EXPECT_EQ(view.row_attrs[4], kSelectedCursor);
}

TEST_F(PanelKeys, InsOnAFreeAreaOnlyMovesDown) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    ASSERT_EQ(rt_panel.lines[3].free_area, 1);
    const ListView view = run_and_read(kPanelRt, keys({kDown, kDown, kDown, kIns}));
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(view.cursor_row, 4);
    EXPECT_EQ(view.row_attrs[3], kOrdinary);
}

TEST_F(PanelKeys, InsOnADirectoryOnlyMovesDown) {
    std::filesystem::create_directory(path("sub"));
    make_file("sub/a.txt", 100);
    make_file("sub/b.txt", 513);
    ASSERT_EQ(platform::change_directory(path("sub").string()), 0);
    load_dos();
    ASSERT_EQ(dos_count, 3);  // "..", a.txt, b.txt
    const ListView view = run_and_read(kPanelDos, keys({kIns, kIns, kIns}));
    // ".." passed over, both files selected, the cursor left on the last.
    EXPECT_EQ(dos_panel.selected_count, 2);
    // Sizes count in 512-byte blocks rounded up: 100 bytes is 1 block and 513 bytes is 2.
    EXPECT_EQ(dos_panel.selected_blocks, 1u + 2u);
    EXPECT_EQ(view.cursor_row, 2);
    EXPECT_EQ(view.row_attrs[0], kOrdinary);
    EXPECT_EQ(view.row_attrs[1], kSelected);
    EXPECT_EQ(view.row_attrs[2], kSelectedCursor);
}

TEST_F(PanelKeys, SelectAllAndUnselectAllInTheRtPanel) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    // One file by hand first: select all counts every file once.
    ListView view = run_and_read(kPanelRt, keys({kIns}) + "+\r");
    EXPECT_EQ(rt_selection.selected_count, 4);
    EXPECT_EQ(rt_is_selected(3), 0);
    EXPECT_EQ(view.cursor_row, 0);  // the refresh puts the cursor on line 0
    EXPECT_EQ(view.row_attrs[1], kSelected);
    EXPECT_EQ(view.row_attrs[3], kOrdinary);

    // "-" with Enter clears every selection, the hand-picked line included.
    view = run_and_read(kPanelRt, "-\r");
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(view.row_attrs[1], kOrdinary);
}

TEST_F(PanelKeys, DeclinedSelectAllChangesNothing) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    // ESC answers the select-all question with No, so nothing is selected.
    run_and_read(kPanelRt, std::string("+\x1b"));
    EXPECT_EQ(rt_selection.selected_count, 0);
    // One line is selected by Ins; after "-", Right then Enter leaves that selection in place, so
    // Enter no longer confirms the unselect.
    run_and_read(kPanelRt, keys({kIns}) + "-" + keys({kRight}) + "\r");
    EXPECT_EQ(rt_selection.selected_count, 1);
}

TEST_F(PanelKeys, SelectAllAndUnselectAllInTheDosPanel) {
    make_file("a.txt", 100);
    make_file("b.txt", 512);
    make_file("c.txt", 513);
    std::filesystem::create_directory(path("dir"));
    load_dos();
    run_and_read(kPanelDos, "+\r");
    EXPECT_EQ(dos_panel.selected_count, 3);
    // The directory is not selected; 100 and 512 bytes are 1 block each and 513 bytes is 2, giving
    // 4.
    EXPECT_EQ(dos_panel.selected_blocks, 1u + 1u + 2u);
    run_and_read(kPanelDos, "-\r");
    EXPECT_EQ(dos_panel.selected_count, 0);
    EXPECT_EQ(dos_panel.selected_blocks, 0u);
}

TEST_F(PanelKeys, SelectionReachesTheLastOfFiveThousandDosEntries) {
    std::filesystem::create_directory(path("many"));
    for (int i = 0; i < 5000; ++i) {
        make_file("many/m" + std::to_string(i) + ".dat", 600);
    }
    ASSERT_EQ(platform::change_directory(path("many").string()), 0);
    load_dos();
    ASSERT_EQ(dos_count, 5001);  // ".." and the files

    // End reaches entry 5000, the last; the list scrolls so that it is drawn on row 16 and shows
    // the same text as line_text[5000].
    ListView view = run_and_read(kPanelDos, keys({kEnd, kIns}));
    EXPECT_EQ(dos_is_selected(5000), 1);
    EXPECT_EQ(dos_panel.selected_count, 1);
    EXPECT_EQ(view.cursor_row, 16);
    EXPECT_EQ(view.row_attrs[16], kSelectedCursor);
    EXPECT_EQ(view.rows[16], dos_panel.line_text[5000]);

    run_and_read(kPanelDos, "+\r");
    EXPECT_EQ(dos_panel.selected_count, 5000);
    // Each 600-byte file takes 2 blocks, so 5000 files give 10000; ".." is never selected.
    EXPECT_EQ(dos_panel.selected_blocks, 2u * 5000u);
    EXPECT_EQ(dos_is_selected(0), 0);  // ".."
}

TEST_F(PanelKeys, TabLeavesNoCursorLine) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    make_file("a.txt", 1);
    load_dos();
    for (const int panel : {kPanelRt, kPanelDos}) {
        SCOPED_TRACE(panel == kPanelRt ? "RT" : "DOS");
        platform::headless_push_keys(keys({kDown}) + "\t");
        const int result = panel == kPanelRt ? run_rt_panel(rt_count, dos_count)
                                             : run_dos_panel(dos_count, rt_count);
        // A return of 1 is how each loop reports leaving on Tab.
        EXPECT_EQ(result, 1);
        const ListView view = read_list(panel);
        EXPECT_EQ(view.cursor_row, -1);
        EXPECT_EQ(view.rows[1], panel == kPanelRt ? rt_panel.line_text[1] : dos_panel.line_text[1]);
    }
    // Neither loop leaves the Alt bar switched on after it returns.
    EXPECT_EQ(key_wait.alt_bar_enabled, 0);
}

TEST_F(PanelKeys, EachActivationStartsOnTheFirstLine) {
    use_image("lines.dsk", 40, numbered_files(20));
    run_and_read(kPanelRt, keys({kEnd}));
    const ListView view = run_and_read(kPanelRt, "");
    EXPECT_EQ(view.cursor_row, 0);
    EXPECT_EQ(view.rows[0], rt_panel.line_text[0]);
}

TEST_F(PanelKeys, EnterGoesIntoADirectoryAndDotDotComesBack) {
    std::filesystem::create_directory(path("sub"));
    make_file("sub/inner.txt", 10);
    make_file("outer.txt", 10);
    load_dos();
    ASSERT_EQ(dos_count, 2);
    // The order of SUB and OUTER.TXT in the listing is not fixed here, so the index is looked up
    // before choosing the keys.
    const int sub = dos_panel.entries[0].name == "SUB" ? 0 : 1;
    std::string to_sub = sub == 1 ? keys({kDown}) : "";

    ListView view = run_and_read(kPanelDos, to_sub + "\r");
    EXPECT_EQ(platform::current_directory(3), "sub");
    EXPECT_EQ(dos_count, 2);  // ".." and inner.txt
    EXPECT_EQ(view.cursor_row, 0);
    EXPECT_EQ(dos_panel.entries[0].name, "..");

    // Enter on ".", which is row 0 in the subfolder, goes back to the starting folder.
    view = run_and_read(kPanelDos, "\r");
    EXPECT_EQ(platform::current_directory(3), "");
    EXPECT_EQ(dos_count, 2);
}

TEST_F(PanelKeys, EnterOnADirectoryEmptyUnderTheMaskComesStraightBack) {
    std::filesystem::create_directory(path("EMPTY"));
    make_file("x.txt", 10);
    dos_panel.mask = "*.TXT";
    // The directory itself shows only under a mask it matches.
    dos_panel.mask = "*.*";
    // The listing is read under "*.*" so EMPTY is shown; the mask is narrowed only afterwards, so
    // the folder is empty under "*.TXT" when Enter reads it.
    load_dos();
    dos_panel.mask = "*.TXT";
    const int empty = dos_panel.entries[0].name == "EMPTY" ? 0 : 1;
    run_and_read(kPanelDos, (empty == 1 ? keys({kDown}) : std::string()) + "\r");
    // Entering a folder with nothing matching the mask leaves the panel in the starting folder.
    EXPECT_EQ(platform::current_directory(3), "");
    EXPECT_GE(dos_count, 1);
}

// A folder of the listing that cannot be read when Enter comes: the
// folder "locked" (holding inside.txt) as `make` leaves it.  `can_read`
// tells whether this process could read it all the same (root can read a
// folder without permissions).
struct UnreadableFolder {
    // The case's label, printed by PrintTo and turned into the test name below.
    const char* what;
    // Changes the folder after load_dos has already listed it, so the panel still shows LOCKED
    // when Enter reaches it.
    std::function<void(const std::filesystem::path&)> make;
    // True when this process can still get at the folder despite `make`; the test then skips,
    // since no error box could appear.
    std::function<bool(const std::filesystem::path&)> can_read;
    int cause;  // the errno whose text the box ends with; 0: not looked at
};

// Makes gtest print a case by its label alone instead of by its bytes.
void PrintTo(const UnreadableFolder& c, std::ostream* out) { *out << c.what; }

// True when the folder can be opened for listing, which read permission allows.
bool lists(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    return !error;
}

// True when inside.txt can be looked up through the folder, which search (execute) permission
// allows.
bool enters(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::status(folder / "inside.txt", error).type() == std::filesystem::file_type::regular;
}

// For cases where the folder is gone, so nothing could read it.
bool never(const std::filesystem::path&) { return false; }

void set_permissions(const std::filesystem::path& folder, std::filesystem::perms perms) {
    std::filesystem::permissions(folder, perms);
}

class EnterOnAnUnreadableFolder : public ShellTest,
                                  public ::testing::WithParamInterface<UnreadableFolder> {};

TEST_P(EnterOnAnUnreadableFolder, ShowsTheErrorBoxAndStaysWhereItWas) {
    namespace fs = std::filesystem;
    const UnreadableFolder& c = GetParam();
    fs::create_directory(path("locked"));
    make_file("locked/inside.txt", 10);
    make_file("1.txt", 10);
    make_file("a.txt", 10);
    dos_panel.sort_mode = kRtSortName;
    load_dos();
    ASSERT_EQ(dos_count, 3);
    ASSERT_EQ(dos_panel.entries[1].name, "LOCKED");

    c.make(path("locked"));
    if (c.can_read(path("locked"))) {
        GTEST_SKIP() << c.what << ": this process reads the folder all the same (it runs with the "
                     << "rights of root), so the case cannot be made here; run the tests without them "
                     << "(setpriv --bounding-set -dac_override,-dac_read_search) to cover it";
    }

    // Ins selects 1.txt and moves onto the folder; Enter there.
    DialogAnswer box{"Error reading directory", "\r", ""};
    ListView view;
    // The hook keeps the list as it looked while the loop waited; box answers the error box with
    // Enter and keeps its screen text.
    run_panel(kPanelDos, keys({kIns}) + "\r", [&] { view = read_list(kPanelDos); }, &box);

    ASSERT_FALSE(box.screen.empty()) << "no error box";
    // When cause is 0, only the fixed prefix is checked, because a file in the folder's place has
    // no fixed errno to expect.
    std::string text = "DOS: Error reading directory: ";
    if (c.cause != 0) {
        text += std::strerror(c.cause);
    }
    EXPECT_NE(box.screen.find(text), std::string::npos) << box.screen;
    EXPECT_NE(box.screen.find(" Error "), std::string::npos);
    // After the error the panel is as before: same folder, same three lines, 1.txt still selected.
    EXPECT_EQ(platform::current_directory(3), "");
    EXPECT_EQ(dos_count, 3);
    EXPECT_EQ(dos_panel.selected_count, 1);
    EXPECT_EQ(view.cursor_row, 1) << "the cursor stays on the folder";
    EXPECT_EQ(view.row_attrs[0], kSelected);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(view.rows[static_cast<std::size_t>(row)], dos_panel.line_text[static_cast<std::size_t>(row)]);
    }
    // Gives the folder its permissions back so the scratch folder can be removed; it is skipped
    // where the case removed the folder.
    if (fs::exists(path("locked"))) {
        fs::permissions(path("locked"), fs::perms::owner_all);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnterOnAnUnreadableFolder,
    ::testing::Values(
        UnreadableFolder{"no permissions",
                         [](const std::filesystem::path& f) { set_permissions(f, std::filesystem::perms::none); },
                         lists, EACCES},
        UnreadableFolder{"listed but not entered",
                         [](const std::filesystem::path& f) {
                             // Read without execute: names can be listed but nothing inside can be
                             // reached, so `enters` is the check.
                             set_permissions(f, std::filesystem::perms::owner_read);
                         },
                         enters, EACCES},
        UnreadableFolder{"entered but not listed",
                         [](const std::filesystem::path& f) {
                             // Execute without read: the folder can be entered but not listed, so
                             // `lists` is the check.
                             set_permissions(f, std::filesystem::perms::owner_exec);
                         },
                         lists, EACCES},
        UnreadableFolder{"gone since the listing",
                         [](const std::filesystem::path& f) { std::filesystem::remove_all(f); }, never, ENOENT},
        UnreadableFolder{"a file in its place since the listing",
                         [](const std::filesystem::path& f) {
                             // The folder is removed and a plain file made at the same path, so
                             // Enter finds a file where the listing showed a folder.
                             std::filesystem::remove_all(f);
                             std::ofstream(f) << "x";
                         },
                         never, 0}),
    [](const ::testing::TestParamInfo<UnreadableFolder>& info) {
        // gtest test names allow only letters, digits and underscores, so "no permissions" becomes
        // "no_permissions".
        std::string name;
        for (const char* c = info.param.what; *c != 0; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST_F(PanelKeys, EnterOnAFileDoesNothing) {
    make_file("a.txt", 1);
    load_dos();
    const int beeps = platform::headless_beep_count();
    // Enter on a plain file (not a volume) neither changes folder nor beeps.
    run_and_read(kPanelDos, "\r");
    EXPECT_EQ(platform::current_directory(3), "");
    EXPECT_EQ(platform::headless_beep_count(), beeps);
}

TEST_F(PanelKeys, EscapeBuzzesInTheDosPanel) {
    make_file("a.txt", 1);
    load_dos();
    const int beeps = platform::headless_beep_count();
    const ListView view = run_and_read(kPanelDos, "\x1b");
    EXPECT_EQ(platform::headless_beep_count(), beeps + 1);
    EXPECT_EQ(view.cursor_row, 0);
}

TEST_F(PanelKeys, EscapeWithoutALogicalDiskDoesNothingInTheRtPanel) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    const int beeps = platform::headless_beep_count();
    const ListView view = run_and_read(kPanelRt, keys({kDown}) + "\x1b");
    EXPECT_EQ(platform::headless_beep_count(), beeps);
    EXPECT_EQ(view.cursor_row, 1);
    EXPECT_EQ(rt_count, 5);
}

TEST_F(PanelKeys, EnterOnALogicalDiskAndEscapeBack) {
    std::vector<VolumeItem> inner = numbered_files(2);
    VolumeItem dsk;
    dsk.name = "INNER";
    dsk.extension = "DSK";
    dsk.data = build_rt_volume(20, 1, inner);
    std::vector<VolumeItem> outer = numbered_files(3);
    outer.push_back(dsk);
    use_image("outer.dsk", 100, outer);
    ASSERT_EQ(rt_panel.lines[3].display_name, "INNER.DSK");
    make_file("a.txt", 1);
    load_dos();

    ListView view = run_and_read(kPanelRt, keys({kIns, kDown, kDown}) + "\r");
    EXPECT_NE(work_disk.base_block, 0);
    EXPECT_EQ(rt_count, 3);  // two files and the free area
    EXPECT_EQ(rt_panel.lines[0].display_name, "F00.DAT");
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(view.cursor_row, 0);
    EXPECT_EQ(view.rows[2], rt_panel.line_text[2]);

    // ESC leaves the logical disk, and the outer volume's five lines return, INNER.DSK among them.
    view = run_and_read(kPanelRt, "\x1b");
    EXPECT_EQ(work_disk.base_block, 0);
    EXPECT_EQ(rt_count, 5);
    EXPECT_EQ(view.rows[3], rt_panel.line_text[3]);
}

TEST_F(PanelKeys, UnlistedKeysBuzz) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    const int beeps = platform::headless_beep_count();
    // A letter, Alt-F2 (a name the Alt bar shows beside blanks), Del.
    run_and_read(kPanelRt, "x" + keys({0x69, 0x53}));
    // Each of the three keys has no action in the RT panel and beeps once.
    EXPECT_EQ(platform::headless_beep_count(), beeps + 3);
}

TEST_F(PanelKeys, TheRtLoopLetsTheKeyBarFollowAlt) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    int enabled_while_running = -1;
    // The hook runs while the loop waits, showing the Alt bar enabled then; it is back to 0 once
    // the loop returns.
    run_panel(kPanelRt, "", [&] { enabled_while_running = key_wait.alt_bar_enabled; });
    EXPECT_EQ(enabled_while_running, 1);
    EXPECT_EQ(key_wait.alt_bar_enabled, 0);
}

TEST_F(PanelKeys, F3InTheRtPanelOpensAnotherImage) {
    use_image("first.dsk", 40, numbered_files(3));
    std::vector<VolumeItem> second = numbered_files(7);
    ASSERT_EQ(write_file_bytes(path("second.dsk").string(), build_rt_volume(60, 1, second)), 0);
    rt_select(1);
    // The Drive menu: "--File--", then the name over the old one.
    const std::string name = "second.dsk";
    // F3 opens the Drive menu, two Downs reach "--File--", Enter opens the name line, and the
    // typed name with Enter opens second.dsk.
    const ListView view =
        run_and_read(kPanelRt, keys({kF3, kDown, kDown}) + "\r" + name + "\r");
    EXPECT_EQ(work_disk.kind, kDiskImage);
    EXPECT_EQ(rt_count, 8);
    // The selection made on first.dsk by rt_select(1) is cleared when the new volume loads.
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(view.cursor_row, 0);
    EXPECT_EQ(view.rows[6], rt_panel.line_text[6]);
    EXPECT_NE(platform::headless_row_text(24).find("F7Init"), std::string::npos);
}

TEST_F(PanelKeys, F3InTheRtPanelEscapeKeepsTheDisk) {
    use_image("first.dsk", 40, numbered_files(3));
    // ESC at the Drive menu keeps first.dsk and its four lines.
    const ListView view = run_and_read(kPanelRt, keys({kF3}) + "\x1b");
    EXPECT_EQ(work_disk.kind, kDiskImage);
    EXPECT_EQ(rt_count, 4);
    EXPECT_EQ(view.rows[2], rt_panel.line_text[2]);
}

}  // namespace

namespace {

TEST_F(PanelKeys, HoldingAltShowsTheAltBarInTheRtPanelOnly) {
    use_image("gap.dsk", kGapVolumeBlocks, files_around_a_gap());
    make_file("a.txt", 1);
    load_dos();
    // Installs both key bar drawers so that key_wait can redraw row 24 when Alt is held or
    // released.
    key_wait_set_key_bar_hooks(draw_key_bar, draw_alt_key_bar);
    for (const int panel : {kPanelRt, kPanelDos}) {
        SCOPED_TRACE(panel == kPanelRt ? "RT" : "DOS");
        // Each panel starts from a cleared row 24 with its own bar drawn, so the texts read below
        // come from that panel alone.
        clear_key_row();
        if (panel == kPanelRt) {
            draw_key_bar();
        } else {
            draw_dos_key_bar();
        }
        std::string held;
        std::string released;
        int pass = 0;
        // Pass 1 holds Alt, pass 2 reads row 24 and releases it, pass 3 reads the row again and
        // ends the loop with F10.
        platform::headless_set_idle_hook([&] {
            ++pass;
            if (pass == 1) {
                platform::headless_set_shift_flags(platform::kShiftAlt);
            } else if (pass == 2) {
                held = platform::headless_row_text(24);
                platform::headless_set_shift_flags(0);
            } else if (pass == 3) {
                released = platform::headless_row_text(24);
                platform::headless_push_scan(kF10);
            }
        });
        if (panel == kPanelRt) {
            run_rt_panel(rt_count, dos_count);
        } else {
            run_dos_panel(dos_count, rt_count);
        }
        platform::headless_set_idle_hook(nullptr);
        if (panel == kPanelRt) {
            EXPECT_NE(held.find("F7Dump  F8Format"), std::string::npos) << held;
            EXPECT_NE(released.find("F7Init  F8Delete"), std::string::npos) << released;
        } else {
            // In the DOS panel, holding Alt leaves its own bar in place; the Alt bar appears only
            // in the RT panel.
            EXPECT_NE(held.find("F7MkDir F8Delete"), std::string::npos) << held;
        }
    }
}

}  // namespace
