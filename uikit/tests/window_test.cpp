// Windows: placement and centring, frames, titles, shadow, the viewport they
// set, and the screen they give back.
#include "kit_fixture.h"

namespace {

class WindowTest : public KitTest {};

// Distinct fill, frame and title attributes let attr_map tell the three apart; all other fields
// keep Window's defaults.
Window framed(int x, int y, int width, int height, int shadow, int style) {
    Window w;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    w.shadow = shadow;
    w.frame_style = style;
    w.fill_attr = 0x17;
    w.frame_attr = 0x1F;
    w.title_attr = 0x1D;
    return w;
}

TEST_F(WindowTest, CentredWindowLiesWhereTheArithmeticSays) {
    Window w = framed(-1, -1, 38, 7, 1, 2);
    Rect r = window_rect(w);
    // (80 - 38) / 2 + 1 = 22 and 22 + 38 - 1 = 59; (25 - 7) / 2 + 1 = 10 and 10 + 7 - 1 = 16.
    EXPECT_EQ(r.left, 22);
    EXPECT_EQ(r.right, 59);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.bottom, 16);
    ASSERT_EQ(window_open(w, ""), 0);
    EXPECT_EQ(w.is_open, 1);
    // The saved copy holds the 39 x 8 rectangle with the shadow.
    EXPECT_EQ(w.saved_bytes, 39u * 8u * 2u);
    EXPECT_EQ(char_at(22, 10), 0xC9);  // ╔
    EXPECT_EQ(char_at(59, 16), 0xBC);  // ╝
    EXPECT_EQ(char_at(21, 10), ' ');
    EXPECT_EQ(char_at(60, 10), ' ');
    window_close(w);
}

TEST_F(WindowTest, DrawsFrameFillTitleAndShadow) {
    fill_pattern();
    Window w = framed(3, 2, 12, 4, 1, 2);
    ASSERT_EQ(window_open(w, " Ab "), 0);
    // The title " Ab " is 4 long, under 12 - 2, so it starts at offset (12 - 4) / 2 = 4, column 7.
    // The shadow row runs from column 4 to 15, and the shadow column 15 covers rows 3 to 5.
    EXPECT_EQ(picture(2, 1, 16, 7),
              "BCDEFGHIJKLMNOP\n"
              "B╔═══ Ab ═══╗OP\n"
              "B║          ║OP\n"
              "B║          ║OP\n"
              "B╚══════════╝OP\n"
              "BCDEFGHIJKLMNOP\n"
              "BCDEFGHIJKLMNOP");
    // F frame, f fill, t title, s shadow (0x1E & 7), p untouched pattern.
    EXPECT_EQ(attr_map(2, 1, 16, 7,
                       {{0x1F, 'F'}, {0x17, 'f'}, {0x1D, 't'}, {0x1E, 'p'}, {0x06, 's'}}),
              "ppppppppppppppp\n"
              "pFFFFttttFFFFpp\n"
              "pFffffffffffFsp\n"
              "pFffffffffffFsp\n"
              "pFFFFFFFFFFFFsp\n"
              "ppssssssssssssp\n"
              "ppppppppppppppp");
}

TEST_F(WindowTest, FrameStyles) {
    struct Case {
        int style;
        const char* top;
        const char* side;
        const char* bottom;
    };
    // Style 0 draws blanks and style 1 single lines; any other value draws double lines, as style
    // 5 shows.
    const Case cases[] = {
        {0, "    ", "    ", "    "},
        {1, "┌──┐", "│  │", "└──┘"},
        {2, "╔══╗", "║  ║", "╚══╝"},
        {5, "╔══╗", "║  ║", "╚══╝"},
    };
    for (const Case& c : cases) {
        reset_kit(3);
        Window w = framed(1, 1, 4, 3, 0, c.style);
        ASSERT_EQ(window_open(w, ""), 0);
        EXPECT_EQ(picture(1, 1, 4, 3),
                  std::string(c.top) + "\n" + c.side + "\n" + c.bottom)
            << c.style;
    }
}

TEST_F(WindowTest, TitleIsDrawnOnlyWhenShorterThanWidthLessTwo) {
    struct Case {
        int width;
        const char* title;
        const char* top;
    };
    const Case cases[] = {
        {10, "1234567", "╔1234567═╗"},   // 7 < 8, at offset (10 - 7) / 2 = 1
        {10, "12345678", "╔════════╗"},  // 8 = width - 2: left out
        {10, "123456789AB", "╔════════╗"},
        {10, "ab", "╔═══ab═══╗"},  // offset 4
        {11, "ab", "╔═══ab════╗"},
    };
    // Width 11 with "ab" gives offset (11 - 2) / 2 = 4, which leaves three ═ before the title and
    // four after it.
    for (const Case& c : cases) {
        reset_kit(3);
        Window w = framed(1, 1, c.width, 3, 0, 2);
        ASSERT_EQ(window_open(w, c.title), 0);
        EXPECT_EQ(picture(1, 1, c.width, 1), c.top) << c.title;
    }
}

TEST_F(WindowTest, WindowIsTheViewportFrameIncluded) {
    Window w = framed(10, 5, 20, 6, 0, 2);
    ASSERT_EQ(window_open(w, ""), 0);
    int column = 0, row = 0;
    cursor_get(column, row);
    // The viewport includes the frame, so set_viewport put the cursor on the frame's top-left
    // corner.
    EXPECT_EQ(column, 10);
    EXPECT_EQ(row, 5);
    ui_text(2, 2, "x", 0x17);
    // view_left is 9, so x = 2 gives absolute column 11; view_put_char at (20, 6) gives absolute
    // (29, 10).
    EXPECT_EQ(char_at(11, 6), 'x');
    view_put_char(20, 6, '*', 0x17);
    EXPECT_EQ(char_at(29, 10), '*');
    view_put_char(21, 6, '!', 0x17);  // beyond the width: dropped
    EXPECT_EQ(char_at(30, 10), ' ');
}

TEST_F(WindowTest, CloseGivesTheScreenBackInReverseOrder) {
    fill_pattern();
    const std::string before = screen_bytes();
    Window a = framed(5, 3, 30, 10, 1, 2);
    Window b = framed(20, 8, 40, 12, 1, 1);
    ASSERT_EQ(window_open(a, " A "), 0);
    const std::string with_a = screen_bytes();
    ASSERT_EQ(window_open(b, " B "), 0);
    window_close(b);
    // b's saved copy was taken over a's frame, so closing in reverse order restores each earlier
    // screen exactly.
    EXPECT_EQ(screen_bytes(), with_a);
    EXPECT_EQ(b.is_open, 0);
    // Close frees the copy, and that is what makes the second close of a change nothing.
    EXPECT_FALSE(b.saved_background);
    window_close(a);
    EXPECT_EQ(screen_bytes(), before);
    // A second close has nothing to give back and changes nothing.
    put_cell(6, 4, '#', 0x07);
    window_close(a);
    EXPECT_EQ(char_at(6, 4), '#');
}

TEST_F(WindowTest, ViewportStaysOnAClosedWindowUntilActivated) {
    Window below = framed(1, 2, 80, 20, 0, 2);
    Window box = framed(30, 10, 10, 5, 1, 2);
    ASSERT_EQ(window_open(below, ""), 0);
    ASSERT_EQ(window_open(box, ""), 0);
    window_close(box);
    ui_text(2, 2, "q", 0x07);
    // The closed box is still the viewport, with 0-based left 29 and top 9, so (2, 2) becomes
    // absolute (31, 11).
    EXPECT_EQ(char_at(31, 11), 'q');
    window_activate(below);
    ui_text(2, 2, "r", 0x07);
    // below starts at column 1, row 2, so (2, 2) becomes absolute (2, 3).
    EXPECT_EQ(char_at(2, 3), 'r');
}

TEST_F(WindowTest, ShadowOnTheScreenEdgeStaysOnTheScreen) {
    fill_pattern();
    // Right edge at column 80, bottom at row 25: the shadow falls outside.
    Window w = framed(71, 20, 10, 6, 1, 2);
    ASSERT_EQ(window_open(w, ""), 0);
    // Nothing wrapped into the first column of the rows below the top.
    EXPECT_EQ(attr_at(1, 21), 0x1E);
    EXPECT_EQ(attr_at(1, 25), 0x1E);
    window_close(w);
    // The corner cell lies inside the window and comes back from the saved pattern.
    EXPECT_EQ(char_at(80, 25), 'B');
    EXPECT_EQ(attr_at(80, 25), 0x1E);
}

TEST_F(WindowTest, SizeThatIsNotPositiveOpensNothing) {
    Window w = framed(1, 1, 0, 5, 0, 2);
    // A zero width fails before anything is saved or drawn.
    EXPECT_EQ(window_open(w, ""), -1);
    EXPECT_EQ(w.is_open, 0);
    EXPECT_FALSE(w.saved_background);
}

TEST_F(WindowTest, InvalidViewportIsIgnored) {
    struct Case {
        int left, top, right, bottom;
    };
    // Each case breaks one rule: right 81, left 0, top 0, bottom 26, right < left, bottom < top,
    // and negative values.
    const Case cases[] = {
        {1, 1, 81, 25}, {0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 80, 26},
        {5, 1, 4, 25},  {1, 5, 80, 4},  {-1, -1, 10, 10},
    };
    for (const Case& c : cases) {
        set_viewport(11, 5, 20, 8);
        platform::cursor_set(40, 20);
        set_viewport(c.left, c.top, c.right, c.bottom);
        // The viewport from the valid call, stored 0-based, must survive every invalid call.
        EXPECT_EQ(video.view_left, 10);
        EXPECT_EQ(video.view_right, 19);
        EXPECT_EQ(video.view_top, 4);
        EXPECT_EQ(video.view_bottom, 7);
        int column = 0, row = 0;
        cursor_get(column, row);
        // An ignored call also leaves the cursor at platform (40, 20), which reads back as (41,
        // 21).
        EXPECT_EQ(column, 41);
        EXPECT_EQ(row, 21);
    }
}

}  // namespace
