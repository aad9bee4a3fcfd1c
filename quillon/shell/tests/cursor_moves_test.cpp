// The cursor rules in both panels, on real listings: an RT-11 image of
// numbered files and a free area, and a DOS directory of numbered files
// under "..".
#include <string>
#include <vector>

#include "platform/drives.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/shell/panel_frame.h"
#include "shell_fixture.h"

namespace {

// Each case builds a panel of `lines` lines, sends `keys` to it, and expects the line in the
// window's first row (`top`) and the cursor's row in the window, so the cursor line is top +
// cursor_row; the window has 17 rows, 0 to 16, and with 40 lines the last line, 39, on row 16
// gives top 39 - 16 = 23.
struct CursorCase {
    const char* what;
    int lines;
    std::vector<uint8_t> keys;
    int top;         // line shown on the first row
    int cursor_row;  // row of the cursor line
};

const CursorCase kCursorCases[] = {
    {"PgDn from the top of 40 turns one page", 40, {kPgDn}, 17, 0},
    {"PgDn again goes to the last line", 40, {kPgDn, kPgDn}, 23, 16},
    {"PgUp from the end turns back a page from the top line", 40, {kPgDn, kPgDn, kPgUp}, 6, 0},
    {"PgDn with 20 acts as End", 20, {kPgDn}, 3, 16},
    {"End with 5", 5, {kEnd}, 0, 4},
    {"PgUp from the end of 5 goes home", 5, {kEnd, kPgUp}, 0, 0},
    {"Right is End", 40, {kRight}, 23, 16},
    {"Left is Home", 40, {kEnd, kLeft}, 0, 0},
    {"Home after paging", 40, {kPgDn, kHome}, 0, 0},
    {"Down to row 16 does not scroll", 40, std::vector<uint8_t>(16, kDown), 0, 16},
    {"Down on row 16 scrolls by one row", 40, std::vector<uint8_t>(17, kDown), 1, 16},
    {"Up at the top does nothing", 40, {kUp}, 0, 0},
    {"Down on the last line does nothing", 5, {kEnd, kDown}, 0, 4},
    {"Up on row 0 of a scrolled list scrolls it back", 40,
     [] {
         std::vector<uint8_t> keys(17, kDown);
         keys.insert(keys.end(), 17, kUp);
         return keys;
     }(),
     0, 0},
    {"Up on row 0 after a page down scrolls by one", 40, {kPgDn, kUp}, 16, 0},
    {"PgDn near the end of 40 goes to the last line", 40,
     [] {
         std::vector<uint8_t> keys(7, kDown);
         keys.push_back(kPgDn);
         keys.push_back(kPgDn);
         return keys;
     }(),
     23, 16},
};

// Joins the key encoding of each scan code into the one string that run_and_read takes.
std::string keys_of(const std::vector<uint8_t>& scans) {
    std::string keys;
    for (const uint8_t scan : scans) {
        keys += scan_key(scan);
    }
    return keys;
}

class CursorMoves : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    // A panel of exactly `lines` lines.
    void make_panel(int panel, int lines) {
        // The image's block count grows by one for each file, and the RT panel lists the lines - 1
        // files plus the one free area after them, which the count check holds to exactly `lines`.
        if (panel == kPanelRt) {
            // The files and one free area after them.
            use_image("lines.dsk", static_cast<uint16_t>(8 + (lines - 1) + 5),
                      numbered_files(lines - 1));
            ASSERT_EQ(rt_count, lines);
        } else {
            // The scratch folder outlives TearDown/SetUp: start the list anew.
            std::filesystem::remove_all(path("list"));
            std::filesystem::create_directory(path("list"));
            // Files f100.txt upward, each i bytes long; with the ".." line above them the panel
            // has `lines` lines.
            for (int i = 0; i < lines - 1; ++i) {
                make_file("list/f" + std::to_string(100 + i) + ".txt", static_cast<std::size_t>(i));
            }
            // load_dos lists the current directory, so the process must stand in the new folder
            // first.
            ASSERT_EQ(platform::change_directory(path("list").string()), 0);
            load_dos();
            ASSERT_EQ(dos_count, lines);
        }
    }

    // The panel's rendered text for each line, by line index, against which the window rows are
    // checked.
    const std::vector<std::string>& texts(int panel) const {
        return panel == kPanelRt ? rt_panel.line_text : dos_panel.line_text;
    }
};

}  // namespace

TEST_P(CursorMoves, KeysShowTheRightLinesAndCursor) {
    const int panel = GetParam();
    for (const CursorCase& c : kCursorCases) {
        SCOPED_TRACE(c.what);
        // TearDown then SetUp give each case a fresh fixture, so no cursor, image or listing
        // carries over from the case before.
        TearDown();
        SetUp();
        make_panel(panel, c.lines);
        const ListView view = run_and_read(panel, keys_of(c.keys));
        EXPECT_EQ(view.cursor_row, c.cursor_row);
        // Only rows that hold a line are compared: with 5 lines, rows 0 to 4.
        for (int row = 0; row < 17 && c.top + row < c.lines; ++row) {
            EXPECT_EQ(view.rows[static_cast<std::size_t>(row)],
                      texts(panel)[static_cast<std::size_t>(c.top + row)])
                << "row " << row;
        }
    }
}

TEST_P(CursorMoves, AnEmptyPanelIgnoresTheCursorKeys) {
    const int panel = GetParam();
    const ListView view =
        run_and_read(panel, keys_of({kDown, kEnd, kPgDn, kPgUp, kHome, kUp, kIns}));
    // With no panel built the listing is empty; -1 stands for no cursor, and neither the moves nor
    // Ins give one.
    EXPECT_EQ(view.cursor_row, -1);
    EXPECT_EQ(view.rows[0], panel == kPanelRt ? std::string(kRtEmptyRow)
                                              : std::string(kDosEmptyRow));
}

// Each test runs once per panel, named Rt or Dos by the parameter.
INSTANTIATE_TEST_SUITE_P(BothPanels, CursorMoves, ::testing::Values(kPanelRt, kPanelDos),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kPanelRt ? std::string("Rt") : std::string("Dos");
                         });
