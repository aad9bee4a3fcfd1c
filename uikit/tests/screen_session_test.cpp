// Full-screen operation: what screen_open takes and screen_close gives back.
#include "kit_fixture.h"

namespace {

class ScreenSessionTest : public KitTest {};

// The test's chain: the user's pattern, a small viewport, the cursor at platform (12, 20) and
// shape 0x0D0E; screen_open must give a blank 80 x 25 viewport and a hidden cursor, and
// screen_close must give back every byte, the shape and the cursor.
TEST_F(ScreenSessionTest, OpenSavesAndClearsCloseGivesEverythingBack) {
    fill_pattern();
    const std::string users_screen = screen_bytes();
    set_viewport(5, 5, 10, 10);
    platform::cursor_set(12, 20);
    platform::cursor_shape_set(0x0D0E);

    screen_open();
    EXPECT_EQ(video.screen_is_open, 1);
    EXPECT_EQ(platform::cursor_shape_get(), kCursorHidden);
    EXPECT_EQ(picture(1, 1, 80, 25).find_first_not_of(" \n"), std::string::npos);
    EXPECT_EQ(attr_at(40, 12), 0x07);
    EXPECT_EQ(viewport_width(), 80);
    EXPECT_EQ(viewport_height(), 25);

    Window w;
    w.x = 10;
    w.y = 5;
    w.width = 20;
    w.height = 5;
    window_open(w, " Program ");
    put_cell(70, 20, '#', 0x4F);

    screen_close();
    EXPECT_EQ(video.screen_is_open, 0);
    EXPECT_EQ(screen_bytes(), users_screen);
    EXPECT_EQ(platform::cursor_shape_get(), 0x0D0E);
    int column = 0, row = 0;
    cursor_get(column, row);
    // cursor_get adds 1 to each platform coordinate, so the saved platform position (12, 20) reads
    // back as (13, 21).
    EXPECT_EQ(column, 13);
    EXPECT_EQ(row, 21);
}

TEST_F(ScreenSessionTest, CloseWithoutOpenChangesNothing) {
    fill_pattern();
    const std::string before = screen_bytes();
    platform::cursor_shape_set(0x0607);
    // With no screen_open, screen_is_open is still 0, and the close must leave both the cells and
    // the shape alone.
    screen_close();
    EXPECT_EQ(screen_bytes(), before);
    EXPECT_EQ(platform::cursor_shape_get(), 0x0607);
}

TEST_F(ScreenSessionTest, ReopenAroundTheShellSavesTheScreenTheShellLeft) {
    screen_open();
    put_text_raw(0, 1, "program", 0x1F);
    std::vector<uint8_t> program(kScreenBytes);
    save_rect(1, 1, 80, 25, program);
    screen_close();

    put_text_raw(0, 0, "shell output", 0x07);  // what the shell left
    const std::string shell_screen = screen_bytes();

    // This second open must save the screen the shell left: the restored program image hides the
    // shell text, yet the close below must bring that text back.
    screen_open();
    restore_rect(1, 1, 80, 25, program);
    EXPECT_EQ(picture(1, 2, 7, 2), "program");
    EXPECT_EQ(picture(1, 1, 12, 1), "            ");
    screen_close();
    EXPECT_EQ(screen_bytes(), shell_screen);
}

TEST_F(ScreenSessionTest, InputLineShowsTheCursorTheUserHad) {
    platform::cursor_shape_set(0x0B0C);
    screen_open();
    uint16_t while_editing = 0;
    // The shape is read while ui_input waits for input; it must be the user's shape from before
    // screen_open, and hidden again once the input line returns.
    when_waiting([&] { while_editing = platform::cursor_shape_get(); }, "\r");
    std::string buffer;
    ui_input(-1, -1, "Name", 8, buffer);
    EXPECT_EQ(while_editing, 0x0B0C);
    EXPECT_EQ(platform::cursor_shape_get(), kCursorHidden);
    screen_close();
    EXPECT_EQ(platform::cursor_shape_get(), 0x0B0C);
}

}  // namespace
