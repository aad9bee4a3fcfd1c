// Where the recoder's windows and texts land, and in which colours.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "xlat_fixture.h"

namespace {

// Repeats a whole string n times. std::string(n, c) can only repeat one byte, and the box
// characters such as "═" are several bytes in UTF-8. An n of 0 or less gives an empty string.
std::string rep(const char* s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// n must not be negative, because the cast to std::size_t would turn it into a huge length.
std::string sp(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Returns 0-based row `row` of a captured screen with its trailing blanks removed, so that the
// expected rows need not be padded out to the full screen width. For example, row 1 of "ab\ncd
// \nef" is "cd".
std::string trimmed_row(const std::string& screen, int row)
{
    std::size_t start = 0;
    // Each find moves past exactly one newline, so after the loop `start` is the first character
    // of the wanted row.
    for (int r = 0; r < row; ++r)
        start = screen.find('\n', start) + 1;
    // On the last row find gives npos, and substr then takes the rest of the capture.
    std::string line = screen.substr(start, screen.find('\n', start) - start);
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

using XlatScreenTest = XlatFixture;

// 110 bytes of KOI8 text
const std::string kText =
    "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 \xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 "
    "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 \xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 "
    "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 \xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 "
    "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 \xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 "
    "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 \xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 ";

// The picture at the key wait of the closing message. The windows overlap: the file window's top
// two rows cover the banner's last two rows, and the message window's top two rows cover the file
// window's bottom rows.
TEST_F(XlatScreenTest, ClosingPicture)
{
    write("a.txt", kText);
    ASSERT_EQ(run_words({"-8", path("a.txt")}), 0);
    // banner 74 x 6 at column 4, row 6; file window 60 x 6 at column 11,
    // row 10; message window 50 x 3 at column 16, row 14
    const std::string expected[] = {
        sp(3) + "╔" + rep("═", 32) + " QLXLAT " + rep("═", 32) + "╗",
        sp(3) + "║" + sp(72) + "║",
        sp(3) + "║" + sp(16) + "QLXLAT ver. 1.5 Cyrillic coder translate." + sp(15) + "║",
        sp(3) + "║" + sp(13) + "KOI8, KOI7-2, KOI7-SISO <-> ALT (code page 866)" + sp(12) + "║",
        sp(3) + "║" + sp(6) + "╔" + rep("═", 58) + "╗" + sp(6) + "║",
        sp(3) + "╚" + rep("═", 6) + "║" + sp(8) + " Conversion file 'a.txt' from KOI8 to ALT " + sp(8) +
            "║" + rep("═", 6) + "╝",
        sp(10) + "║" + sp(4) + rep("█", 50) + sp(4) + "║",
        sp(10) + "║" + sp(19) + "    100% - Ready!    " + sp(18) + "║",
        sp(10) + "║" + sp(4) + "╔" + rep("═", 16) + " Message window " + rep("═", 16) + "╗" + sp(4) + "║",
        sp(10) + "╚" + rep("═", 4) + "║" + sp(10) + "Translate operation compleet!" + sp(9) + "║" +
            rep("═", 4) + "╝",
        sp(15) + "╚" + rep("═", 48) + "╝",
    };
    // expected[i] is screen row 6 + i, which is index 5 + i because trimmed_row counts rows from
    // 0.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(trimmed_row(screen_at_wait, 5 + i), expected[i]) << "row " << 6 + i;
    // Nothing is drawn above the banner. Row 17 holds only the message window's shadow, which
    // keeps its blank characters, so its text is empty too.
    EXPECT_EQ(trimmed_row(screen_at_wait, 4), "");
    EXPECT_EQ(trimmed_row(screen_at_wait, 16), "");
}

// One expected screen cell. `ch` is the single-byte code in the cell (0xC9 where the text capture
// shows "╔"), and `attr` has the background in its high nibble and the foreground in its low
// nibble.
struct AttrCase {
    const char* what;
    int column;  // 1-based, as on the screen
    int row;
    uint8_t ch;  // 0: any character
    uint8_t attr;
};

// The columns come from the window positions. For example, the head of the conversion line starts
// at column 21, so the quote before the file name falls at 21 + 16 = 37. The yellow starts with
// that quote and ends after the closing quote, which makes column 45, the "f" of "from", grey
// again.
TEST_F(XlatScreenTest, ClosingColours)
{
    write("a.txt", kText);
    ASSERT_EQ(run_words({"-8", path("a.txt")}), 0);
    const AttrCase cases[] = {
        {"banner frame", 4, 6, 0xC9, 0x3F},
        {"banner fill", 5, 7, ' ', 0x3F},
        {"banner title", 38, 6, 'Q', 0x3E},
        {"banner line", 21, 8, 'Q', 0x3E},
        {"banner second line", 18, 9, 'K', 0x3F},
        {"file window frame", 11, 10, 0xC9, 0x1F},
        {"conversion line", 21, 11, 'C', 0x17},
        {"file name in yellow", 37, 11, '\'', 0x1E},
        {"back to the line's colour", 45, 11, 'f', 0x17},
        {"mode in bright white", 50, 11, 'K', 0x1F},
        {"done bar cell", 16, 12, 0xDB, 0x1E},
        {"last bar cell", 65, 12, 0xDB, 0x1E},
        {"ready text", 35, 13, '1', 0x1E},
        {"message frame", 16, 14, 0xC9, 0x4F},
        {"message title", 34, 14, 'M', 0x4E},
        {"message text", 27, 15, 'T', 0x4F},
        // shadows keep the character, lose background and intensity
        {"message shadow over the file frame", 66, 15, 0xCD, 0x07},
        {"file window shadow over the banner frame", 71, 11, 0xCD, 0x07},
        {"no shadow beside the top row", 71, 10, ' ', 0x3F},
        {"message shadow below", 40, 17, ' ', 0x07},
    };
    for (const AttrCase& c : cases) {
        if (c.ch != 0) {
            EXPECT_EQ(char_at(cells_at_wait, c.column - 1, c.row - 1), c.ch) << c.what;
        }
        EXPECT_EQ(attr_at(cells_at_wait, c.column - 1, c.row - 1), c.attr) << c.what;
    }
}

// Captured at the first key poll of the conversion, when one of the 50 bar cells is done and shown
// as 2%. The size 110 is the length of kText.
TEST_F(XlatScreenTest, DuringTheConversion)
{
    write("a.txt", kText);
    ASSERT_EQ(run_words({"-8", path("a.txt")}), 0);
    EXPECT_EQ(trimmed_row(screen_at_poll, 11),
              sp(10) + "║" + sp(4) + "█" + rep("▓", 49) + sp(4) + "║");
    EXPECT_EQ(trimmed_row(screen_at_poll, 12),
              sp(10) + "║" + sp(19) + "     2% Compleet     " + sp(18) + "║");
    EXPECT_EQ(trimmed_row(screen_at_poll, 13),
              sp(10) + "║" + sp(5) + "Total file size: 110." + sp(7) + "Press ESC to stop..." + sp(5) + "║");
    // No case here uses 0, so every case also checks the character.
    const AttrCase cases[] = {
        {"empty bar cell", 17, 12, 0xB2, 0x17},
        {"percentage", 36, 13, '2', 0x1F},
        {"size label", 17, 14, 'T', 0x17},
        {"size in bright white", 34, 14, '1', 0x1F},
        {"full stop after the size", 37, 14, '.', 0x17},
        {"ESC hint", 45, 14, 'P', 0x1C},
    };
    for (const AttrCase& c : cases) {
        EXPECT_EQ(char_at(cells_at_poll, c.column - 1, c.row - 1), c.ch) << c.what;
        EXPECT_EQ(attr_at(cells_at_poll, c.column - 1, c.row - 1), c.attr) << c.what;
    }
}

// A mode with no file name fails the command line. The program returns 1 and shows the usage
// window over the banner, whose bottom two rows stay visible at rows 10 and 11.
TEST_F(XlatScreenTest, UsagePicture)
{
    ASSERT_EQ(run_words({"-8"}), 1);
    // usage window 60 x 11 at column 11, row 10, over the banner
    const std::string title = " Usage: Missing opion or file(s) name ";
    const std::string expected[] = {
        sp(3) + "║" + sp(6) + "╔" + rep("═", 10) + title + rep("═", 10) + "╗" + sp(6) + "║",
        sp(3) + "╚" + rep("═", 6) + "║" + sp(58) + "║" + rep("═", 6) + "╝",
        sp(10) + "║" + sp(11) + "qlxlat -{78aks} file(s) [file(s) ...]" + sp(10) + "║",
        sp(10) + "║" + sp(58) + "║",
        sp(10) + "║" + sp(6) + "Translate a cyrillic codes in selected file(s):" + sp(5) + "║",
        sp(10) + "║" + sp(5) + "-7  from KOI7-2 to ALT;     -8  from KOI8 to ALT;" + sp(4) + "║",
        sp(10) + "║" + sp(5) + "-a  from KOI7-SISO to ALT;  -k  from ALT to KOI8;" + sp(4) + "║",
        sp(10) + "║" + sp(4) + "-s  from ALT to KOI7-SISO;  -o  outfile: name.~ext" + sp(4) + "║",
        sp(10) + "║" + sp(58) + "║",
        sp(10) + "║" + sp(34) + "Press any key..." + sp(8) + "║",
        sp(10) + "╚" + rep("═", 58) + "╝",
    };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(trimmed_row(screen_at_wait, 9 + i), expected[i]) << "row " << 10 + i;
    // Column 23 is the "U" of the title: the corner is at column 11, the 10 frame cells take
    // columns 12 to 21, and the title's leading blank is at column 22.
    EXPECT_EQ(attr_at(cells_at_wait, 23 - 1, 10 - 1), 0x1E);       // title
    EXPECT_EQ(attr_at(cells_at_wait, 23 - 1, 12 - 1), 0x1E);       // command line
    EXPECT_EQ(attr_at(cells_at_wait, 18 - 1, 14 - 1), 0x17);       // description
    EXPECT_EQ(attr_at(cells_at_wait, 46 - 1, 19 - 1), 0x1E);       // Press any key
    // Column 12 is the first cell inside the frame, on a blank row, so it shows the fill
    // attribute.
    EXPECT_EQ(attr_at(cells_at_wait, 12 - 1, 15 - 1), 0x1F);       // fill
}

}  // namespace
