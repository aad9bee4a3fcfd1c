// The kit on a real terminal: kit-demo runs in a tmux pane of 80 x 25.
// The pane must show the framed windows with their box-drawing characters
// and colours (or the monochrome rendering), and after the program ends
// the shell's own screen must be back as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

// How one cell of the pane is rendered: colours as SGR numbers (-1 the
// terminal's default), bold and reverse video.
struct Style {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
};

struct Pane {
    std::vector<std::string> rows;          // UTF-8 characters, one per cell
    std::vector<std::vector<Style>> styles;
};

void apply_sgr(const std::string& params, Style& style) {
    std::vector<int> codes;
    std::stringstream in(params);
    std::string item;
    while (std::getline(in, item, ';')) {
        codes.push_back(item.empty() ? 0 : std::atoi(item.c_str()));
    }
    if (codes.empty()) {
        codes.push_back(0);
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int c = codes[i];
        if (c == 0) {
            style = Style{};
        } else if (c == 1) {
            style.bold = true;
        } else if (c == 22) {
            style.bold = false;
        } else if (c == 7) {
            style.reverse = true;
        } else if (c == 27) {
            style.reverse = false;
        } else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) {
            style.fg = c;
        } else if (c == 39) {
            style.fg = -1;
        } else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) {
            style.bg = c;
        } else if (c == 49) {
            style.bg = -1;
        } else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
            // 256-colour form: keep the index, offset so it cannot pass for SGR.
            (c == 38 ? style.fg : style.bg) = 1000 + codes[i + 2];
            i += 2;
        }
    }
}

// Splits `capture-pane -p -e` output into cells with their styles.
Pane parse_pane(const std::string& text) {
    Pane pane;
    Style style;
    std::vector<std::string> row_cells;
    std::vector<Style> cells_style;
    std::size_t i = 0;
    auto end_row = [&] {
        std::string joined;
        for (const std::string& c : row_cells) joined += c;
        pane.rows.push_back(joined);
        pane.styles.push_back(cells_style);
        row_cells.clear();
        cells_style.clear();
    };
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
            std::size_t end = text.find_first_of("ABCDEFGHJKSTfmhlsu", i + 2);
            if (end == std::string::npos) break;
            if (text[end] == 'm') apply_sgr(text.substr(i + 2, end - i - 2), style);
            i = end + 1;
        } else if (b == '\n') {
            end_row();
            ++i;
        } else {
            std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            row_cells.push_back(text.substr(i, len));
            cells_style.push_back(style);
            i += len;
        }
    }
    if (!row_cells.empty()) end_row();
    return pane;
}

// A bare shell in an 80 x 25 pane, its prompt "ready:", for the demo to be
// started from; the session ends with the test.
class KitOnTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::tmux_available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_EQ(e2e::tmux_start(tmux,
                                  "env -i PS1=ready: TERM=xterm-256color LANG=C.UTF-8 "
                                  "PATH=/usr/bin:/bin bash --norc --noprofile"),
                  0);
    }
    void TearDown() override { e2e::tmux_kill(tmux); }

    e2e::TmuxSession tmux;
};

// Polls the plain capture until it contains `text`, up to ten seconds.
bool wait_for(const e2e::TmuxSession& tmux, const std::string& text) {
    return e2e::tmux_wait_for_text(tmux, text, 10000);
}

// A pane variable of tmux (cursor_flag, alternate_on, ...).
std::string pane_variable(const e2e::TmuxSession& tmux, const std::string& name) {
    return e2e::tmux_query(tmux, "#{" + name + "}");
}

const std::string kDemo = std::string(QUILLON_BIN_DIR) + "/kit-demo";

// Starts the demo from a shell that has printed a marker, and waits for
// its question box.
void start_demo(const e2e::TmuxSession& tmux, const std::string& prefix) {
    ASSERT_TRUE(wait_for(tmux, "ready:"));
    e2e::tmux_send_text(tmux, "clear; echo SHELL-MARKER");
    e2e::tmux_send_keys(tmux, {"Enter"});
    ASSERT_TRUE(wait_for(tmux, "SHELL-MARKER\n"));
    e2e::tmux_send_text(tmux, prefix + kDemo);
    e2e::tmux_send_keys(tmux, {"Enter"});
    ASSERT_TRUE(wait_for(tmux, "Leave the kit demo now?"));
}

// The shell's screen is back: its lines, the answer, no trace of the kit.
void expect_shell_screen_back(const e2e::TmuxSession& tmux, const std::string& prefix,
                              int answer) {
    const std::string line = "kit-demo: answer " + std::to_string(answer);
    ASSERT_TRUE(wait_for(tmux, line + "\nready:"));
    const std::string after = e2e::tmux_capture(tmux);
    EXPECT_EQ(pane_variable(tmux, "alternate_on"), "0");
    EXPECT_EQ(pane_variable(tmux, "cursor_flag"), "1");
    // The cleared shell screen as it was: the marker on its first line, then
    // the command line that started the demo and what it printed.
    EXPECT_EQ(after.rfind("SHELL-MARKER\nready:" + prefix + kDemo + "\n" + line + "\nready:", 0), 0u)
        << after;
    EXPECT_EQ(after.find("Kit demo"), std::string::npos) << after;
    EXPECT_EQ(after.find("\u2554"), std::string::npos) << after;  // ╔
}

// Column (0-based cell) where `needle` starts in a row, or -1.
int cell_of(const Pane& pane, int row, const std::string& needle) {
    const std::string& text = pane.rows.at(static_cast<std::size_t>(row));
    std::size_t at = text.find(needle);
    if (at == std::string::npos) return -1;
    int cells = 0;
    for (std::size_t i = 0; i < at; ++cells) {
        const auto b = static_cast<unsigned char>(text[i]);
        i += b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    }
    return cells;
}

TEST_F(KitOnTerminal, ColourWindowsThenTheShellScreenComesBack) {
    start_demo(tmux, "");
    if (HasFatalFailure()) return;
    const Pane pane = parse_pane(e2e::tmux_capture_with_attributes(tmux));
    ASSERT_GE(pane.rows.size(), 25u);
    EXPECT_EQ(pane_variable(tmux, "alternate_on"), "1");
    EXPECT_EQ(pane_variable(tmux, "cursor_flag"), "0");

    // Rows are 0-based here: screen row 3 is pane row 2.
    EXPECT_EQ(pane.rows[2], "  ╔════════════════ Kit demo ════════════════╗");
    EXPECT_NE(pane.rows[6].find("║ Привет, мир "), std::string::npos);
    EXPECT_NE(pane.rows[12].find("╔══════════ Question ═══════════╗"), std::string::npos);
    EXPECT_NE(pane.rows[16].find("║       [ Yes ]  [  No  ]       ║"), std::string::npos);
    EXPECT_EQ(pane.rows[0].find("SHELL-MARKER"), std::string::npos);

    // Panel: white frame and grey text on blue, yellow escapes.
    const Style panel_frame = pane.styles[2][2];
    EXPECT_EQ(panel_frame.bg, 44);
    EXPECT_EQ(panel_frame.fg, 97);
    const int yellow = cell_of(pane, 4, "yellow");
    ASSERT_GE(yellow, 0);
    EXPECT_EQ(pane.styles[4][static_cast<std::size_t>(yellow)].fg, 93);
    EXPECT_EQ(pane.styles[4][static_cast<std::size_t>(yellow)].bg, 44);
    EXPECT_EQ(pane.styles[4][static_cast<std::size_t>(yellow) - 2].fg, 37);

    // Question box: white on red, selected button black on cyan.
    const int box = cell_of(pane, 12, "╔");
    ASSERT_GE(box, 0);
    EXPECT_EQ(pane.styles[12][static_cast<std::size_t>(box)].bg, 41);
    EXPECT_EQ(pane.styles[12][static_cast<std::size_t>(box)].fg, 97);
    const int yes = cell_of(pane, 16, "[ Yes ]");
    const int no = cell_of(pane, 16, "[  No  ]");
    ASSERT_GE(yes, 0);
    ASSERT_GE(no, 0);
    EXPECT_EQ(pane.styles[16][static_cast<std::size_t>(yes)].bg, 46);
    EXPECT_EQ(pane.styles[16][static_cast<std::size_t>(yes)].fg, 30);
    EXPECT_EQ(pane.styles[16][static_cast<std::size_t>(no)].bg, 41);
    EXPECT_EQ(pane.styles[16][static_cast<std::size_t>(no)].fg, 37);

    e2e::tmux_send_keys(tmux, {"Enter"});
    expect_shell_screen_back(tmux, "", 0);
}

TEST_F(KitOnTerminal, MonochromeWindowsAndKeysThenTheShellScreenComesBack) {
    start_demo(tmux, "NO_COLOR=1 ");
    if (HasFatalFailure()) return;
    Pane pane = parse_pane(e2e::tmux_capture_with_attributes(tmux));
    ASSERT_GE(pane.rows.size(), 25u);
    EXPECT_EQ(pane.rows[2], "  ╔════════════════ Kit demo ════════════════╗");
    // No colour anywhere: every cell on the default background.
    for (const auto& row : pane.styles) {
        for (const Style& s : row) {
            EXPECT_EQ(s.bg, -1);
        }
    }
    // The selected button stands out in reverse video, the other does not.
    int yes = cell_of(pane, 16, "[ Yes ]");
    int no = cell_of(pane, 16, "[  No  ]");
    ASSERT_GE(yes, 0);
    ASSERT_GE(no, 0);
    EXPECT_TRUE(pane.styles[16][static_cast<std::size_t>(yes)].reverse);
    EXPECT_FALSE(pane.styles[16][static_cast<std::size_t>(no)].reverse);

    // Right moves the selection; keys go one at a time, as typed.
    e2e::tmux_send_keys(tmux, {"Right"});
    bool moved = false;
    for (int i = 0; i < 50 && !moved; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pane = parse_pane(e2e::tmux_capture_with_attributes(tmux));
        moved = pane.styles.size() > 16 &&
                pane.styles[16][static_cast<std::size_t>(no)].reverse;
    }
    EXPECT_TRUE(moved);
    e2e::tmux_send_keys(tmux, {"Enter"});
    expect_shell_screen_back(tmux, "NO_COLOR=1 ", 1);
}

TEST_F(KitOnTerminal, CtrlCGivesTheShellScreenBack) {
    start_demo(tmux, "");
    if (HasFatalFailure()) return;
    e2e::tmux_send_keys(tmux, {"C-c"});
    ASSERT_TRUE(wait_for(tmux, kDemo + "\nready:"));
    const std::string after = e2e::tmux_capture(tmux);
    EXPECT_EQ(after.rfind("SHELL-MARKER\nready:" + kDemo + "\nready:", 0), 0u) << after;
    EXPECT_EQ(after.find("\u2554"), std::string::npos) << after;  // ╔
    EXPECT_EQ(pane_variable(tmux, "alternate_on"), "0");
    EXPECT_EQ(pane_variable(tmux, "cursor_flag"), "1");
}

}  // namespace
