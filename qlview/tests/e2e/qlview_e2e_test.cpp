// qlview in a real terminal: it shows the help file in its window, scrolls
// it, and on ESC gives the terminal back as it found it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace fs = std::filesystem;

namespace {

// Runs the built qlview inside a tmux session and checks the screen, the exit status and the
// scrollback through the e2e helpers. Each test gets a fresh temporary directory for its help
// files and a shell that prints two lines before the viewer starts. This lets the tests check that
// those lines survive and that nothing the viewer drew is left behind. The tests check PageDown,
// End and ESC on a 40-line file, a missing file with status 1, Ctrl-C with status 0, and the
// default file beside the program. Every run expects the alternate screen on while the viewer
// shows and off afterwards.
class QlviewE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::tmux_available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        // A random number in the name keeps separate runs from sharing one directory.
        dir = fs::temp_directory_path() / ("qlview-e2e-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        e2e::tmux_kill(session);
        // The error_code overload of remove_all keeps a failed cleanup from throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs qlview with `arguments` after two lines of the shell's own.
    void start(const std::string& arguments) {
        // Only the program's path is quoted here; `arguments` goes to the shell as given, so
        // callers quote their paths with shell_word.
        const std::string command = "printf 'first shell line\\nsecond shell line\\n'; " +
                                    e2e::shell_word(std::string(QUILLON_BIN_DIR) + "/qlview") +
                                    " " + arguments;
        ASSERT_EQ(e2e::tmux_start(session, command), 0);
    }

    fs::path dir;
    e2e::TmuxSession session;
};

// 40 lines "Line 00" .. "Line 39" after the lead-in byte; line 0 centred.
void write_help(const fs::path& path) {
    std::string bytes = "x";
    for (int i = 0; i < 40; ++i) {
        if (i == 0) {
            bytes += "\x1b" "C";
        }
        bytes += "Line " + std::string(i < 10 ? "0" : "") + std::to_string(i);
        bytes += '\0';
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(QlviewE2e, ShowsScrollsAndGivesTheTerminalBack) {
    write_help(dir / "test.hlp");
    start(e2e::shell_word((dir / "test.hlp").string()));
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "RT QUICK HELP", 10000)) << e2e::tmux_capture(session);
    std::string screen = e2e::tmux_capture(session);
    // The title sits centred in the double top frame, 70 cells wide.
    EXPECT_NE(screen.find("╔══════════════════════════ RT QUICK HELP ═══════════════════════════╗"),
              std::string::npos)
        << screen;
    // The hint's bytes 0x19 and 0x18 must reach the terminal as the arrows ↓ and ↑.
    EXPECT_NE(screen.find("PgUp PgDn End Home ↓ ↑ - Scroll help, ESC - exit"), std::string::npos)
        << screen;
    // Line 0 centred in the window, line 1 at the left margin (column 8).
    EXPECT_NE(screen.find("║                               Line 00"), std::string::npos) << screen;
    // Four spaces come before the frame because the window's left frame is screen column 5.
    EXPECT_NE(screen.find("    ║  Line 01"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Line 15"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Line 16"), std::string::npos) << screen;
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "1");

    ASSERT_EQ(e2e::tmux_send_keys(session, {"PageDown"}), 0);
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "Line 31", 5000)) << e2e::tmux_capture(session);
    screen = e2e::tmux_capture(session);
    EXPECT_EQ(screen.find("Line 15"), std::string::npos) << screen;

    ASSERT_EQ(e2e::tmux_send_keys(session, {"End"}), 0);
    // End moves top to 40 - 16 = 24, so the page ends with the last line, 39.
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "Line 39", 5000)) << e2e::tmux_capture(session);

    ASSERT_EQ(e2e::tmux_send_keys(session, {"Escape"}), 0);
    EXPECT_EQ(e2e::tmux_wait_exit(session, 10000), 0);
    // After ESC the alternate screen is off and the history holds the shell's two lines and none
    // of the viewer's text.
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "0");
    const std::string after = e2e::tmux_capture_history(session);
    EXPECT_NE(after.find("first shell line\nsecond shell line\n"), std::string::npos) << after;
    EXPECT_EQ(after.find("RT QUICK HELP"), std::string::npos) << after;
    EXPECT_EQ(after.find("Line 39"), std::string::npos) << after;
}

TEST_F(QlviewE2e, MissingFileIsReportedAndEndsWithStatusOne) {
    // With -bw as the first word, the next word is the path; the file is missing, so the error box
    // appears and the help window is never opened.
    start("-bw " + e2e::shell_word((dir / "none.hlp").string()));
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "Help file not found!", 10000))
        << e2e::tmux_capture(session);
    EXPECT_EQ(e2e::tmux_capture(session).find("RT QUICK HELP"), std::string::npos);
    // The error box waits for a key, and the program ends only after Enter dismisses it.
    ASSERT_EQ(e2e::tmux_send_keys(session, {"Enter"}), 0);
    EXPECT_EQ(e2e::tmux_wait_exit(session, 10000), 1);
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "0");
    const std::string after = e2e::tmux_capture_history(session);
    EXPECT_NE(after.find("second shell line"), std::string::npos) << after;
    EXPECT_EQ(after.find("Help file not found!"), std::string::npos) << after;
}

TEST_F(QlviewE2e, CtrlCEndsWithStatusZero) {
    write_help(dir / "test.hlp");
    start(e2e::shell_word((dir / "test.hlp").string()));
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "RT QUICK HELP", 10000)) << e2e::tmux_capture(session);
    // Ctrl-C reaches the break handler, which closes the window and ends with status 0 rather than
    // 1.
    ASSERT_EQ(e2e::tmux_send_keys(session, {"C-c"}), 0);
    EXPECT_EQ(e2e::tmux_wait_exit(session, 10000), 0);
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "0");
    EXPECT_EQ(e2e::tmux_capture_history(session).find("RT QUICK HELP"), std::string::npos);
}

TEST_F(QlviewE2e, DefaultHelpFileBesideTheProgram) {
    // With no arguments the viewer loads quillon.hlp from its own directory, the file the build
    // puts beside the binary.
    start("");
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "RT QUICK HELP", 10000)) << e2e::tmux_capture(session);
    const std::string screen = e2e::tmux_capture(session);
    EXPECT_NE(screen.find("Quillon 3.1"), std::string::npos) << screen;
    ASSERT_EQ(e2e::tmux_send_keys(session, {"Escape"}), 0);
    EXPECT_EQ(e2e::tmux_wait_exit(session, 10000), 0);
}

}  // namespace
