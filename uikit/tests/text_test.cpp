// Escape-aware text: length, escapes with their one-level save, placement,
// clipping and centring in the viewport.
#include "kit_fixture.h"

namespace {

class TextTest : public KitTest {};

TEST_F(TextTest, LengthCountsVisibleCellsOnly) {
    struct Case {
        std::string_view text;
        int cells;
    };
    // Worked: "Total free space " is 17 cells and "%u" is 2; the ESC '*' pair before " KB" is
    // consumed together with the space, which counts, so 17 + 2 + 3 = 22. An ESC with fewer than
    // two bytes after it counts nothing.
    const Case cases[] = {
        {"Total free space \x1b\x0e%u\x1b* KB", 22},
        {" Conversion file \x1b\x0e'%s\x1b*' from \x1b\x0f%s\x1b* ", 30},
        {"", 0},
        {"abc", 3},
        {std::string_view("ab\0cd", 5), 2},  // ends at the NUL
        {"ab\x1b", 2},                        // pair cut short by the end
        {"ab\x1b\x0e", 2},
        {"\x1b\x0e\x1b", 1},  // the character after a pair is drawn as is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui_text_length(c.text), c.cells) << c.text;
    }
}

TEST_F(TextTest, TextEndsAtItsFirstNul) {
    using namespace std::string_view_literals;
    EXPECT_EQ(until_nul("ab\0cd\0"sv), "ab");
    EXPECT_EQ(until_nul("\0ab"sv), "");
    EXPECT_EQ(until_nul("abc"), "abc");
    EXPECT_EQ(until_nul(""), "");
}

TEST_F(TextTest, PairsTakeNoCellAndStarRestores) {
    // The literal is split after each code byte so that the next letter is not read as another hex
    // digit of the \x escape.
    ui_text(1, 1, "a\x1b\x0e" "b\x1b*c", 0x4F);
    EXPECT_EQ(picture(1, 1, 4, 1), "abc ");
    EXPECT_EQ(attr_at(1, 1), 0x4F);
    // 0x4F & 0xF0 keeps 0x40, and the code 0x0E is or'd in to give 0x4E.
    EXPECT_EQ(attr_at(2, 1), 0x4E);
    EXPECT_EQ(attr_at(3, 1), 0x4F);
    EXPECT_EQ(attr_at(4, 1), 0x07);
}

TEST_F(TextTest, OnlyOneAttributeIsRemembered) {
    ui_text(1, 1, "\x1b\x0e" "A\x1b\x0f" "B\x1b*C", 0x17);
    EXPECT_EQ(picture(1, 1, 3, 1), "ABC");
    // Each pair other than '*' saves the current attribute first, so the second pair saves 0x1E
    // and '*' returns to it.
    EXPECT_EQ(attr_at(1, 1), 0x1E);
    EXPECT_EQ(attr_at(2, 1), 0x1F);
    EXPECT_EQ(attr_at(3, 1), 0x1E);  // yellow of the first pair, not 0x17
}

TEST_F(TextTest, SavedAttributeStartsAtZeroEveryCall) {
    ui_text(1, 1, "\x1b\x0e" "A", 0x17);
    ui_text(1, 2, "\x1b*B", 0x17);
    EXPECT_EQ(char_at(1, 2), 'B');
    // saved starts at 0 in each ui_text call, so an ESC '*' that comes before any other pair gives
    // attribute 0x00.
    EXPECT_EQ(attr_at(1, 2), 0x00);
}

TEST_F(TextTest, KeepsBackgroundAndBlinkUnderAPair) {
    ui_text(1, 1, "\x1b\x0f" "A", 0xC2);
    // 0xC2 & 0xF0 keeps 0xC0, the background together with its top bit, and the code 0x0F makes it
    // 0xCF.
    EXPECT_EQ(attr_at(1, 1), 0xCF);
}

TEST_F(TextTest, PlacesRelativeToTheViewportAndLeavesTheCursor) {
    set_viewport(11, 5, 20, 8);
    platform::cursor_set(0, 0);
    ui_text(3, 2, "xy", 0x07);
    // The viewport's first column is absolute 11 (view_left 10), so x = 3 lands on column 13.
    EXPECT_EQ(picture(11, 6, 15, 6), "  xy ");
    int column = -1, row = -1;
    cursor_get(column, row);
    // The cursor was put at platform (0, 0) after set_viewport had moved it; ui_text leaves it
    // there, and it reads back 1-based.
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 1);
}

TEST_F(TextTest, TextThatDoesNotFitIsNotDrawnAtAll) {
    set_viewport(11, 5, 20, 8);  // 10 x 4
    struct Case {
        int x;
        int y;
        std::string_view text;
        bool drawn;
    };
    // A text is rejected when x + cells - 1 exceeds the width 10: 2 + 10 - 1 = 11 and 11 + 1 - 1 =
    // 11 fail, while 1 + 10 - 1 = 10 passes. A y of 5 exceeds the height 4.
    const Case cases[] = {
        {1, 1, "0123456789", true},
        {2, 1, "0123456789", false},
        {1, 1, "\x1b\x0e" "0123456789", true},  // the pair takes no cell
        {10, 4, "z", true},
        {11, 1, "z", false},
        {1, 5, "z", false},
    };
    for (const Case& c : cases) {
        reset_kit(3);
        set_viewport(11, 5, 20, 8);
        ui_text(c.x, c.y, c.text, 0x1F);
        bool any = false;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                // Every case draws in 0x1F, so any attribute other than 0x07 means something was
                // drawn.
                any = any || attr_at(column, row) != 0x07;
            }
        }
        EXPECT_EQ(any, c.drawn) << c.x << "," << c.y << " " << c.text;
    }
}

TEST_F(TextTest, CentresAndLetsAWideCentredTextStartLeftOfTheViewport) {
    set_viewport(11, 5, 20, 8);  // width 10
    // 2 + (9 - 4) / 2 = 4, so the text starts at absolute column 10 + 4 = 14, three blanks into
    // the viewport.
    ui_text(-1, 1, "abcd", 0x07);
    EXPECT_EQ(picture(11, 5, 20, 5), "   abcd   ");
    // 2 + (9 - 14) / 2 = 0: one cell left of the viewport.
    ui_text(-1, 2, "ABCDEFGHIJKLMN", 0x07);
    EXPECT_EQ(picture(9, 6, 24, 6), " ABCDEFGHIJKLMN ");
    // An odd surplus: 2 + (79 - 4) / 2 = 39.
    set_viewport(1, 1, 80, 25);
    ui_text(-1, 1, "abcd", 0x07);
    EXPECT_EQ(picture(38, 1, 43, 1), " abcd ");
}

TEST_F(TextTest, NothingIsDrawnOutsideTextModes) {
    for (int mode : {0, 1, 4}) {
        reset_kit(mode);
        // Modes 0, 1 and 4 are not 2, 3 or 7, so video_init leaves video_ok at 0, and none of the
        // three output calls may reach the screen.
        EXPECT_EQ(video_init(), 0);
        EXPECT_EQ(video.video_ok, 0);
        ui_text(1, 1, "abc", 0x1F);
        put_cell(5, 5, 'x', 0x1F);
        put_text_raw(0, 2, "raw", 0x1F);
        EXPECT_EQ(picture(1, 1, 5, 5), "     \n     \n     \n     \n     ") << mode;
    }
}

TEST_F(TextTest, VideoInitTellsTextModesApart) {
    struct Case {
        int mode;
        int result;
        uint16_t segment;
    };
    // Colour modes 2 and 3 share segment 0xB800; monochrome mode 7 uses 0xB000.
    const Case cases[] = {{2, 2, 0xB800}, {3, 3, 0xB800}, {7, 7, 0xB000}};
    for (const Case& c : cases) {
        reset_kit(c.mode);
        EXPECT_EQ(video_init(), c.result);
        EXPECT_EQ(video.video_ok, 1);
        EXPECT_EQ(video.video_segment, c.segment);
        EXPECT_EQ(video_mode_get(), c.mode);
    }
}

}  // namespace
