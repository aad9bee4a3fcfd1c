// The terminal backend end to end: screen-demo in a real terminal (tmux),
// its glyphs and colours on screen, keys that end it, and the shell's own
// screen back afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"

namespace e2e {
namespace {

const std::string kDemo = std::string(QUILLON_BIN_DIR) + "/screen-demo";
const std::string kBefore = "BEFORE-DEMO";
const std::string kReady = "Press any key to leave.";

bool contains(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

std::vector<std::string> lines_of(const std::string& screen) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : screen) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The demo between a line printed before it and its exit status after it;
// the shell then waits, so that the screen stays as the demo left it.
std::string demo_command(const std::string& prefix = "") {
    return "echo " + kBefore + "; " + prefix + shell_word(kDemo) + "; echo DEMO-RC=$?; read done";
}

class ScreenDemo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmux_available()) << "the end-to-end tests need tmux"; }
    void TearDown() override { tmux_kill(session); }

    void start(const TmuxOptions& options, const std::string& prefix = "") {
        ASSERT_EQ(tmux_start(session, demo_command(prefix), options), 0);
    }

    // After the demo: its status, the shell's screen as it was, the
    // alternate screen left, the cursor shown again.
    void expect_terminal_given_back() {
        ASSERT_TRUE(tmux_wait_for_text(session, "DEMO-RC=")) << tmux_capture(session);
        const std::string screen = tmux_capture(session);
        EXPECT_TRUE(contains(screen, "DEMO-RC=0")) << screen;
        EXPECT_TRUE(contains(screen, kBefore)) << screen;
        EXPECT_FALSE(contains(screen, "Double frame")) << screen;
        EXPECT_FALSE(contains(screen, "\xE2\x95\x94")) << screen;  // ╔
        EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "0");
        EXPECT_EQ(tmux_query(session, "#{cursor_flag}"), "1");
    }

    TmuxSession session;
};

struct ExitCase {
    const char* name;
    int columns;
    int rows;
    std::vector<std::string> keys;
    bool top_row_shown;
};

TEST_F(ScreenDemo, DrawsTheScreenAndGivesTheTerminalBack) {
    const ExitCase kCases[] = {
        {"80x25, plain key", 80, 25, {"x"}, true},
        {"80x24, function key", 80, 24, {"F1"}, false},
        {"80x25, Alt-F10", 80, 25, {"M-F10"}, true},
        {"80x25, Ctrl-C", 80, 25, {"C-c"}, true},
        {"80x25, Escape", 80, 25, {"Escape"}, true},
        {"120x40, cursor key", 120, 40, {"Down"}, true},
    };
    for (const ExitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TmuxOptions options;
        options.columns = c.columns;
        options.rows = c.rows;
        start(options);
        ASSERT_TRUE(tmux_wait_for_text(session, kReady)) << tmux_capture(session);
        const std::string screen = tmux_capture(session);
        const std::vector<std::string> lines = lines_of(screen);
        EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "1");
        EXPECT_FALSE(contains(screen, kBefore)) << screen;
        // Double and single frames, Cyrillic, the control-byte glyphs.
        EXPECT_TRUE(contains(screen, "╔═════")) << screen;
        EXPECT_TRUE(contains(screen, "═╝")) << screen;
        EXPECT_TRUE(contains(screen, "┌─────")) << screen;
        EXPECT_TRUE(contains(screen, "─┘")) << screen;
        EXPECT_TRUE(contains(screen, "║ Привет! Это проверка кириллицы.")) << screen;
        EXPECT_TRUE(contains(screen, "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ЁЄЇЎ")) << screen;
        EXPECT_TRUE(contains(screen, "► ◄ ↑ ↓ → ← ▲ ▼ ▬ ☺ ♥ ♦ ♣ ♠")) << screen;
        EXPECT_TRUE(contains(screen, "░▒▓█ ▄▀▌▐ ■ °∙√")) << screen;
        // Screen row 1 only where the terminal has 25 rows or more; the
        // screen sits at the top left either way.
        ASSERT_GE(lines.size(), 24u);
        EXPECT_EQ(contains(screen, "Top row: hidden"), c.top_row_shown) << screen;
        const std::size_t frame_line = c.top_row_shown ? 1 : 0;
        EXPECT_EQ(lines[frame_line].rfind("╔═", 0), 0u) << screen;
        EXPECT_EQ(lines[frame_line + 23].rfind(" " + kReady, 0), 0u) << screen;

        ASSERT_EQ(tmux_send_keys(session, c.keys), 0);
        expect_terminal_given_back();
        tmux_kill(session);
    }
}

TEST_F(ScreenDemo, AskForALargerTerminalAndFollowTheResize) {
    TmuxOptions options;
    options.columns = 60;
    options.rows = 20;
    start(options);
    ASSERT_TRUE(tmux_wait_for_text(session, "Please make it at least 80 x 24."))
        << tmux_capture(session);
    EXPECT_TRUE(contains(tmux_capture(session), "The terminal is 60 x 20.")) << tmux_capture(session);
    ASSERT_EQ(tmux_resize(session, 80, 25), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, kReady)) << tmux_capture(session);
    EXPECT_TRUE(contains(tmux_capture(session), "║ Привет!")) << tmux_capture(session);
    EXPECT_FALSE(contains(tmux_capture(session), "Please make it")) << tmux_capture(session);
    ASSERT_EQ(tmux_resize(session, 80, 24), 0);
    ASSERT_TRUE(tmux_wait_for_text_gone(session, "Top row: hidden")) << tmux_capture(session);
    EXPECT_TRUE(contains(tmux_capture(session), kReady)) << tmux_capture(session);
    ASSERT_EQ(tmux_send_keys(session, {"x"}), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, "DEMO-RC=0")) << tmux_capture(session);
    EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "0");
}

TEST_F(ScreenDemo, WithoutUtf8TheLettersFallBackToAscii) {
    start(TmuxOptions{}, "LC_ALL=C LANG=C ");
    ASSERT_TRUE(tmux_wait_for_text(session, kReady)) << tmux_capture(session);
    const std::string screen = tmux_capture(session);
    EXPECT_TRUE(contains(screen, "Privet! Eto proverka kirillicy.")) << screen;
    EXPECT_FALSE(contains(screen, "Привет")) << screen;
    ASSERT_EQ(tmux_send_keys(session, {"x"}), 0);
    expect_terminal_given_back();
}

TEST_F(ScreenDemo, ColoursOnlyWhenWanted) {
    // The double frame is white on blue, "This line blinks." blinking
    // yellow on black, the key hint black on light grey.  NO_COLOR gives
    // the monochrome reading of the same bytes: no colour at all, reverse
    // video for a light background, bold for a bright foreground.
    start(TmuxOptions{});
    ASSERT_TRUE(tmux_wait_for_text(session, kReady));
    const std::string coloured = tmux_capture_with_attributes(session);
    EXPECT_TRUE(contains(coloured, "\x1b[97m\x1b[44m╔═")) << coloured;
    EXPECT_TRUE(contains(coloured, "\x1b[5m\x1b[93mThis line blinks.")) << coloured;
    EXPECT_TRUE(contains(coloured, "\x1b[30m\x1b[47m " + kReady)) << coloured;
    tmux_send_keys(session, {"x"});
    expect_terminal_given_back();
    tmux_kill(session);

    // A terminal of eight colours: the bright half becomes bold.
    TmuxOptions eight;
    eight.terminal_type = "screen";
    start(eight);
    ASSERT_TRUE(tmux_wait_for_text(session, kReady));
    const std::string bold = tmux_capture_with_attributes(session);
    EXPECT_TRUE(contains(bold, "\x1b[1m\x1b[44m╔═")) << bold;
    EXPECT_TRUE(contains(bold, "\x1b[1m\x1b[30mdk grey")) << bold;
    EXPECT_TRUE(contains(bold, "\x1b[31mred")) << bold;
    EXPECT_FALSE(contains(bold, "\x1b[97m")) << bold;
    tmux_send_keys(session, {"x"});
    expect_terminal_given_back();
    tmux_kill(session);

    start(TmuxOptions{}, "NO_COLOR=1 ");
    ASSERT_TRUE(tmux_wait_for_text(session, kReady));
    const std::string plain = tmux_capture_with_attributes(session);
    for (const char* colour : {"\x1b[44m", "\x1b[41m", "\x1b[97m", "\x1b[93m", "\x1b[47m"}) {
        EXPECT_FALSE(contains(plain, colour)) << plain;
    }
    EXPECT_TRUE(contains(plain, "\x1b[7m " + kReady)) << plain;
    EXPECT_TRUE(contains(plain, "\x1b[1;5mThis line blinks.")) << plain;
    tmux_send_keys(session, {"x"});
    expect_terminal_given_back();
}

TEST_F(ScreenDemo, UnknownTerminalTypeIsReportedCleanly) {
    start(TmuxOptions{}, "TERM=no-such-terminal ");
    ASSERT_TRUE(tmux_wait_for_text(session, "DEMO-RC=")) << tmux_capture(session);
    const std::string screen = tmux_capture(session);
    EXPECT_TRUE(contains(screen, "screen-demo: no usable terminal")) << screen;
    EXPECT_TRUE(contains(screen, "DEMO-RC=1")) << screen;
    EXPECT_FALSE(contains(screen, "Sanitizer")) << screen;
    EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "0");
}

TEST_F(ScreenDemo, ChildProgramDrawsOverTheSameScreen) {
    start(TmuxOptions{});
    ASSERT_TRUE(tmux_wait_for_text(session, kReady));
    const std::string before = tmux_capture(session);

    ASSERT_EQ(tmux_send_keys(session, {"c"}), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, "Drawn over the caller's screen.")) << tmux_capture(session);
    const std::string during = tmux_capture(session);
    // The child drew over the parent's cells without clearing them, and
    // stayed in the alternate screen.
    EXPECT_TRUE(contains(during, "Child program")) << during;
    EXPECT_TRUE(contains(during, "║ Привет! Это проверка кириллицы.")) << during;
    EXPECT_TRUE(contains(during, kReady)) << during;
    EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "1");

    ASSERT_EQ(tmux_send_keys(session, {"Enter"}), 0);
    ASSERT_TRUE(tmux_wait_for_text_gone(session, "Child program")) << tmux_capture(session);
    // Back in the parent: exactly its screen, still in the alternate screen.
    EXPECT_TRUE(tmux_wait_until(session, [&](const std::string& s) { return s == before; }))
        << tmux_capture(session);
    EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "1");
    EXPECT_EQ(tmux_query(session, "#{pane_dead}"), "0");

    ASSERT_EQ(tmux_send_keys(session, {"x"}), 0);
    expect_terminal_given_back();
}

TEST_F(ScreenDemo, ShellGetsTheTerminalAndGivesItBack) {
    start(TmuxOptions{});
    ASSERT_TRUE(tmux_wait_for_text(session, kReady));
    const std::string before = tmux_capture(session);

    ASSERT_EQ(tmux_send_keys(session, {"s"}), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, "SHELL-HAS-THE-TERMINAL")) << tmux_capture(session);
    const std::string shell = tmux_capture(session);
    EXPECT_TRUE(contains(shell, kBefore)) << shell;
    EXPECT_FALSE(contains(shell, "Double frame")) << shell;
    EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "0");
    EXPECT_EQ(tmux_query(session, "#{cursor_flag}"), "1");

    // The shell reads a line in the terminal's ordinary mode: the typed
    // text echoes, Enter ends it.
    ASSERT_EQ(tmux_send_text(session, "typed"), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, "typed")) << tmux_capture(session);
    ASSERT_EQ(tmux_send_keys(session, {"Enter"}), 0);
    EXPECT_TRUE(tmux_wait_until(session, [&](const std::string& s) { return s == before; }))
        << tmux_capture(session);
    EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "1");

    ASSERT_EQ(tmux_send_keys(session, {"x"}), 0);
    expect_terminal_given_back();
}

// Process id of the pane's command (the demo, started with exec).
std::string pane_pid(const TmuxSession& session) { return tmux_query(session, "#{pane_pid}"); }

// User and system CPU time of a process so far, in clock ticks.
long cpu_ticks(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold
    // blanks: state is field 3, utime 14 and stime 15.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = -1, stime = -1;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) utime = std::stol(field);
        if (number == 15) stime = std::stol(field);
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

TEST_F(ScreenDemo, PollingForKeysIdlesWithoutBurningTheProcessor) {
    ASSERT_EQ(tmux_start(session, "exec " + shell_word(kDemo)), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, kReady));
    const std::string pid = pane_pid(session);
    const long start_ticks = cpu_ticks(pid);
    ASSERT_GE(start_ticks, 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long used = cpu_ticks(pid) - start_ticks;
    // Two seconds are some 200 ticks; a spinning poll loop would use them all.
    EXPECT_LE(used, 10) << "ticks used while idle";
    ASSERT_EQ(tmux_send_keys(session, {"x"}), 0);
    EXPECT_EQ(tmux_wait_exit(session), 0);
}

TEST_F(ScreenDemo, LookingForAKeyBetweenStepsOfWorkDoesNotIdle) {
    ASSERT_EQ(tmux_start(session, "exec " + shell_word(kDemo)), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, kReady));
    ASSERT_EQ(tmux_send_keys(session, {"l"}), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, "LOOKS TOOK ")) << tmux_capture(session);
    const std::string screen = tmux_capture(session);
    const long ms = std::atol(screen.c_str() + screen.find("LOOKS TOOK ") + 11);
    // The idle wait of a key poll (some 30 ms) would make this 6 seconds.
    EXPECT_LT(ms, 1000) << screen;
    ASSERT_EQ(tmux_send_keys(session, {"x"}), 0);
    EXPECT_EQ(tmux_wait_exit(session), 0);
}

TEST_F(ScreenDemo, TerminateSignalGoesThroughTheBreakHandler) {
    ASSERT_EQ(tmux_start(session, "echo " + kBefore + "; exec " + shell_word(kDemo)), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, kReady));
    const std::string pid = pane_pid(session);
    ASSERT_EQ(std::system(("kill -TERM " + pid).c_str()), 0);
    // The demo's break handler closes the terminal and exits with 0.
    EXPECT_EQ(tmux_wait_exit(session), 0);
    EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "0");
    EXPECT_TRUE(contains(tmux_capture_history(session), kBefore)) << tmux_capture_history(session);
}

TEST_F(ScreenDemo, TerminalIsGivenBackWhenTheProgramDies) {
    for (const char* signal : {"ABRT", "SEGV"}) {
        SCOPED_TRACE(signal);
        ASSERT_EQ(tmux_start(session, "echo " + kBefore + "; exec " + shell_word(kDemo)), 0);
        ASSERT_TRUE(tmux_wait_for_text(session, kReady));
        const std::string pid = pane_pid(session);
        ASSERT_EQ(std::system(("kill -" + std::string(signal) + " " + pid).c_str()), 0);
        EXPECT_NE(tmux_wait_exit(session), -1);
        EXPECT_EQ(tmux_query(session, "#{alternate_on}"), "0");
        const std::string history = tmux_capture_history(session);
        EXPECT_TRUE(contains(history, kBefore)) << history;
        EXPECT_FALSE(contains(tmux_capture(session), "Double frame")) << tmux_capture(session);
        tmux_kill(session);
    }
}

}  // namespace
}  // namespace e2e
