// Message boxes: layouts, colours, button choice, default titles, and the
// screen they give back.
#include "kit_fixture.h"

#include "platform/cp866.h"

#include <functional>

namespace {

class MessageBoxTest : public KitTest {};

// The boxes are drawn over blanks in 0x1E ('.'), whose shadow is 0x06 ('s').
const std::map<uint8_t, char> kAlertLegend = {
    {0x4F, 'W'}, {0x47, 't'}, {0x30, 'S'}, {0x1E, '.'}, {0x06, 's'}};

// In the legend, 0x4F is the box, 0x47 the text and the unselected button, and 0x30 the selected
// button. ui_ask(11, -1, ...) puts the box at row 11 and centres it: the 21-character text plus
// two spaces on each side gives 25 cells inside and 27 with the frame, columns 27-53. Yes starts
// selected, so Enter returns 0. After closing, even the shadow cell at (28, 18) has its 0x1E back.
TEST_F(MessageBoxTest, QuestionBoxLayoutAndColours) {
    fill_screen(' ', 0x1E);
    std::string shown;
    std::string colours;
    when_waiting(
        [&] {
            shown = picture(27, 11, 54, 18);
            colours = attr_map(27, 11, 54, 18, kAlertLegend);
        },
        "\r");
    EXPECT_EQ(ui_ask(11, -1, " Delete ", "Delete file 'ABC.TXT'"), 0);
    EXPECT_EQ(shown,
              "╔════════ Delete ═════════╗ \n"
              "║                         ║ \n"
              "║  Delete file 'ABC.TXT'  ║ \n"
              "║                         ║ \n"
              "║    [ Yes ]  [  No  ]    ║ \n"
              "║                         ║ \n"
              "╚═════════════════════════╝ \n"
              "                            ");
    EXPECT_EQ(colours,
              "WWWWWWWWWWWWWWWWWWWWWWWWWWW.\n"
              "WWWWWWWWWWWWWWWWWWWWWWWWWWWs\n"
              "WWWtttttttttttttttttttttWWWs\n"
              "WWWWWWWWWWWWWWWWWWWWWWWWWWWs\n"
              "WWWWWSSSSSSSWWttttttttWWWWWs\n"
              "WWWWWWWWWWWWWWWWWWWWWWWWWWWs\n"
              "WWWWWWWWWWWWWWWWWWWWWWWWWWWs\n"
              ".sssssssssssssssssssssssssss");
    // Closed: the screen is blank again.
    EXPECT_EQ(picture(27, 11, 54, 18).find_first_not_of(" \n"), std::string::npos);
    EXPECT_EQ(attr_at(28, 18), 0x1E);
}

TEST_F(MessageBoxTest, ChoiceKeys) {
    struct Case {
        const char* name;
        std::string keys;
        int result;
        int beeps;
    };
    const std::string left = scan(platform::kScanLeft);
    const std::string right = scan(platform::kScanRight);
    // Enter returns the selected button, 0 or 1, and ESC returns 1 from either button. Left and
    // Right wrap between the two. Letters, Tab, Up and Down beep without moving, as Tab followed
    // by Right shows.
    const Case cases[] = {
        {"Enter", "\r", 0, 0},
        {"ESC", "\x1b", 1, 0},
        {"Right", right + "\r", 1, 0},
        {"Left from the first wraps", left + "\r", 1, 0},
        {"Right from the second wraps", right + right + "\r", 0, 0},
        {"Right Left", right + left + "\r", 0, 0},
        {"ESC on the first button", "\x1b", 1, 0},
        {"ESC on the second button", right + "\x1b", 1, 0},
        {"letter", "y\r", 0, 1},
        {"Tab", "\t" + right + "\r", 1, 1},
        {"Up", scan(platform::kScanUp) + "\r", 0, 1},
        {"Down keeps the second", right + scan(platform::kScanDown) + "\r", 1, 1},
    };
    for (const Case& c : cases) {
        reset_kit(3);
        platform::headless_push_keys(c.keys);
        EXPECT_EQ(ui_ask(11, -1, " Q ", "Delete file 'ABC.TXT'"), c.result) << c.name;
        EXPECT_EQ(platform::headless_beep_count(), c.beeps) << c.name;
        // No key left queued means the box ended on the script's last key.
        EXPECT_EQ(platform::headless_keys_pending(), 0u) << c.name;
    }
}

TEST_F(MessageBoxTest, SelectionMovesBetweenTheButtons) {
    platform::headless_push_keys(scan(platform::kScanRight));
    std::string colours;
    when_waiting([&] { colours = attr_map(27, 15, 53, 15, kAlertLegend); }, "\r");
    EXPECT_EQ(ui_ask(11, -1, "", "Delete file 'ABC.TXT'"), 1);
    // Right moved the selection to No, so Yes drops to 't' and No takes 'S'.
    EXPECT_EQ(colours, "WWWWWtttttttWWSSSSSSSSWWWWW");
}

// When the buttons are wider than the text, the box grows to fit them and stays centred: the ask
// row is 20 cells from column 30, and the retry row is 22 cells from column 29. Right and then
// Enter picks the second button, 1, for each kind.
TEST_F(MessageBoxTest, ShortTextsGetABoxWideEnoughForTheButtons) {
    struct Case {
        std::function<int()> run;
        int left;
        const char* buttons;
    };
    const Case cases[] = {
        {[] { return ui_ask(11, -1, "", "Really?"); }, 30, "║ [ Yes ]  [  No  ] ║"},
        {[] { return ui_retry(11, -1, "Device error"); }, 29, "║ [ Retry ]  [ Abort ] ║"},
        {[] { return ui_warn(11, -1, "Hm"); }, 30, "║ [  OK  ]  [ Skip ] ║"},
    };
    for (const Case& c : cases) {
        reset_kit(3);
        // Code page 866 has one byte per screen cell, so the expectation's cell count is its byte
        // count after conversion.
        const int width = static_cast<int>(platform::utf8_to_cp866(c.buttons).size());
        std::string row;
        when_waiting([&] { row = picture(c.left, 15, c.left + width - 1, 15); },
                     scan(platform::kScanRight) + "\r");
        EXPECT_EQ(c.run(), 1) << c.buttons;
        EXPECT_EQ(row, c.buttons);
    }
    // The alert's single button.
    reset_kit(3);
    std::string row;
    when_waiting([&] { row = picture(35, 15, 46, 15); }, "\r");
    // ui_alert is given -1 and then 11 and lands on row 11, with its one button in a 12-cell row
    // at columns 35-46.
    ui_alert(-1, 11, "", "No");
    EXPECT_EQ(row, "║ [  OK  ] ║");
}

TEST_F(MessageBoxTest, DefaultTitlesAndButtonsByKind) {
    struct Case {
        const char* name;
        std::function<int()> run;
        const char* top;
        const char* buttons;
        int beeps;
    };
    // ui_retry defaults to the Error title and beeps once, ui_warn defaults to Warning without a
    // beep, and ui_ask with an empty title leaves an unbroken border. The 19-character text gives
    // each box 25 columns from column 1, with its top at row 2.
    const Case cases[] = {
        {"retry", [] { return ui_retry(2, 1, "Disk reading failed"); },
         "╔════════ Error ════════╗", "║ [ Retry ]  [ Abort ]  ║", 1},
        {"warn", [] { return ui_warn(2, 1, "Disk reading failed"); },
         "╔═══════ Warning ═══════╗", "║  [  OK  ]  [ Skip ]   ║", 0},
        {"ask without title", [] { return ui_ask(2, 1, "", "Disk reading failed"); },
         "╔═══════════════════════╗", "║   [ Yes ]  [  No  ]   ║", 0},
    };
    for (const Case& c : cases) {
        reset_kit(3);
        std::string top;
        std::string buttons;
        when_waiting(
            [&] {
                top = picture(1, 2, 25, 2);
                buttons = picture(1, 6, 25, 6);
            },
            "\r");
        EXPECT_EQ(c.run(), 0) << c.name;
        EXPECT_EQ(platform::headless_beep_count(), c.beeps) << c.name;
        EXPECT_EQ(top, c.top) << c.name;
        EXPECT_EQ(buttons, c.buttons) << c.name;
    }
}

TEST_F(MessageBoxTest, ChooseInABoxTheCallerOpened) {
    Window box;
    // ui_message leaves the box open for the caller, and ui_choose puts the warning pair in it;
    // Left from OK wraps to Skip, which returns 1.
    ui_message(1, 2, " T ", "Disk reading failed", kMessageQuestion, box);
    EXPECT_EQ(box.is_open, 1);
    std::string row;
    when_waiting([&] { row = picture(1, 6, 25, 6); }, scan(platform::kScanLeft) + "\r");
    EXPECT_EQ(ui_choose(kWarningPair, box), 1);
    EXPECT_EQ(row, "║  [  OK  ]  [ Skip ]   ║");
    // Closing is left to the caller, and it restores the blank screen under the box and its
    // shadow.
    window_close(box);
    EXPECT_EQ(picture(1, 2, 26, 9).find_first_not_of(" \n"), std::string::npos);
}

TEST_F(MessageBoxTest, AlertClosesOnAnyKeyAndLeavesNoStrayScanCode) {
    fill_pattern();
    const std::string before = screen_bytes();
    std::string shown;
    // The extended Left key closes the alert, and both of its bytes are consumed, so x is still
    // queued for read_key.
    when_waiting([&] { shown = picture(30, 11, 50, 17); },
                 scan(platform::kScanLeft) + "x");
    ui_alert(-1, 11, " Help ", "Help file found");
    EXPECT_EQ(shown,
              "╔══════ Help ═══════╗\n"
              "║                   ║\n"
              "║  Help file found  ║\n"
              "║                   ║\n"
              "║      [  OK  ]     ║\n"
              "║                   ║\n"
              "╚═══════════════════╝");
    EXPECT_EQ(read_key(), 'x');  // not the Left key's scan code
    // The whole screen, pattern included, is restored byte for byte.
    EXPECT_EQ(screen_bytes(), before);
}

TEST_F(MessageBoxTest, StatusBoxStaysOpenInTheDialogColours) {
    fill_pattern();
    const std::string before = screen_bytes();
    Window box;
    // ui_status draws a box with no buttons and returns with it still open. Frame, blanks and text
    // are all 0x70, while row 8's column 54 keeps the pattern's 0x1E because the shadow starts one
    // row lower.
    ui_status(-1, 8, " Copy/Move ", " Updating directory ", box);
    EXPECT_EQ(box.is_open, 1);
    EXPECT_EQ(picture(28, 8, 53, 10),
              "╔══════ Copy/Move ═══════╗\n"
              "║                        ║\n"
              "║   Updating directory   ║");
    EXPECT_EQ(attr_map(28, 8, 54, 10, {{0x70, 'd'}, {0x1E, 'p'}, {0x06, 's'}}),
              "ddddddddddddddddddddddddddp\n"
              "dddddddddddddddddddddddddds\n"
              "dddddddddddddddddddddddddds");
    window_close(box);
    EXPECT_EQ(screen_bytes(), before);
}

TEST_F(MessageBoxTest, MonochromeBoxes) {
    // Mode 7 with the mono scheme keeps the colour question's layout, with the box in 0x0F, the
    // text and unselected button in 0x07, and the selected button in 0x70.
    reset_kit(7);
    colour_scheme_set_mono();
    std::string colours;
    when_waiting(
        [&] { colours = attr_map(27, 13, 53, 15, {{0x0F, 'W'}, {0x07, 't'}, {0x70, 'S'}}); },
        "\r");
    EXPECT_EQ(ui_ask(11, -1, "", "Delete file 'ABC.TXT'"), 0);
    EXPECT_EQ(colours,
              "WWWtttttttttttttttttttttWWW\n"
              "WWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
              "WWWWWSSSSSSSWWttttttttWWWWW");
}

}  // namespace
