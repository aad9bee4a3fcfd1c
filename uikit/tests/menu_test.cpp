// The menu: layout, wrap-around moves, and the callback contract.
#include "kit_fixture.h"

#include <vector>

namespace {

// ui_menu stops at the nullptr. Each item is padded to 16 characters, which makes the menu's inner
// width 18.
const char* const kFiveItems[] = {
    "    Unsorted    ", "  Sort by Name  ", "  Sort by Ext.  ", "  Sort by Size  ",
    "   File mask    ", nullptr,
};

// What the callbacks saw, and what they answer.
std::vector<int> chosen;
// An answer of 0 closes the menu after the callback and 1 keeps it open; chosen and answer are
// file globals, so SetUp clears them for each test.
int answer;

int record(Window&, int item) {
    chosen.push_back(item);
    return answer;
}

class MenuTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        chosen.clear();
        answer = 0;
    }
};

TEST_F(MenuTest, LayoutAndColours) {
    // ui_menu(3, 5, ...) puts the frame's corner at column 5, row 3. The title sits in the top
    // border in 0x4E, the first item's bar is 0x30 over only its 16 cells, and the shadow falls
    // one column right and one row down.
    fill_screen(' ', 0x1E);
    std::string shown;
    std::string colours;
    when_waiting(
        [&] {
            shown = picture(5, 3, 25, 10);
            colours = attr_map(5, 3, 25, 10,
                               {{0x70, 'd'}, {0x4E, 'y'}, {0x30, 'S'}, {0x1E, '.'}, {0x06, 's'}});
        },
        "\x1b");
    ui_menu(3, 5, "RT panel", kFiveItems, record);
    EXPECT_EQ(shown,
              "╔═════RT panel═════╗ \n"
              "║     Unsorted     ║ \n"
              "║   Sort by Name   ║ \n"
              "║   Sort by Ext.   ║ \n"
              "║   Sort by Size   ║ \n"
              "║    File mask     ║ \n"
              "╚══════════════════╝ \n"
              "                     ");
    EXPECT_EQ(colours,
              "ddddddyyyyyyyydddddd.\n"
              "ddSSSSSSSSSSSSSSSSdds\n"
              "dddddddddddddddddddds\n"
              "dddddddddddddddddddds\n"
              "dddddddddddddddddddds\n"
              "dddddddddddddddddddds\n"
              "dddddddddddddddddddds\n"
              ".ssssssssssssssssssss");
    // ESC closes the menu without a callback and gives back the blank area.
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(picture(5, 3, 25, 10).find_first_not_of(" \n"), std::string::npos);
}

TEST_F(MenuTest, MovesWrapAndJump) {
    const std::string up = scan(platform::kScanUp);
    const std::string down = scan(platform::kScanDown);
    const std::string home = scan(platform::kScanHome);
    const std::string end = scan(platform::kScanEnd);
    struct Case {
        const char* name;
        std::string keys;
        int item;
        int beeps;
    };
    // Moves wrap at both ends, Home and End jump, and any other key beeps without moving. With
    // answer 0, each Enter ends the menu after one callback, so chosen holds exactly one item.
    const Case cases[] = {
        {"Enter at once", "\r", 0, 0},
        {"Up from the first", up + "\r", 4, 0},
        {"Down from the last", up + down + "\r", 0, 0},
        {"Down twice", down + down + "\r", 2, 0},
        {"End", end + "\r", 4, 0},
        {"Home", down + down + home + "\r", 0, 0},
        {"Up from the third", down + down + up + "\r", 1, 0},
        {"letter buzzes", "s" + down + "\r", 1, 1},
        {"PgDn buzzes", scan(platform::kScanPgDn) + "\r", 0, 1},
        {"Left buzzes", down + scan(platform::kScanLeft) + "\r", 1, 1},
    };
    for (const Case& c : cases) {
        reset_kit(3);
        chosen.clear();
        platform::headless_push_keys(c.keys);
        ui_menu(3, 5, "RT panel", kFiveItems, record);
        EXPECT_EQ(chosen, std::vector<int>{c.item}) << c.name;
        EXPECT_EQ(platform::headless_beep_count(), c.beeps) << c.name;
    }
}

TEST_F(MenuTest, SelectedItemIsHighlightedWhereTheMoveLeftIt) {
    // Up from the first item wraps to the fifth, whose row 8 carries the highlight.
    platform::headless_push_keys(scan(platform::kScanUp));
    std::string colours;
    when_waiting([&] { colours = attr_map(7, 4, 7, 8, {{0x70, 'd'}, {0x30, 'S'}}); }, "\x1b");
    ui_menu(3, 5, "RT panel", kFiveItems, record);
    EXPECT_EQ(colours, "d\nd\nd\nd\nS");
}

TEST_F(MenuTest, CallbackReturningOneKeepsTheMenuAndItsSelection) {
    answer = 1;
    const std::string down = scan(platform::kScanDown);
    // Down and then Enter twice calls back item 1 both times, because the menu stays on it. Down
    // again gives 2, and ESC ends the menu.
    platform::headless_push_keys(down + "\r\r" + down + "\r\x1b");
    ui_menu(3, 5, "RT panel", kFiveItems, record);
    EXPECT_EQ(chosen, (std::vector<int>{1, 1, 2}));
}

TEST_F(MenuTest, EscClosesWithoutTheCallback) {
    platform::headless_push_keys(scan(platform::kScanDown) + "\x1b");
    ui_menu(3, 5, "RT panel", kFiveItems, record);
    EXPECT_TRUE(chosen.empty());
}

// Global so that the plain-function callback can reach the test's window.
Window* parameter_window;

// Like the options menu: redraws its own window, then gives the viewport
// back to the menu before it asks to stay open.
int redraw_elsewhere(Window& menu, int item) {
    chosen.push_back(item);
    // The text goes to window-relative (2, 2), which for params at x 40, y 3 is screen column 41,
    // row 4. The nested ui_input takes the second queued Enter, and reactivating the menu makes
    // its later highlight move land in the menu.
    window_activate(*parameter_window);
    ui_text(2, 2, "changed", 0x1F);
    std::string name = "x";
    ui_input(-1, 20, "Name", 8, name);
    window_activate(menu);
    return 1;
}

TEST_F(MenuTest, CallbackThatActivatesTheMenuKeepsLaterRedrawsInIt) {
    Window params;
    params.x = 40;
    params.y = 3;
    params.width = 30;
    params.height = 6;
    params.fill_attr = 0x17;
    params.frame_attr = 0x17;
    params.title_attr = 0x17;
    ASSERT_EQ(window_open(params, " Parameters "), 0);
    parameter_window = &params;
    // The first Enter calls back item 0, the second closes the nested input, and Down then moves
    // the bar to item 1 on row 5.
    platform::headless_push_keys("\r\r" + scan(platform::kScanDown));
    std::string colours;
    when_waiting([&] { colours = attr_map(7, 4, 7, 6, {{0x70, 'd'}, {0x30, 'S'}}); }, "\x1b");
    ui_menu(3, 5, "RT panel", kFiveItems, redraw_elsewhere);
    EXPECT_EQ(chosen, std::vector<int>{0});
    EXPECT_EQ(colours, "d\nS\nd");
    EXPECT_EQ(picture(41, 4, 47, 4), "changed");
    window_close(params);
}

TEST_F(MenuTest, WidthFollowsTheTitleWhenLonger) {
    // The 12-character title is wider than the items, so the inner width is 14 and the items start
    // one space in.
    const char* const items[] = {"One", "Two", nullptr};
    std::string shown;
    when_waiting([&] { shown = picture(1, 1, 16, 4); }, "\x1b");
    ui_menu(1, 1, "Disk options", items, record);
    EXPECT_EQ(shown,
              "╔═Disk options═╗\n"
              "║ One          ║\n"
              "║ Two          ║\n"
              "╚══════════════╝");
}

// An empty list draws no box and makes no callback.
TEST_F(MenuTest, EmptyListShowsNothing) {
    const char* const items[] = {nullptr};
    ui_menu(1, 1, "Empty", items, record);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(picture(1, 1, 10, 1), "          ");
}

}  // namespace
