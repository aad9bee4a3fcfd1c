// The idle key wait: type-ahead flush, extended keys, the clock and the
// program's hooks while idle, and the Alt key bar.
#include "kit_fixture.h"

#include <string>
#include <vector>

namespace {

class KeyWaitTest : public KitTest {};

// Keys typed before the wait are flushed, so only z is read, and the type-ahead abc leaves nothing
// queued.
TEST_F(KeyWaitTest, KeysTypedAheadAreDiscarded) {
    platform::headless_type_ahead("abc");
    platform::headless_push_keys("z");
    EXPECT_EQ(ui_getkey(), 'z');
    EXPECT_EQ(platform::headless_keys_pending(), 0u);
}

// ui_getkey returns an extended key as 0 and leaves its scan code for the next read_key; q then
// follows normally.
TEST_F(KeyWaitTest, ExtendedKeyIsZeroThenItsScanCode) {
    platform::headless_push_scan(platform::kScanPgDn);
    platform::headless_push_keys("q");
    EXPECT_EQ(ui_getkey(), 0);
    EXPECT_EQ(read_key(), platform::kScanPgDn);
    EXPECT_EQ(ui_getkey(), 'q');
}

TEST_F(KeyWaitTest, IdleWaitKeepsTheClockAndRunsTheIdlePass) {
    // The hook is given a captureless lambda, so its counter is a static local, reset here by
    // hand.
    static int idle_passes;
    idle_passes = 0;
    key_wait_set_idle_hook([] { ++idle_passes; });
    int polls = 0;
    // The clock moves to 12:01 at the second poll and is checked at the fourth, which also types
    // k; the program's idle pass runs three times over those polls.
    platform::headless_set_idle_hook([&] {
        ++polls;
        if (polls == 2) {
            platform::headless_set_time({2026, 1, 1, 12, 1, 0});
        }
        if (polls == 4) {
            EXPECT_EQ(picture(74, 2, 78, 2), "12:01");
            platform::headless_push_keys("k");
        }
    });
    EXPECT_EQ(ui_getkey(), 'k');
    EXPECT_EQ(idle_passes, 3);
}

TEST_F(KeyWaitTest, IdleWaitSleepsUntilTheClockShowsAnotherMinute) {
    struct Case {
        int second;
        int first_wait_ms;  // 20 ms past the minute
    };
    // At 12:07:45, 15 s remain until 12:08:00, so the sleep is 15000 + 20 = 15020 ms; at second 0
    // a whole minute is waited.
    const Case cases[] = {{0, 60020}, {45, 15020}, {59, 1020}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        platform::headless_set_time({2026, 1, 1, 12, 7, c.second});
        clock_invalidate();
        std::vector<int> waits;
        std::string clock_when_sleeping;
        platform::headless_set_idle_hook([&] {
            waits.push_back(platform::headless_last_wait_ms());
            if (waits.size() == 2) {
                clock_when_sleeping = picture(74, 2, 78, 2);
                platform::headless_push_keys("k");
            }
        });
        EXPECT_EQ(ui_getkey(), 'k');
        // A look first, then the sleep, with the clock drawn before it.
        EXPECT_EQ(waits, (std::vector<int>{0, c.first_wait_ms}));
        EXPECT_EQ(clock_when_sleeping, "12:07");
    }
}

TEST_F(KeyWaitTest, AnAltBarThatCanOnlyLookAtTheKeyLooksOften) {
    // Only with the bar enabled and live shift flags does the wait look every 100 ms to catch Alt;
    // without either it sleeps to the next minute.
    struct Case {
        int alt_bar_enabled;
        bool shift_flags_live;
        int wait_ms;
    };
    // 12:07:30: half a minute to the next one.
    const Case cases[] = {{1, true, 100}, {1, false, 30020}, {0, true, 30020}};
    platform::headless_set_time({2026, 1, 1, 12, 7, 30});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alt_bar_enabled << c.shift_flags_live);
        // Both settings stay set between cases, so each case sets them again.
        key_wait.alt_bar_enabled = c.alt_bar_enabled;
        platform::headless_set_shift_flags_live(c.shift_flags_live);
        int wait_ms = -1;
        int polls = 0;
        platform::headless_set_idle_hook([&] {
            if (++polls == 2) {
                wait_ms = platform::headless_last_wait_ms();
                platform::headless_push_keys("k");
            }
        });
        EXPECT_EQ(ui_getkey(), 'k');
        EXPECT_EQ(wait_ms, c.wait_ms);
    }
}

// Key bars drawn by the hooks, as the file manager's would be.
void draw_normal_bar() {
    // put_text_raw takes 0-based coordinates, so row 24 is the screen's row 25 that bar() reads;
    // both texts fill six cells, so each overwrites the other completely.
    put_text_raw(0, 24, "normal", 0x07);
}

void draw_alt_bar() {
    put_text_raw(0, 24, "alt   ", 0x07);
}

std::string bar() {
    return picture(1, 25, 6, 25);
}

TEST_F(KeyWaitTest, AltBarFollowsTheAltKeyAndEndsWithAKey) {
    // Each poll records the bar before changing the flags. Alt brings up the alt bar, releasing it
    // brings back the normal one, and Alt with other flag bits set still counts. A key ends the
    // wait with the normal bar redrawn and alt_bar_shown cleared, even while Alt is held.
    key_wait_set_key_bar_hooks(draw_normal_bar, draw_alt_bar);
    key_wait.alt_bar_enabled = 1;
    draw_normal_bar();
    std::vector<std::string> seen;
    int polls = 0;
    platform::headless_set_idle_hook([&] {
        ++polls;
        seen.push_back(bar());
        switch (polls) {
        case 1:
            platform::headless_set_shift_flags(platform::kShiftAlt);
            break;
        case 2:
            platform::headless_set_shift_flags(0);
            break;
        case 3:
            platform::headless_set_shift_flags(platform::kShiftAlt | 0x03);
            break;
        case 4:
            platform::headless_push_keys("x");  // pressed with Alt still held
            break;
        }
    });
    EXPECT_EQ(ui_getkey(), 'x');
    EXPECT_EQ(seen, (std::vector<std::string>{"normal", "alt   ", "normal", "alt   "}));
    EXPECT_EQ(bar(), "normal");
    EXPECT_EQ(key_wait.alt_bar_shown, 0);
}

// Waits for a key with Alt held through three idle polls, then x typed;
// the key bar row afterwards.
std::string bar_after_waiting_with_alt_held() {
    platform::headless_set_shift_flags(platform::kShiftAlt);
    int polls = 0;
    platform::headless_set_idle_hook([&] {
        if (++polls == 3) {
            platform::headless_push_keys("x");
        }
    });
    EXPECT_EQ(ui_getkey(), 'x');
    // The hook captures polls by reference, a local of this function, so it is removed before
    // returning.
    platform::headless_set_idle_hook(nullptr);
    return bar();
}

TEST_F(KeyWaitTest, AltIsIgnoredUnlessTheBarIsEnabled) {
    key_wait_set_key_bar_hooks(draw_normal_bar, draw_alt_bar);
    // Neither bar is drawn, and the fresh screen's blanks remain.
    EXPECT_EQ(bar_after_waiting_with_alt_held(), "      ");
}

TEST_F(KeyWaitTest, NoHooksInstalledIsAPlainWait) {
    key_wait.alt_bar_enabled = 1;
    // The bar is enabled, but with no hooks nothing is drawn on the bar row.
    EXPECT_EQ(bar_after_waiting_with_alt_held(), "      ");
}

TEST_F(KeyWaitTest, BeepIsOneBell) {
    ui_beep();
    EXPECT_EQ(platform::headless_beep_count(), 1);
    // speaker_buzz with 0 as its first argument adds no beep, while speaker_buzz(5, 1, 3) adds
    // exactly one despite its 3.
    speaker_buzz(0, 1, 1);
    EXPECT_EQ(platform::headless_beep_count(), 1);
    speaker_buzz(5, 1, 3);
    EXPECT_EQ(platform::headless_beep_count(), 2);
}

}  // namespace
