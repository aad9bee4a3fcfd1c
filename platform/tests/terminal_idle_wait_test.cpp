// A wait for a key on a real terminal sleeps for as long as it was asked
// to while nothing happens, and ends at once when something does: a key, a
// new terminal size, a break typed or sent as a signal.
//
// The program runs on a pseudo-terminal (pty_child.h).  It shows a mark,
// waits for keys a minute at a time and reports each time a wait ends:
// 'w' when it ended with no key, the key itself otherwise, 'B' when its
// break handler ran.  A wait that went on sleeping after a signal would
// keep the test waiting for far longer than it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "pty_child.h"

namespace platform {
namespace {

constexpr int kMinuteMs = 60000;
constexpr char kMark[] = "IDLE-WAIT-SCREEN";

void report_break() { pty_child_report('B'); }

void wait_idly() {
    set_break_handler(report_break);
    uint8_t* cells = video_memory();
    for (int i = 0; kMark[i] != '\0'; ++i) cells[i * 2] = static_cast<uint8_t>(kMark[i]);
    pty_child_report('R');
    for (;;) {
        if (key_available(kMinuteMs)) {
            pty_child_report(static_cast<char>(key_read()));
        } else {
            pty_child_report('w');
        }
    }
}

class TerminalIdleWait : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pty_child_start(child, 80, 25, wait_idly), 0);
        ASSERT_TRUE(told("R")) << child.told;
    }
    void TearDown() override { pty_child_end(child); }

    // Whether the program has told exactly `reports` (waiting well under
    // the minute its wait may sleep).
    bool told(const std::string& reports) {
        return pty_child_wait(child, [&] { return child.told.size() >= reports.size(); }, 10000) &&
               child.told == reports;
    }

    PtyChild child;
};

TEST_F(TerminalIdleWait, NothingHappeningWakesNothing) {
    pty_child_wait(child, [] { return false; }, 1500);
    // A wait that woke every few tens of milliseconds would have told
    // dozens of 'w' by now.
    EXPECT_EQ(child.told, "R");
    ASSERT_EQ(pty_child_type(child, "k"), 0);
    EXPECT_TRUE(told("Rk")) << child.told;
}

TEST_F(TerminalIdleWait, SomethingHappeningIsActedOnAtOnce) {
    // What the program does about it: the key comes, the screen follows
    // the terminal's size, the break handler runs and the wait ends.  A
    // resize may end the wait too, or be followed within it.
    struct Case {
        const char* what;
        std::function<void(const PtyChild&)> happen;
        std::string reports;
        std::string shown;
    };
    const Case cases[] = {
        {"a key", [](const PtyChild& c) { pty_child_type(c, "x"); }, "x", ""},
        {"a smaller terminal", [](const PtyChild& c) { pty_child_resize(c, 60, 20); }, "",
         "Please make it at least 80 x 24."},
        {"the size back", [](const PtyChild& c) { pty_child_resize(c, 80, 25); }, "", kMark},
        {"Ctrl-C typed", [](const PtyChild& c) { pty_child_type(c, "\x03"); }, "Bw", ""},
        {"an interrupt", [](const PtyChild& c) { kill(c.pid, SIGINT); }, "Bw", ""},
        {"a termination", [](const PtyChild& c) { kill(c.pid, SIGTERM); }, "Bw", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = child.told.size();
        child.shown.clear();
        c.happen(child);
        // What the program told since, past the ends of waits that a
        // resize before may still have brought.
        auto since = [&] {
            const std::string told = child.told.substr(before);
            return told.substr(std::min(told.find_first_not_of('w'), told.size()));
        };
        EXPECT_TRUE(pty_child_wait(child, [&] { return since().size() >= c.reports.size(); }, 10000));
        EXPECT_EQ(since(), c.reports) << child.told;
        EXPECT_TRUE(pty_child_wait(child, [&] { return child.shown.find(c.shown) != std::string::npos; }, 10000))
            << child.shown;
    }
}

}  // namespace
}  // namespace platform
