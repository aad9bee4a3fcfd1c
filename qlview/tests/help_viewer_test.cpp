// The viewer's key rules with 10, 16, 40 and 199 lines: where the text
// stands after each key, what the 16 rows show, where the thumb is, and
// which keys buzz.
#include "qlview_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "qlview/help_viewer.h"
#include "qlview/help_window.h"
#include "uikit/screen.h"

namespace {

class HelpViewerTest : public QlviewTest {
protected:
    void open(int lines) {
        make_text(text, numbered_help(lines));
        ASSERT_EQ(help_window_open(window), 0);
        view.text = &text;
        help_view_start(view);
    }

    // The scroll bar's rows 3 .. 16 as one character each: '^' and 'v' the
    // arrows, '#' the thumb, '.' the track, '?' anything else.
    static std::string bar() {
        std::string out;
        for (int r = 3; r <= 16; ++r) {
            const uint8_t ch = char_at(kBarColumn, screen_row(r));
            out += ch == 0x1E ? '^' : ch == 0x1F ? 'v' : ch == 0x16 ? '#' : ch == 0xB1 ? '.' : '?';
        }
        return out;
    }

    static std::string bar_with_thumb(int thumb_row) {
        std::string out = "^............v";
        out[static_cast<std::size_t>(thumb_row - 3)] = '#';
        return out;
    }

    // The 16 rows show lines top .. top + 15, blank past the last line.
    void expect_page(int top, int lines, const std::string& where) const {
        for (int r = 0; r < 16; ++r) {
            std::string expected;
            if (top + r < lines) {
                char line[24];
                std::snprintf(line, sizeof line, "  line %03d", top + r);
                expected = line;
            }
            EXPECT_EQ(text_row(r), expected) << where << ", row " << r;
        }
    }

    HelpText text;
    Window window;
    HelpView view;
};

struct Step {
    uint8_t scan;
    int top;    // after the key
    int thumb;  // thumb row after the key
};

struct KeyCase {
    int lines;
    std::vector<Step> steps;
};

const char* key_name(uint8_t scan) {
    switch (scan) {
    case platform::kScanHome: return "Home";
    case platform::kScanLeft: return "Left";
    case platform::kScanEnd: return "End";
    case platform::kScanRight: return "Right";
    case platform::kScanUp: return "Up";
    case platform::kScanDown: return "Down";
    case platform::kScanPgUp: return "PgUp";
    case platform::kScanPgDn: return "PgDn";
    default: return "?";
    }
}

using platform::kScanDown;
using platform::kScanEnd;
using platform::kScanHome;
using platform::kScanLeft;
using platform::kScanPgDn;
using platform::kScanPgUp;
using platform::kScanRight;
using platform::kScanUp;

const KeyCase kKeyCases[] = {
    // All lines fit: no key moves anything.
    {10, {{kScanDown, 0, 4}, {kScanPgDn, 0, 4}, {kScanEnd, 0, 4}, {kScanRight, 0, 4},
          {kScanUp, 0, 4}, {kScanPgUp, 0, 4}, {kScanHome, 0, 4}, {kScanLeft, 0, 4}}},
    {16, {{kScanDown, 0, 4}, {kScanPgDn, 0, 4}, {kScanEnd, 0, 4}, {kScanRight, 0, 4},
          {kScanUp, 0, 4}, {kScanPgUp, 0, 4}, {kScanHome, 0, 4}, {kScanLeft, 0, 4}}},
    // 40 lines: the last page starts at 24.
    {40, {{kScanPgDn, 16, 11}, {kScanPgDn, 24, 15}, {kScanPgDn, 24, 15},
          {kScanDown, 24, 15}, {kScanEnd, 24, 15},
          {kScanPgUp, 8, 7}, {kScanPgUp, 0, 4}, {kScanPgUp, 0, 4},
          {kScanUp, 0, 4}, {kScanHome, 0, 4},
          {kScanDown, 1, 5}, {kScanDown, 2, 5}, {kScanUp, 1, 5}, {kScanUp, 0, 4},
          {kScanRight, 24, 15}, {kScanUp, 23, 14}, {kScanLeft, 0, 4},
          {kScanEnd, 24, 15}, {kScanHome, 0, 4},
          {kScanPgDn, 16, 11}, {kScanPgUp, 0, 4}}},
    // 199 lines: the last page starts at 183.
    {199, {{kScanDown, 1, 5}, {kScanPgDn, 17, 5}, {kScanPgUp, 1, 5}, {kScanPgUp, 0, 4},
           {kScanPgDn, 16, 5}, {kScanPgDn, 32, 5}, {kScanHome, 0, 4},
           {kScanEnd, 183, 15}, {kScanDown, 183, 15}, {kScanPgUp, 167, 14},
           {kScanUp, 166, 13}, {kScanPgDn, 182, 14}, {kScanPgDn, 183, 15},
           {kScanLeft, 0, 4}, {kScanRight, 183, 15}}},
};

TEST_F(HelpViewerTest, KeyRules) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        platform::headless_open(3);
        video_init();
        text = HelpText{};
        window = Window{};
        view = HelpView{};
        open(c.lines);
        expect_page(0, c.lines, "start");
        EXPECT_EQ(bar(), bar_with_thumb(4));
        std::string where;
        for (const Step& step : c.steps) {
            where += std::string(" ") + key_name(step.scan);
            help_view_scan(view, step.scan);
            EXPECT_EQ(view.top, step.top) << where;
            EXPECT_EQ(view.thumb_row, step.thumb) << where;
            EXPECT_EQ(bar(), bar_with_thumb(step.thumb)) << where;
            expect_page(step.top, c.lines, where);
        }
        // Keys that would go past an end never buzz.
        EXPECT_EQ(platform::headless_beep_count(), 0);
    }
}

TEST_F(HelpViewerTest, ThumbRows) {
    struct Case {
        int lines;
        int top;
        int row;
    };
    const Case cases[] = {
        {10, 0, 4},   {16, 0, 4},    {17, 0, 4},    {17, 1, 15},
        {40, 0, 4},   {40, 1, 5},    {40, 2, 5},    {40, 3, 5},   {40, 16, 11}, {40, 24, 15},
        {199, 1, 5},  {199, 16, 5},  {199, 17, 5},  {199, 100, 10},
        {199, 166, 13}, {199, 167, 14}, {199, 182, 14}, {199, 183, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(help_thumb_row(c.lines, c.top), c.row) << c.lines << " lines, top " << c.top;
    }
}

TEST_F(HelpViewerTest, UnknownScanCodeBuzzes) {
    open(40);
    help_view_scan(view, platform::kScanF1);
    help_view_scan(view, platform::kScanIns);
    EXPECT_EQ(platform::headless_beep_count(), 2);
    EXPECT_EQ(view.top, 0);
}

TEST_F(HelpViewerTest, LineByLineScrollKeepsTheOtherRows) {
    open(40);
    // A mark on row 5 that a full redraw would wipe out: scrolling moves it.
    put_cell(20, kFirstTextRow + 5, '*', 0x30);
    help_view_scan(view, kScanDown);
    EXPECT_EQ(char_at(20, kFirstTextRow + 4), '*');
    help_view_scan(view, kScanUp);
    EXPECT_EQ(char_at(20, kFirstTextRow + 5), '*');
    // A page move clears the rows.
    help_view_scan(view, kScanPgDn);
    EXPECT_EQ(char_at(20, kFirstTextRow + 5), ' ');
}

TEST_F(HelpViewerTest, ScrolledInRowsAreBlackOnTheHelpColour) {
    open(40);
    help_view_scan(view, kScanPgDn);
    EXPECT_EQ(attr_at(40, kFirstTextRow), 0x30);
    EXPECT_EQ(attr_at(kInteriorLeft, kFirstTextRow + 15), 0x30);
    EXPECT_EQ(attr_at(kInteriorRight, kFirstTextRow + 15), 0x30);
    // The frame beside the text area is untouched.
    EXPECT_EQ(char_at(kInteriorLeft - 1, kFirstTextRow), 0xBA);
    EXPECT_EQ(attr_at(kInteriorLeft - 1, kFirstTextRow), 0x3F);
}

}  // namespace
