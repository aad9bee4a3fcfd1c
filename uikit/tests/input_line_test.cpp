// The input dialog and its line editor.
#include "kit_fixture.h"

namespace {

class InputLineTest : public KitTest {};

// Each extended key is two bytes, a zero then its scan code, so these strings can be joined with
// plain characters into one key script.
const std::string kHome = scan(platform::kScanHome);
const std::string kEnd = scan(platform::kScanEnd);
const std::string kLeft = scan(platform::kScanLeft);
const std::string kRight = scan(platform::kScanRight);
const std::string kDel = scan(platform::kScanDel);
const std::string kUp = scan(platform::kScanUp);

// Every script is queued before ui_input runs, so the dialog reads it straight through. In every
// row the result is the final buffer's length, with ESC returning 0 and an empty buffer. A
// printable first key replaces the offered text, while a movement first (Right, End, Home, Up)
// keeps it. Backspace edits the offer yet still lets the next letter replace it, and Tab as a
// first key empties the offer before it is refused. Each refused byte or character past the limit
// costs one beep, so the two high bytes in the Cyrillic row give 2.
TEST_F(InputLineTest, EditingKeys) {
    struct Case {
        const char* name;
        std::string initial;
        int max;
        std::string keys;
        int result;
        std::string buffer;
        int beeps;
    };
    const Case cases[] = {
        {"Enter keeps the offer", "*.*", 15, "\r", 3, "*.*", 0},
        {"first letter replaces", "*.*", 15, "a\r", 1, "a", 0},
        {"Right then a letter appends", "*.*", 15, kRight + "a\r", 4, "*.*a", 0},
        {"End then a letter appends", "*.*", 15, kEnd + "ab\r", 5, "*.*ab", 0},
        {"Home then a letter inserts", "abc", 15, kHome + "x\r", 4, "xabc", 0},
        {"insert in the middle", "abcd", 15, kHome + kRight + "X\r", 5, "aXbcd", 0},
        {"Backspace is not editing", "*.*", 15, "\ba\r", 1, "a", 0},
        {"Backspace shortens", "*.*", 15, "\b\r", 2, "*.", 0},
        {"Backspace at the start", "abc", 15, kHome + "\b\r", 3, "abc", 0},
        {"Backspace inside", "abcd", 15, kLeft + kLeft + "\b\r", 3, "acd", 0},
        {"Del under the cursor", "abc", 15, kLeft + kLeft + kDel + "\r", 2, "ac", 0},
        {"Del at the end", "abc", 15, kDel + "\r", 3, "abc", 0},
        {"Left at the start", "ab", 15, kHome + kLeft + "x\r", 3, "xab", 0},
        {"Right at the end", "ab", 15, kRight + "x\r", 3, "abx", 0},
        {"Tab empties, then buzzes", "*.*", 15, "\t\r", 0, "", 1},
        {"Cyrillic is refused", "", 15, "\xE0\xA0" "b\r", 1, "b", 2},
        {"DEL byte is refused", "", 15, "\x7F\r", 0, "", 1},
        {"Up buzzes and counts as editing", "abc", 15, kUp + "x\r", 4, "abcx", 1},
        {"ESC empties", "*.*", 15, "ab\x1b", 0, "", 0},
        {"Enter on empty", "", 15, "\r", 0, "", 0},
        {"limit", "", 3, "abcd\r", 3, "abc", 1},
        {"limit inside", "abc", 3, kHome + "x\r", 3, "abc", 1},
        {"long offer is cut", "abcdef", 4, "\r", 4, "abcd", 0},
    };
    for (const Case& c : cases) {
        // A fresh screen per case also restarts the beep count that each row checks.
        reset_kit(3);
        std::string buffer = c.initial;
        platform::headless_push_keys(c.keys);
        EXPECT_EQ(ui_input(-1, -1, "File mask", c.max, buffer), c.result) << c.name;
        EXPECT_EQ(buffer, c.buffer) << c.name;
        EXPECT_EQ(platform::headless_beep_count(), c.beeps) << c.name;
        // Nothing left queued shows that Enter or ESC ended the dialog exactly at the script's
        // last key.
        EXPECT_EQ(platform::headless_keys_pending(), 0u) << c.name;
    }
}

TEST_F(InputLineTest, DialogLayoutAndField) {
    // Blanks in 0x1E let the shadow show as 0x06 one column right of and one row below the frame.
    fill_screen(' ', 0x1E);
    std::string buffer = "*.*";
    std::string shown;
    std::string colours;
    when_waiting(
        [&] {
            // width max(20, 20) + 5 = 25 at columns 28-52, rows 12-14.
            shown = picture(28, 12, 53, 15);
            // The field is 21 cells, the limit of 20 plus one for the cursor after the last
            // character, and the 20-character title takes exactly the 20 'g' cells from column 30.
            colours = attr_map(28, 12, 53, 15,
                               {{0x0E, 'y'}, {0x0A, 'g'}, {0x70, 'f'}, {0x1E, '.'}, {0x06, 's'}});
        },
        "\r");
    EXPECT_EQ(ui_input(-1, -1, "Enter directory name", 20, buffer), 3);
    EXPECT_EQ(shown,
              "┌─Enter directory name──┐ \n"
              "│ *.*                   │ \n"
              "└───────────────────────┘ \n"
              "                          ");
    EXPECT_EQ(colours,
              "yyggggggggggggggggggggyyy.\n"
              "yyfffffffffffffffffffffyys\n"
              "yyyyyyyyyyyyyyyyyyyyyyyyys\n"
              ".sssssssssssssssssssssssss");
}

// The idle hook pictures the field and the cursor, then types the next step, so each entry shows
// the state after the steps before it. From the end of abcd (column 14), two Lefts reach 12.
// Backspace removes b and leaves the cursor at 11, Del removes c under the cursor at 11, and Z
// goes in at 11, leaving the cursor at 12.
TEST_F(InputLineTest, FieldFollowsTheBufferAndTheCursorFollowsTheText) {
    std::string buffer = "abcd";
    std::vector<std::string> fields;
    std::vector<int> cursor_columns;
    int step = 0;
    const std::string steps[] = {kLeft + kLeft, "\b", kDel, "Z", "\r"};
    platform::headless_set_idle_hook([&] {
        // Once the fifth step has typed Enter the editor returns, so later polls add nothing.
        if (step < 5) {
            fields.push_back(picture(10, 5, 15, 5));
            int column = 0, row = 0;
            cursor_get(column, row);
            cursor_columns.push_back(column);
            EXPECT_EQ(row, 5);
            platform::headless_push_keys(steps[step]);
            ++step;
        }
    });
    // With the whole screen as viewport, the field's coordinates are screen columns and rows.
    set_viewport(1, 1, 80, 25);
    EXPECT_EQ(ui_edit_line(10, 5, 5, buffer), 3);
    EXPECT_EQ(buffer, "aZd");
    EXPECT_EQ(fields, (std::vector<std::string>{"abcd  ", "abcd  ", "acd   ", "ad    ",
                                                "aZd   "}));
    EXPECT_EQ(cursor_columns, (std::vector<int>{14, 12, 11, 11, 12}));
}

// A field of five characters over a text of up to twelve: each step's
// keys, then the field's six cells and the cursor's column.
TEST_F(InputLineTest, ALongTextScrollsInsideItsField) {
    struct Step {
        std::string keys;
        std::string field;
        int cursor_column;
    };
    // Typing first replaces the offer with abcdefgh (8 characters), so the view starts at d. Six
    // Lefts from the end put the cursor on index 2, which becomes the first cell shown. After the
    // later Backspace, 7 characters remain and the view still starts at c, because five characters
    // from there still fill the field.
    const Step steps[] = {
        {"", "23456 ", 15},                 // the offer's end, cursor after it
        {"abcdefgh", "defgh ", 15},         // typed past the field: it follows
        {kHome, "abcdef", 10},              // back to the start
        {kRight + kRight, "abcdef", 12},
        {kEnd, "defgh ", 15},
        {kLeft + kLeft + kLeft + kLeft + kLeft + kLeft, "cdefgh", 10},
        {kEnd + "\b", "cdefg ", 15},       // shorter: the field stays full
        {"\b\b\b", "abcd  ", 14},       // fits again: nothing scrolled
        {"ijklmnopq", "lmnop ", 15},        // twelve characters, then a buzz
        {kHome + kDel, "bcdijk", 10},
    };
    std::string buffer = "0123456";
    std::vector<std::string> fields;
    std::vector<int> columns;
    std::size_t step = 0;
    // Each wait shows what the keys before it did, then types the next.
    platform::headless_set_idle_hook([&] {
        // The first poll only types steps[0], which is empty, so the second poll still sees the
        // initial offer, and step i is pictured at poll i+1.
        if (step > 0 && step <= std::size(steps)) {
            fields.push_back(picture(10, 5, 15, 5));
            int column = 0, row = 0;
            cursor_get(column, row);
            columns.push_back(column);
        }
        // Once the table is used up, Enter ends the edit.
        platform::headless_push_keys(step < std::size(steps) ? steps[step].keys : std::string("\r"));
        ++step;
    });
    set_viewport(1, 1, 80, 25);
    EXPECT_EQ(ui_edit_scrolling(10, 5, 5, 12, buffer), 11);
    EXPECT_EQ(buffer, "bcdijklmnop");
    // The single beep is the q typed past the twelve-character limit.
    EXPECT_EQ(platform::headless_beep_count(), 1);
    ASSERT_EQ(fields.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(fields[i], steps[i].field) << "step " << i;
        EXPECT_EQ(columns[i], steps[i].cursor_column) << "step " << i;
    }
}

TEST_F(InputLineTest, AScrollingDialogIsAsWideAsItsField) {
    fill_screen(' ', 0x1E);
    std::string buffer = "/a/rather/long/path/to/an/image/file.dsk";
    std::string shown;
    when_waiting([&] { shown = picture(28, 12, 52, 14); }, "\r");
    // The limit of 4095 only bounds the text; the returned 40 is the name's length, unchanged by
    // Enter.
    EXPECT_EQ(ui_input_scrolling(-1, -1, "Name", 20, 4095, buffer), 40);
    EXPECT_EQ(buffer, "/a/rather/long/path/to/an/image/file.dsk");
    // Width 20 + 5 = 25 at columns 28-52; the field shows the name's end.
    EXPECT_EQ(shown,
              "┌─────────Name──────────┐\n"
              "│ to/an/image/file.dsk  │\n"
              "└───────────────────────┘");
}

// The saved shape 0x0D0E is the shape while the dialog waits, and the cursor is kCursorHidden once
// ui_input returns.
TEST_F(InputLineTest, CursorIsShownWhileEditingAndHiddenAfter) {
    video.saved_cursor_shape = 0x0D0E;
    std::string buffer;
    uint16_t while_editing = 0;
    when_waiting([&] { while_editing = platform::cursor_shape_get(); }, "\r");
    ui_input(-1, -1, "Name", 8, buffer);
    EXPECT_EQ(while_editing, 0x0D0E);
    EXPECT_EQ(platform::cursor_shape_get(), kCursorHidden);
}

// Twenty-one letters are queued before the dialog opens, and the twenty-first beeps and is
// dropped. The field still keeps a 21st cell for the cursor after the last character.
TEST_F(InputLineTest, FullFieldShowsTwentyOneCells) {
    std::string buffer;
    std::string field;
    platform::headless_push_keys("abcdefghijklmnopqrstu");
    when_waiting([&] { field = attr_map(28, 13, 52, 13, {{0x0E, 'y'}, {0x70, 'f'}}); }, "\r");
    EXPECT_EQ(ui_input(-1, -1, "Name", 20, buffer), 20);
    EXPECT_EQ(buffer, "abcdefghijklmnopqrst");
    EXPECT_EQ(platform::headless_beep_count(), 1);
    EXPECT_EQ(field, "yyfffffffffffffffffffffyy");
}

}  // namespace
