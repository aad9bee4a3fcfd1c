// The viewer as a program on the headless screen: it draws over what is
// there and gives it back, restores the cursor, reports refused files in a
// box, keeps its colours in both schemes, and ends on Ctrl-Break.
#include "qlview_fixture.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "qlview/qlview_program.h"
#include "uikit/screen.h"

namespace {

class QlviewProgramTest : public QlviewTest {
protected:
    void SetUp() override {
        QlviewTest::SetUp();
        // Something to draw over: letters by column in a colour of their own.
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                put_cell(column, row, static_cast<uint8_t>('A' + (column - 1) % 26), 0x1E);
            }
        }
        platform::cursor_set(9, 2);
        platform::cursor_shape_set(0x0607);
    }

    // Runs the program; when it first waits for a key, `look` sees the
    // screen, then `keys` are typed.
    int run(const std::vector<std::string>& words, const std::string& keys,
            const std::function<void()>& look = nullptr) {
        bool looked = false;
        platform::headless_set_idle_hook([&] {
            if (looked) {
                return;
            }
            looked = true;
            shown = screen_bytes();
            shape_while_shown = platform::cursor_shape_get();
            if (look) {
                look();
            }
            platform::headless_push_keys(keys);
        });
        return qlview_program(words, dir.string());
    }

    // The screen outside the clock (row 2, columns 74-78), which the key
    // wait keeps current above the window.
    static std::string without_clock(std::string bytes) {
        const std::size_t at = (1 * 80 + 73) * 2;
        bytes.replace(at, 10, 10, '.');
        return bytes;
    }

    // The cursor is where SetUp left it, in the shape it had.
    static void expect_cursor_given_back() {
        int column = 0;
        int row = 0;
        platform::cursor_get(column, row);
        EXPECT_EQ(column, 9);
        EXPECT_EQ(row, 2);
        EXPECT_EQ(platform::cursor_shape_get(), 0x0607);
    }

    std::string shown;
    uint16_t shape_while_shown = 0;
};

const std::string kEsc = "\x1b";

TEST_F(QlviewProgramTest, DrawsOverTheScreenAndGivesItBack) {
    write("quillon.hlp", numbered_help(40));
    const std::string before = screen_bytes();
    EXPECT_EQ(run({}, kEsc), 0);
    EXPECT_EQ(without_clock(screen_bytes()), without_clock(before));
    expect_cursor_given_back();
    EXPECT_EQ(shape_while_shown, 0x2000);
}

TEST_F(QlviewProgramTest, WindowLayout) {
    write("quillon.hlp", numbered_help(40));
    EXPECT_EQ(run({}, kEsc, [] {
        EXPECT_EQ(row_text(4, 5, 74),
                  "╔══════════════════════════ RT QUICK HELP ═══════════════════════════╗");
        EXPECT_EQ(row_text(21, 5, 74),
                  "╚═════════ PgUp PgDn End Home ↓ ↑ - Scroll help, ESC - exit ═════════╝");
        EXPECT_EQ(text_row(0), "  line 000");
        EXPECT_EQ(text_row(15), "  line 015");
        // Outside the window and its shadow nothing changed.
        EXPECT_EQ(row_text(3, 1, 80), row_text(25, 1, 80));
        EXPECT_EQ(char_at(4, 10), 'D');
        EXPECT_EQ(attr_at(4, 10), 0x1E);
        // The shadow keeps the characters and greys them.
        EXPECT_EQ(char_at(75, 10), 'W');
        EXPECT_EQ(attr_at(75, 10), 0x06);
        EXPECT_EQ(char_at(6, 22), 'F');
        EXPECT_EQ(attr_at(6, 22), 0x06);
        EXPECT_EQ(attr_at(5, 22), 0x1E);
    }), 0);
}

struct SchemeCase {
    std::vector<std::string> words;
    uint8_t frame, title, text, track, arrow;
};

TEST_F(QlviewProgramTest, ColoursOfBothSchemes) {
    write("quillon.hlp", numbered_help(40));
    const SchemeCase cases[] = {
        {{}, 0x3F, 0x70, 0x30, 0x3E, 0x31},
        {{"-bw", path("quillon.hlp")}, 0x0F, 0x70, 0x07, 0x0F, 0x07},
    };
    for (const SchemeCase& c : cases) {
        colour_scheme = kColourScheme;
        EXPECT_EQ(run(c.words, kEsc, [&] {
            EXPECT_EQ(attr_at(5, 4), c.frame);            // frame corner
            EXPECT_EQ(attr_at(40, 10), c.frame);          // blank interior
            EXPECT_EQ(attr_at(32, 4), c.title);           // title
            EXPECT_EQ(attr_at(20, 21), c.title);          // key hint
            EXPECT_EQ(attr_at(8, 5), c.text);             // "line 000"
            EXPECT_EQ(attr_at(kBarColumn, 8), c.track);   // track
            EXPECT_EQ(attr_at(kBarColumn, 6), c.arrow);   // up arrow
            EXPECT_EQ(attr_at(kBarColumn, 19), c.arrow);  // down arrow
            EXPECT_EQ(attr_at(kBarColumn, 7), c.arrow);   // thumb on row 4
            EXPECT_EQ(char_at(kBarColumn, 7), 0x16);
        }), 0);
    }
}

TEST_F(QlviewProgramTest, CentredLeftAndColouredLines) {
    // Window columns: relative 4 is screen column 8; a centred word of 4
    // letters starts at relative 2 + (69 - 4) / 2 = 34, screen column 38.
    write("quillon.hlp",
          help_of({"\x1b" "Cword", "\x1b" "Lword", "\x1b" "Qword", "plain",
                   "a\x1b\x0e" "b\x1b*c\x1b\x0f" "d", "\x1b" "C\x1b\x0e" "Y", "", "", "", "", "",
                   std::string(66, 'm'), std::string(67, 'n'), std::string(68, 'o'),
                   std::string(120, 'p'), "last"}));
    EXPECT_EQ(run({}, kEsc, [] {
        EXPECT_EQ(row_text(5, 38, 41), "word");
        EXPECT_EQ(char_at(37, 5), ' ');
        EXPECT_EQ(row_text(6, 8, 11), "word");
        EXPECT_EQ(row_text(7, 8, 11), "word");
        EXPECT_EQ(row_text(8, 8, 12), "plain");
        EXPECT_EQ(row_text(9, 8, 11), "abcd");
        EXPECT_EQ(attr_at(8, 9), 0x30);
        EXPECT_EQ(attr_at(9, 9), 0x3E);
        EXPECT_EQ(attr_at(10, 9), 0x30);
        EXPECT_EQ(attr_at(11, 9), 0x3F);
        // A centred line that starts with a colour.
        EXPECT_EQ(char_at(40, 10), 'Y');
        EXPECT_EQ(attr_at(40, 10), 0x3E);
        // 66 characters end beside the frame, 67 touch it, 68 do not fit
        // and are not drawn; a line longer than the buffer is not drawn
        // and the next line is whole.
        EXPECT_EQ(char_at(73, 16), 'm');
        EXPECT_EQ(char_at(74, 16), 0xB1);
        EXPECT_EQ(char_at(74, 17), 'n');
        EXPECT_EQ(text_row(13), "");
        EXPECT_EQ(text_row(14), "");
        EXPECT_EQ(text_row(15), "  last");
    }), 0);
}

TEST_F(QlviewProgramTest, PlainKeysBuzzAndEscapeEnds) {
    write("quillon.hlp", numbered_help(40));
    EXPECT_EQ(run({}, "q\r \x1b"), 0);
    EXPECT_EQ(platform::headless_beep_count(), 3);
}

TEST_F(QlviewProgramTest, KeysWhileRunning) {
    write("quillon.hlp", numbered_help(40));
    std::string last_page;
    int polls = 0;
    platform::headless_set_idle_hook([&] {
        ++polls;
        if (polls == 1) {
            platform::headless_push_keys(std::string("\0\x51\0\x51", 4));
        } else if (last_page.empty()) {
            // Both PgDn read: the viewer waits for the next key.
            last_page = text_row(0);
            platform::headless_push_keys(kEsc);
        }
    });
    EXPECT_EQ(qlview_program({}, dir.string()), 0);
    EXPECT_EQ(last_page, "  line 024");
    EXPECT_EQ(platform::headless_beep_count(), 0);
}

struct RefusedCase {
    const char* what;
    std::string bytes;  // empty: no file at all
    const char* title;
    const char* text;
};

TEST_F(QlviewProgramTest, RefusedFiles) {
    std::string big(14000, 'a');
    for (int i = 0; i < 12; ++i) {
        big[static_cast<std::size_t>(i) * 10] = '\0';
    }
    const RefusedCase cases[] = {
        {"missing file", "", " Error ", "     Help file not found!     "},
        {"9 NULs", numbered_help(9), " Help ", "   Bad format of help file!   "},
        {"200 NULs", numbered_help(200), " Help ", "   Bad format of help file!   "},
        {"14000 bytes", big, " Error ", "  Illegal size of help file!  "},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path("quillon.hlp"));
        if (!c.bytes.empty()) {
            write("quillon.hlp", c.bytes);
        }
        const std::string before = screen_bytes();
        std::string box;
        EXPECT_EQ(run({}, "\r", [&] {
            for (int row = 1; row <= 25; ++row) {
                box += row_text(row) + "\n";
            }
        }), 1);
        EXPECT_NE(box.find(c.title), std::string::npos) << box;
        EXPECT_NE(box.find(c.text), std::string::npos) << box;
        EXPECT_EQ(box.find("RT QUICK HELP"), std::string::npos);
        EXPECT_EQ(without_clock(screen_bytes()), without_clock(before));
        expect_cursor_given_back();
    }
}

TEST_F(QlviewProgramTest, MonochromeSwitchWithoutFileIsNotFoundInMonochrome) {
    int found_row = 0;
    uint8_t box_attr = 0;
    EXPECT_EQ(run({"-bw"}, "\r", [&] {
        for (int row = 1; row <= 25; ++row) {
            const std::size_t at = row_text(row).find("Help file not found!");
            if (at != std::string::npos) {
                found_row = row;
                box_attr = attr_at(static_cast<int>(at) + 1, row);
            }
        }
    }), 1);
    ASSERT_NE(found_row, 0);
    EXPECT_EQ(colour_scheme.mono, 1);
    colour_scheme = kColourScheme;
    const uint8_t colour_attr = attr_alert_text();
    colour_scheme_set_mono();
    EXPECT_EQ(box_attr, attr_alert_text());
    EXPECT_NE(box_attr, colour_attr);
}

TEST_F(QlviewProgramTest, BreakCleanupClosesTheWindowAndRestoresTheCursor) {
    write("quillon.hlp", numbered_help(40));
    const std::string before = screen_bytes();
    std::string after_cleanup;
    uint16_t shape_after_cleanup = 0;
    EXPECT_EQ(run({}, kEsc, [&] {
        qlview_break_cleanup();
        after_cleanup = screen_bytes();
        shape_after_cleanup = platform::cursor_shape_get();
    }), 0);
    EXPECT_EQ(without_clock(after_cleanup), without_clock(before));
    EXPECT_EQ(shape_after_cleanup, 0x0607);
    EXPECT_EQ(platform::headless_beep_count(), 1);
}

TEST_F(QlviewProgramTest, CtrlBreakEndsWithStatusZero) {
    write("quillon.hlp", numbered_help(40));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::headless_set_idle_hook([] { platform::headless_push_break(); });
            qlview_program({}, dir.string());
            std::exit(3);  // the viewer must not come back here
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(QlviewProgramTest, BreakBeforeTheWindowIsNotTheViewers) {
    // While the error box waits the viewer has no handler of its own yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::headless_set_idle_hook([] { platform::headless_push_break(); });
            qlview_program({path("missing.hlp")}, dir.string());
            std::exit(0);
        },
        [](int status) { return !::testing::ExitedWithCode(0)(status); }, "");
}

}  // namespace
