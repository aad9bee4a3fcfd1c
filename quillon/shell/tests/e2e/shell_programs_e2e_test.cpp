// run_help and run_shell in a real terminal: the help viewer draws over
// the caller's screen and ESC gives it back unchanged; the shell gets the
// user's own screen with the return hint, and after exit the caller's
// screen is back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_session.h"

namespace {

const std::string kDriver = std::string(QUILLON_TESTS_DIR) + "/programs-driver";
const std::string kReady = "DRIVER READY";

// The screen without row 2, where the clock shows the time.
std::string without_clock_row(const std::string& screen) {
    const std::size_t first = screen.find('\n');
    const std::size_t second = first == std::string::npos ? first : screen.find('\n', first + 1);
    if (second == std::string::npos) {
        return screen;
    }
    return screen.substr(0, first + 1) + screen.substr(second);
}

class ShellProgramsE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::tmux_available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        e2e::TmuxOptions options;
        options.environment.push_back("COMSPEC=/bin/sh");
        options.environment.push_back("PS1=shell$ ");
        const std::string command =
            "echo USER-SCREEN-LINE; " + e2e::shell_word(kDriver) + "; echo DRIVER-RC=$?; read done";
        ASSERT_EQ(e2e::tmux_start(session, command, options), 0);
        ASSERT_TRUE(e2e::tmux_wait_for_text(session, kReady, 10000)) << e2e::tmux_capture(session);
        // One idle pass draws the clock; then the screen stays as it is.
        ASSERT_TRUE(e2e::tmux_wait_until(session, [](const std::string& s) {
            return s.find(':') != std::string::npos;
        }));
        before = e2e::tmux_capture(session);
    }
    void TearDown() override { e2e::tmux_kill(session); }

    e2e::TmuxSession session;
    std::string before;
};

TEST_F(ShellProgramsE2e, HelpOverTheScreenAndEscapeGivesItBack) {
    ASSERT_EQ(e2e::tmux_send_keys(session, {"F1"}), 0);
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "RT QUICK HELP", 10000)) << e2e::tmux_capture(session);
    const std::string shown = e2e::tmux_capture(session);
    // The window lies over the caller's screen, which shows around it.
    EXPECT_NE(shown.find(kReady), std::string::npos) << shown;
    EXPECT_NE(shown.find("row 25 "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Quillon 3.1"), std::string::npos) << shown;

    ASSERT_EQ(e2e::tmux_send_keys(session, {"Escape"}), 0);
    ASSERT_TRUE(e2e::tmux_wait_for_text_gone(session, "RT QUICK HELP", 10000))
        << e2e::tmux_capture(session);
    EXPECT_TRUE(e2e::tmux_wait_until(session, [&](const std::string& s) {
        return without_clock_row(s) == without_clock_row(before);
    })) << e2e::tmux_capture(session);

    ASSERT_EQ(e2e::tmux_send_keys(session, {"q"}), 0);
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "DRIVER-RC=0", 10000)) << e2e::tmux_capture(session);
}

TEST_F(ShellProgramsE2e, ShellThenExitGivesTheScreenBack) {
    ASSERT_EQ(e2e::tmux_send_keys(session, {"F9"}), 0);
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "Type EXIT to return to QUILLON...", 10000))
        << e2e::tmux_capture(session);
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "0");
    const std::string shell_screen = e2e::tmux_capture(session);
    EXPECT_NE(shell_screen.find("USER-SCREEN-LINE"), std::string::npos) << shell_screen;
    EXPECT_EQ(shell_screen.find(kReady), std::string::npos) << shell_screen;

    ASSERT_EQ(e2e::tmux_send_text(session, "echo IN-THE-SHELL"), 0);
    ASSERT_EQ(e2e::tmux_send_keys(session, {"Enter"}), 0);
    ASSERT_TRUE(e2e::tmux_wait_until(session, [](const std::string& s) {
        return s.find("\nIN-THE-SHELL") != std::string::npos;
    }, 10000)) << e2e::tmux_capture(session);
    ASSERT_EQ(e2e::tmux_send_text(session, "exit"), 0);
    ASSERT_EQ(e2e::tmux_send_keys(session, {"Enter"}), 0);

    ASSERT_TRUE(e2e::tmux_wait_for_text(session, kReady, 10000)) << e2e::tmux_capture(session);
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "1");
    EXPECT_TRUE(e2e::tmux_wait_until(session, [&](const std::string& s) {
        return without_clock_row(s) == without_clock_row(before);
    })) << e2e::tmux_capture(session);

    // And the user's screen at the end is the one the shell left.
    ASSERT_EQ(e2e::tmux_send_keys(session, {"q"}), 0);
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "DRIVER-RC=0", 10000)) << e2e::tmux_capture(session);
    const std::string after = e2e::tmux_capture(session);
    EXPECT_NE(after.find("IN-THE-SHELL"), std::string::npos) << after;
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "0");
}

}  // namespace
