#include "platform/headless.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace platform {
namespace {

// A wait as a program asks for one; the headless backend never sleeps.
constexpr int kWaitMs = 1000;

void put(int column, int row, std::string_view text, uint8_t attr = 0x07) {
    uint8_t* vm = video_memory();
    for (char c : text) {
        vm[(row * kScreenColumns + column) * 2] = static_cast<uint8_t>(c);
        vm[(row * kScreenColumns + column) * 2 + 1] = attr;
        ++column;
    }
}

// The first `width` characters of rows [0, rows) as a small picture.
std::vector<std::string> picture(int rows, int width) {
    std::vector<std::string> out;
    for (int row = 0; row < rows; ++row) out.push_back(headless_row_text(row).substr(0, width));
    return out;
}

class Headless : public ::testing::Test {
protected:
    void SetUp() override { headless_open(); }
    void TearDown() override { set_break_handler(nullptr); }
};

TEST_F(Headless, OpensBlankWithTheBiosDefaults) {
    put(3, 4, "junk", 0x4F);
    cursor_set(10, 10);
    cursor_shape_set(0x2000);
    headless_push_keys("abc");
    headless_open(7);
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            ASSERT_EQ(headless_char(column, row), ' ');
            ASSERT_EQ(headless_attr(column, row), 0x07);
        }
    }
    int column = -1, row = -1;
    cursor_get(column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(cursor_shape_get(), 0x0607);
    EXPECT_EQ(video_mode(), 7);
    EXPECT_EQ(headless_keys_pending(), 0u);
    const DateTime t = date_time_now();
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.hour, 12);
}

TEST_F(Headless, VideoMemoryKeepsItsAddressAcrossReopen) {
    uint8_t* first = video_memory();
    headless_open();
    EXPECT_EQ(video_memory(), first);
}

TEST_F(Headless, CellsWrittenToVideoMemoryReadBack) {
    put(0, 0, "Hello");
    put(75, 24, "\xC9\xCD\x8F\xE0\x18", 0x1E);  // ╔═Пр↑
    EXPECT_EQ(headless_row_text(0).substr(0, 6), "Hello ");
    EXPECT_EQ(headless_row_text(24).substr(75), "╔═Пр↑");
    EXPECT_EQ(headless_char(77, 24), 0x8F);
    EXPECT_EQ(headless_attr(77, 24), 0x1E);
    EXPECT_EQ(headless_attr(74, 24), 0x07);
    // Outside the screen reads as nothing rather than past the buffer.
    EXPECT_EQ(headless_char(80, 0), 0);
    EXPECT_EQ(headless_char(0, 25), 0);
    EXPECT_EQ(headless_attr(-1, 0), 0);
    const std::string screen = headless_screen_text();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 24);
    EXPECT_EQ(screen.substr(0, 5), "Hello");
}

struct ScrollCase {
    const char* name;
    bool up;
    int left, top, right, bottom, lines;
    std::vector<std::string> expected;
};

TEST_F(Headless, ScrollMovesTheRectangleOnly) {
    const ScrollCase kCases[] = {
        {"up one", true, 1, 1, 3, 3, 1, {"abcde", "flmnj", "kqrsq", "p   u", "vwxyz"}},
        {"down one", false, 1, 1, 3, 3, 1, {"abcde", "f   j", "kghiq", "plmnu", "vwxyz"}},
        {"up two", true, 0, 0, 4, 4, 2, {"klmnq", "pqrsu", "vwxyz", "     ", "     "}},
        {"down two", false, 0, 1, 4, 4, 2, {"abcde", "     ", "     ", "fghij", "klmnq"}},
        {"zero blanks", true, 1, 1, 3, 3, 0, {"abcde", "f   j", "k   q", "p   u", "vwxyz"}},
        {"more than height blanks", false, 1, 1, 3, 3, 9, {"abcde", "f   j", "k   q", "p   u", "vwxyz"}},
        {"single row", true, 0, 2, 4, 2, 1, {"abcde", "fghij", "     ", "pqrsu", "vwxyz"}},
        {"inverted does nothing", true, 3, 1, 1, 3, 1, {"abcde", "fghij", "klmnq", "pqrsu", "vwxyz"}},
    };
    for (const ScrollCase& c : kCases) {
        headless_open();
        const char* rows[] = {"abcde", "fghij", "klmnq", "pqrsu", "vwxyz"};
        for (int r = 0; r < 5; ++r) put(0, r, rows[r]);
        if (c.up) {
            scroll_up(c.left, c.top, c.right, c.bottom, c.lines, 0x1F);
        } else {
            scroll_down(c.left, c.top, c.right, c.bottom, c.lines, 0x1F);
        }
        EXPECT_EQ(picture(5, 5), c.expected) << c.name;
    }
}

TEST_F(Headless, ScrolledInRowsTakeTheFillAttribute) {
    put(0, 0, "xy", 0x07);
    put(0, 1, "zw", 0x4E);
    scroll_up(0, 0, 1, 1, 1, 0x1F);
    EXPECT_EQ(headless_char(0, 0), 'z');
    EXPECT_EQ(headless_attr(0, 0), 0x4E);
    EXPECT_EQ(headless_char(0, 1), ' ');
    EXPECT_EQ(headless_attr(0, 1), 0x1F);
    EXPECT_EQ(headless_attr(2, 1), 0x07);
}

TEST_F(Headless, ScrollIsClippedToTheScreen) {
    put(0, 24, "last");
    scroll_up(-5, 20, 200, 40, 1, 0x70);
    EXPECT_EQ(headless_row_text(23).substr(0, 4), "last");
    EXPECT_EQ(headless_attr(79, 24), 0x70);
    EXPECT_EQ(headless_char(0, 24), ' ');
}

TEST_F(Headless, CursorAndShape) {
    cursor_set(79, 24);
    int column = 0, row = 0;
    cursor_get(column, row);
    EXPECT_EQ(column, 79);
    EXPECT_EQ(row, 24);
    cursor_shape_set(0x2000);
    EXPECT_EQ(cursor_shape_get(), 0x2000);
    cursor_set(500, -3);  // kept within one step off the edge
    cursor_get(column, row);
    EXPECT_EQ(column, kScreenColumns);
    EXPECT_EQ(row, 0);
}

TEST_F(Headless, KeysComeOutAsTheBiosGivesThem) {
    headless_push_keys("a\r");
    headless_push_scan(kScanF1);
    headless_push_keys("\x1B");
    EXPECT_EQ(headless_keys_pending(), 5u);
    EXPECT_TRUE(key_available(kWaitMs));
    const uint8_t expected[] = {'a', '\r', 0, kScanF1, 0x1B};
    for (uint8_t e : expected) EXPECT_EQ(key_read(), e);
    EXPECT_EQ(headless_keys_pending(), 0u);
}

TEST_F(Headless, FlushAtTheStartOfAWaitKeepsTheScriptButDropsTypeAhead) {
    headless_type_ahead("zz");
    headless_push_keys("q");
    headless_push_scan(kScanDown);
    keyboard_flush();
    EXPECT_EQ(key_read(), 'q');
    keyboard_flush();  // a new wait: the next scripted key is still there
    EXPECT_EQ(key_read(), 0);
    EXPECT_EQ(key_read(), kScanDown);
}

TEST_F(Headless, FlushKeepsTheRestOfABurstTheProgramHasStartedOn) {
    // A paste: the program reads its first key, and each later key wait's
    // flush keeps the rest; keys typed while it was busy are dropped
    // behind the burst.
    headless_push_burst("ab");
    keyboard_flush();
    EXPECT_TRUE(key_available(kWaitMs));
    EXPECT_EQ(key_read(), 'a');
    headless_type_ahead("zz");
    keyboard_flush();
    EXPECT_EQ(key_read(), 'b');
    headless_push_keys("c");
    keyboard_flush();
    EXPECT_EQ(key_read(), 'c');

    // A burst the program never started on is type-ahead like any other.
    headless_push_burst("xy");
    EXPECT_TRUE(key_available(kWaitMs));
    keyboard_flush();
    headless_push_keys("q");
    EXPECT_EQ(key_read(), 'q');
    EXPECT_EQ(headless_keys_pending(), 0u);
}

TEST_F(Headless, KeyAvailableWithNothingQueuedCallsTheIdleHook) {
    int calls = 0;
    headless_set_idle_hook([&] { ++calls; });
    EXPECT_FALSE(key_available(kWaitMs));
    EXPECT_FALSE(key_available(kWaitMs));
    EXPECT_EQ(calls, 2);
}

TEST_F(Headless, IdleHookCanAnswerTheWait) {
    int calls = 0;
    headless_set_idle_hook([&] {
        if (++calls == 3) headless_push_keys("y");
    });
    int polls = 0;
    while (!key_available(kWaitMs)) ++polls;
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(key_read(), 'y');
}

TEST_F(Headless, IdleHookSeesTheScreenDrawnBeforeTheWait) {
    std::string seen;
    headless_set_idle_hook([&] {
        seen = headless_row_text(3).substr(0, 7);
        headless_push_keys("\r");
    });
    put(0, 3, "Delete?");
    EXPECT_EQ(key_read(), '\r');
    EXPECT_EQ(seen, "Delete?");
}

TEST_F(Headless, WaitingWithNoKeyEverComingAborts) {
    EXPECT_DEATH(key_read(), "waits for a key");
}

// While the screen is hidden (the terminal asks to be made larger), no key
// reaches the program; what the user types then is lost, and the first key
// read is one typed after the screen came back.
TEST_F(Headless, KeysTypedWhileTheScreenIsHiddenAreDropped) {
    headless_set_screen_hidden(true);
    headless_push_scan(kScanF1 + 7);  // F8, then the Enter that would confirm
    headless_push_keys("\r");
    // The screen comes back at one idle pass; the next key is typed at a
    // later one, after the program has shown the screen.
    int idle_calls = 0;
    headless_set_idle_hook([&] {
        ++idle_calls;
        if (idle_calls == 3) headless_set_screen_hidden(false);
        if (idle_calls == 4) headless_push_keys("x");
    });
    EXPECT_EQ(key_read(), 'x');
    EXPECT_EQ(headless_keys_pending(), 0u);
    EXPECT_EQ(idle_calls, 4);
}

TEST_F(Headless, KeysWaitingWhenTheScreenHidesAreDropped) {
    headless_type_ahead("ab");
    headless_set_screen_hidden(true);
    EXPECT_FALSE(key_available(kWaitMs));
    EXPECT_FALSE(key_pressed());
    EXPECT_EQ(headless_keys_pending(), 0u);
    headless_set_screen_hidden(false);
    headless_push_keys("c");
    EXPECT_EQ(key_read(), 'c');
}

TEST_F(Headless, KeysArrivingWithTheHidingAreDropped) {
    // The screen hides while the program waits, and keys come in the same
    // wait: they were typed on the hidden screen.
    headless_set_idle_hook([] {
        headless_set_screen_hidden(true);
        headless_push_keys("q");
    });
    EXPECT_FALSE(key_available(kWaitMs));
    EXPECT_EQ(headless_keys_pending(), 0u);
}

TEST_F(Headless, KeysThatCameWhileHiddenAndWereNotYetLookedAtAreDropped) {
    headless_set_screen_hidden(true);
    EXPECT_FALSE(key_available(kWaitMs));
    headless_type_ahead("zz");  // still unread when the screen comes back
    headless_set_screen_hidden(false);
    headless_push_keys("c");
    EXPECT_TRUE(key_available(kWaitMs));
    EXPECT_EQ(key_read(), 'c');
    EXPECT_EQ(headless_keys_pending(), 0u);
}

TEST_F(Headless, TheScanCodeOfAKeyReadBeforeTheHidingStillComes) {
    headless_push_scan(kScanDown);
    EXPECT_TRUE(key_available(kWaitMs));
    EXPECT_EQ(key_read(), 0);
    headless_set_screen_hidden(true);
    EXPECT_EQ(key_read(), kScanDown);
    // The next key is a new one, typed on the hidden screen.
    headless_type_ahead(std::string{'\0', static_cast<char>(kScanUp)});
    EXPECT_FALSE(key_available(kWaitMs));
    EXPECT_EQ(headless_keys_pending(), 0u);
}

int breaks_seen = 0;
void count_break() { ++breaks_seen; }

TEST_F(Headless, BreakActsWhileTheScreenIsHidden) {
    breaks_seen = 0;
    set_break_handler(count_break);
    headless_set_screen_hidden(true);
    headless_push_break();
    EXPECT_FALSE(key_available(kWaitMs));
    EXPECT_EQ(breaks_seen, 1);
}

TEST_F(Headless, BreakRunsTheHandlerOnceAtTheNextPoll) {
    breaks_seen = 0;
    set_break_handler(count_break);
    headless_push_keys("k");
    headless_push_break();
    EXPECT_EQ(breaks_seen, 0);
    EXPECT_TRUE(key_available(kWaitMs));
    EXPECT_EQ(breaks_seen, 1);
    EXPECT_EQ(key_read(), 'k');
    EXPECT_EQ(breaks_seen, 1);
}

TEST_F(Headless, ABreakTheHandlerTookEndsTheWaitBeforeItSleeps) {
    // The program's handler only notes the break; the loop that waits
    // must get to see that note now, not after its wait.
    breaks_seen = 0;
    set_break_handler(count_break);
    headless_push_break();
    const std::size_t waits = key_waits();
    EXPECT_FALSE(key_available(kWaitMs));
    EXPECT_EQ(breaks_seen, 1);
    EXPECT_EQ(key_waits(), waits);
    // With no break the same call sleeps.
    EXPECT_FALSE(key_available(kWaitMs));
    EXPECT_EQ(key_waits(), waits + 1);
}

TEST_F(Headless, BreakWithoutHandlerEndsTheProgram) {
    EXPECT_EXIT(
        {
            headless_push_break();
            key_available(kWaitMs);
        },
        ::testing::ExitedWithCode(130), "");
}

TEST_F(Headless, ClockShiftFlagsAndBeeps) {
    headless_set_time(DateTime{1999, 12, 31, 23, 59, 58});
    const DateTime t = date_time_now();
    EXPECT_EQ(t.year, 1999);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 58);
    EXPECT_EQ(shift_flags(), 0);
    headless_set_shift_flags(kShiftAlt);
    EXPECT_EQ(shift_flags(), kShiftAlt);
    EXPECT_EQ(headless_beep_count(), 0);
    speaker_beep();
    speaker_beep();
    EXPECT_EQ(headless_beep_count(), 2);
}

}  // namespace
}  // namespace platform
