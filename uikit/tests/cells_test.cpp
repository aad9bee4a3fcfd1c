// Raw text, cells, rectangles, clearing and scrolling the viewport.
#include "kit_fixture.h"

#include <vector>

namespace {

class CellsTest : public KitTest {};

// Raw text takes zero-based coordinates: (78, 2) is column 79, row 3, so "ab" fills the last two
// columns and "cd" wraps to columns 1 and 2 of row 4.
TEST_F(CellsTest, RawTextIsZeroBasedAndGoesOnInTheNextRow) {
    put_text_raw(78, 2, "abcd", 0x1F);
    EXPECT_EQ(picture(79, 3, 80, 3), "ab");
    EXPECT_EQ(picture(1, 4, 2, 4), "cd");
    EXPECT_EQ(attr_at(2, 4), 0x1F);
    // Escapes are not interpreted.
    put_text_raw(0, 0, "\x1b*x", 0x1F);
    EXPECT_EQ(char_at(1, 1), 0x1B);
    EXPECT_EQ(char_at(2, 1), '*');
}

TEST_F(CellsTest, RawTextStopsAtTheEndOfTheScreen) {
    // (78, 24) is column 79 of the last row. "yz" would fall past cell (80, 25) and is dropped.
    put_text_raw(78, 24, "wxyz", 0x1F);
    EXPECT_EQ(picture(79, 25, 80, 25), "wx");
    // Starting two cells before the screen, 'a' and 'b' are lost and 'c' lands in (1, 1).
    put_text_raw(-2, 0, "abc", 0x1F);
    EXPECT_EQ(char_at(1, 1), 'c');
}

TEST_F(CellsTest, CellsOutsideTheScreenAreIgnored) {
    // Column 81, row 26 and column 0 are all off the 80 x 25 screen. Writing there changes
    // nothing, and get_cell there gives character 0.
    put_cell(81, 1, 'x', 0x1F);
    put_cell(1, 26, 'x', 0x1F);
    put_cell(0, 5, 'x', 0x1F);
    EXPECT_EQ(char_at(1, 2), ' ');
    EXPECT_EQ(get_cell(81, 1).ch, 0);
    put_cell(80, 25, 'z', 0x2A);
    Cell cell = get_cell(80, 25);
    EXPECT_EQ(cell.ch, 'z');
    EXPECT_EQ(cell.attr, 0x2A);
}

TEST_F(CellsTest, RectanglesGoRowByRowTwoBytesPerCell) {
    put_text_raw(2, 1, "ab", 0x11);
    put_text_raw(2, 2, "cd", 0x22);
    // The 2 x 2 rectangle is 4 cells of a character byte and an attribute byte each, so 8 bytes.
    std::vector<uint8_t> buffer(rect_bytes(3, 2, 4, 3));
    ASSERT_EQ(buffer.size(), 8u);
    save_rect(3, 2, 4, 3, buffer);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{'a', 0x11, 'b', 0x11, 'c', 0x22, 'd', 0x22}));
    // The same 8 bytes go into a 4 x 1 rectangle. The rows are laid out again by the target's
    // width, so 'c' lands in column 12 with attribute 0x22.
    restore_rect(10, 10, 13, 10, buffer);
    EXPECT_EQ(picture(10, 10, 13, 10), "abcd");
    EXPECT_EQ(attr_at(12, 10), 0x22);
}

TEST_F(CellsTest, AShortBufferEndsTheCopy) {
    std::vector<uint8_t> buffer = {'x', 0x1F, 'y', 0x1F};
    // The 3 x 2 target needs 12 bytes but gets 4. Two cells are written and the rest stay blank.
    restore_rect(1, 1, 3, 2, buffer);
    EXPECT_EQ(picture(1, 1, 3, 2), "xy \n   ");
}

TEST_F(CellsTest, ClearBlanksTheViewportOnly) {
    // Cleared cells take attribute 0x07, while the cells around the viewport keep the pattern and
    // its attribute.
    fill_pattern();
    set_viewport(3, 2, 5, 3);
    clear_viewport();
    EXPECT_EQ(picture(2, 1, 6, 4), "BCDEF\nB   F\nB   F\nBCDEF");
    EXPECT_EQ(attr_at(3, 2), 0x07);
    EXPECT_EQ(attr_at(2, 2), 0x1E);
}

TEST_F(CellsTest, ScrollViewportDirectionsAndInset) {
    struct Case {
        int inset;
        int direction;
        int lines;
        const char* after;
    };
    // Viewport columns 1-3, rows 1-4, holding rows "aaa" "bbb" "ccc" "ddd".
    const Case cases[] = {
        {0, 1, 1, "bbb\nccc\nddd\n   "},
        {0, 1, 0, "bbb\nccc\nddd\n   "},  // 0 lines: one
        {0, 2, 2, "   \n   \naaa\nbbb"},
        {1, 1, 1, "aaa\nbcb\nc c\nddd"},  // the interior is column 2, rows 2-3
        {1, 2, 1, "aaa\nb b\ncbc\nddd"},
        {0, 3, 1, "aaa\nbbb\nccc\nddd"},  // no such direction
        {0, 0, 1, "aaa\nbbb\nccc\nddd"},
    };
    // Each case starts from a fresh kit with the four rows written at zero-based row 0 to 3.
    for (const Case& c : cases) {
        reset_kit(3);
        put_text_raw(0, 0, "aaa", 0x07);
        put_text_raw(0, 1, "bbb", 0x07);
        put_text_raw(0, 2, "ccc", 0x07);
        put_text_raw(0, 3, "ddd", 0x07);
        set_viewport(1, 1, 3, 4);
        // Direction 1 moves lines up and 2 moves them down. Any other direction changes nothing,
        // and 0 lines acts as 1. Inset 1 scrolls only the interior: column 2 of rows 2-3 holds
        // 'b','c', which becomes 'c',' '.
        scroll_viewport(c.inset, c.direction, 0x5A, c.lines);
        EXPECT_EQ(picture(1, 1, 3, 4), c.after)
            << c.inset << " " << c.direction << " " << c.lines;
    }
}

TEST_F(CellsTest, ScrollFillsNewLinesInTheGivenAttribute) {
    set_viewport(1, 1, 3, 4);
    // Only the blank line scrolled in takes 0x5A. The moved line keeps 0x07.
    scroll_viewport(0, 1, 0x5A, 1);
    EXPECT_EQ(attr_at(1, 4), 0x5A);
    EXPECT_EQ(attr_at(1, 3), 0x07);
}

TEST_F(CellsTest, GotoMovesTheCursorInsideTheViewportOnly) {
    // view_goto is viewport-relative. (10, 4) is column 11 + 10 - 1 = 20 and row 5 + 4 - 1 = 8,
    // the viewport's last cell.
    set_viewport(11, 5, 20, 8);
    view_goto(10, 4);
    int column = 0, row = 0;
    cursor_get(column, row);
    EXPECT_EQ(column, 20);
    EXPECT_EQ(row, 8);
    // (11, 1) would be column 21, outside the viewport, so the cursor stays at 20, 8.
    view_goto(11, 1);
    cursor_get(column, row);
    EXPECT_EQ(column, 20);
    EXPECT_EQ(row, 8);
}

}  // namespace
