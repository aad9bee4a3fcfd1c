// Showing the video memory on the terminal through ncursesw.
//
// Each cell is drawn as the Unicode glyph of its code page 866 byte in the
// colours of its attribute.  Only cells that differ from what was last sent
// are drawn again (ncurses then sends only what changed on the terminal).
// On a terminal of 24 rows the top screen row is left out: the programs
// keep it blank.  A smaller terminal shows a request for a larger one, and
// the keyboard drops what is typed while it does.
#include <sys/ioctl.h>

#include <cwchar>
#include <string>

#include "platform/cp866.h"
#include "platform/terminal.h"

namespace platform {
namespace {

constexpr int kMinRows = 24;

// curses colour numbers of the eight PC colours (black, blue, green, cyan,
// red, magenta, brown, light grey); the PC's bright half adds 8.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct Look {
    attr_t attrs;
    short pair;
    bool hidden;  // nothing readable: draw a blank
};

// Pair numbers with eight colours: bg * 8 + fg, with 0 and 7 exchanged so
// that pair 0 (which curses does not let us define) is the common light
// grey on black, set through assume_default_colors.
short small_pair(int fg, int bg) {
    const int n = bg * 8 + fg;
    return static_cast<short>(n == 0 ? 7 : n == 7 ? 0 : n);
}

Look look_of(uint8_t attr) {
    const TerminalState& t = terminal();
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    Look look{(attr & 0x80) ? A_BLINK : A_NORMAL, 0, false};
    if (t.mode == 7) {
        // The monochrome adapter's reading of the same byte: a background
        // means reverse video, bit 3 intensity, foreground 1 underline,
        // black on black nothing at all.
        if (bg != 0) look.attrs |= A_REVERSE;
        if (fg & 8) look.attrs |= A_BOLD;
        if (bg == 0 && (fg & 7) == 1) look.attrs |= A_UNDERLINE;
        look.hidden = fg == 0 && bg == 0;
        return look;
    }
    if (t.bright_colours) {
        look.pair = static_cast<short>(1 + bg * 16 + fg);
    } else {
        look.pair = small_pair(fg & 7, bg);
        if (fg & 8) look.attrs |= A_BOLD;
    }
    return look;
}

// The terminal's line-drawing character for a box-drawing byte, 0 for
// bytes that have none.  Double lines fall back to single ones.
chtype line_drawing(uint8_t b) {
    switch (b) {
        case 0xDA: case 0xC9: case 0xD6: case 0xD5: return ACS_ULCORNER;
        case 0xBF: case 0xBB: case 0xB7: case 0xB8: return ACS_URCORNER;
        case 0xC0: case 0xC8: case 0xD3: case 0xD4: return ACS_LLCORNER;
        case 0xD9: case 0xBC: case 0xBD: case 0xBE: return ACS_LRCORNER;
        case 0xB3: case 0xBA: return ACS_VLINE;
        case 0xC4: case 0xCD: return ACS_HLINE;
        case 0xC3: case 0xC7: case 0xC6: case 0xCC: return ACS_LTEE;
        case 0xB4: case 0xB6: case 0xB5: case 0xB9: return ACS_RTEE;
        case 0xC2: case 0xD1: case 0xD2: case 0xCB: return ACS_TTEE;
        case 0xC1: case 0xCF: case 0xD0: case 0xCA: return ACS_BTEE;
        case 0xC5: case 0xD8: case 0xD7: case 0xCE: return ACS_PLUS;
        case 0xB0: case 0xB1: case 0xB2: return ACS_CKBOARD;
        case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: return ACS_BLOCK;
        case 0x18: case 0x1E: return ACS_UARROW;
        case 0x19: case 0x1F: return ACS_DARROW;
        case 0x1A: case 0x10: return ACS_RARROW;
        case 0x1B: case 0x11: return ACS_LARROW;
        case 0xF8: return ACS_DEGREE;
        case 0xFA: case 0xF9: case 0x07: return ACS_BULLET;
        default: return 0;
    }
}

void draw_cell(int y, int x, uint8_t ch, uint8_t attr) {
    const TerminalState& t = terminal();
    const Look look = look_of(attr);
    if (look.hidden) ch = ' ';
    if (t.utf8) {
        wchar_t text[2] = {static_cast<wchar_t>(cp866_to_unicode(ch)), L'\0'};
        // A glyph the terminal would draw two cells wide (or not at all)
        // would shift the rest of the row: use its ASCII stand-in.
        if (wcwidth(text[0]) != 1) text[0] = static_cast<wchar_t>(cp866_to_ascii(ch));
        cchar_t cell;
        setcchar(&cell, text, look.attrs, look.pair, nullptr);
        mvadd_wch(y, x, &cell);
        return;
    }
    chtype c = line_drawing(ch);
    if (c == 0) c = static_cast<unsigned char>(cp866_to_ascii(ch));
    mvaddch(y, x, c | look.attrs | COLOR_PAIR(look.pair));
}

void show_size_request() {
    erase();
    const std::string lines[] = {
        "The terminal is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
        "Please make it at least 80 x 24.",
    };
    int y = 0;
    for (const std::string& line : lines) {
        // Wrap by hand: a very narrow terminal still gets the whole text.
        for (std::size_t at = 0; at < line.size() && y < LINES; at += static_cast<std::size_t>(COLS)) {
            mvaddnstr(y++, 0, line.c_str() + at, COLS);
        }
    }
    curs_set(0);
    terminal().shown_cursor = 0;
    refresh();
}

void follow_resize(TerminalState& t) {
    terminal_resized = 0;
    struct winsize size {};
    if (ioctl(t.fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
    }
    t.repaint = true;
    clearok(curscr, TRUE);  // what the terminal kept across the resize is unknown
}

}  // namespace

void terminal_output_init() {
    TerminalState& t = terminal();
    t.bright_colours = false;
    if (t.mode != 3) return;
    if (!has_colors() || start_color() == ERR || COLORS < 8 || COLOR_PAIRS < 64) {
        t.mode = 7;
        return;
    }
    if (COLORS >= 16 && COLOR_PAIRS >= 129) {
        t.bright_colours = true;
        for (int bg = 0; bg < 8; ++bg) {
            for (int fg = 0; fg < 16; ++fg) {
                init_pair(static_cast<short>(1 + bg * 16 + fg),
                          static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
            }
        }
        return;
    }
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 8; ++fg) {
            const short pair = small_pair(fg, bg);
            if (pair != 0) init_pair(pair, kCursesColour[fg], kCursesColour[bg]);
        }
    }
}

void terminal_flush() {
    TerminalState& t = terminal();
    if (!t.open || t.suspended) return;
    if (terminal_resized) follow_resize(t);
    if (LINES != t.shown_rows || COLS != t.shown_columns) {
        t.shown_rows = LINES;
        t.shown_columns = COLS;
        t.repaint = true;
        erase();
    }
    t.size_request = LINES < kMinRows || COLS < kScreenColumns;
    if (t.size_request) {
        if (t.repaint) show_size_request();
        t.repaint = false;
        return;
    }
    const int top = LINES >= kScreenRows ? 0 : kScreenRows - kMinRows;
    const ScreenMemory& s = screen_memory();
    bool changed = t.repaint;
    for (int row = top; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const int i = (row * kScreenColumns + column) * 2;
            if (!t.repaint && t.shown[i] == s.cells[i] && t.shown[i + 1] == s.cells[i + 1]) continue;
            draw_cell(row - top, column, s.cells[i], s.cells[i + 1]);
            t.shown[i] = s.cells[i];
            t.shown[i + 1] = s.cells[i + 1];
            changed = true;
        }
    }
    t.repaint = false;

    const int column = s.cursor_column;
    const int row = s.cursor_row;
    const bool on_screen = column >= 0 && column < kScreenColumns && row >= top && row < kScreenRows;
    // Cursor shape: bit 13 hides it; a shape starting in the top half of
    // the cell is the block cursor of insert modes.
    int visibility = 0;
    if (on_screen && (s.cursor_shape & 0x2000) == 0) {
        visibility = ((s.cursor_shape >> 8) & 0x1F) < 4 ? 2 : 1;
    }
    if (visibility != t.shown_cursor) {
        if (t.shown_cursor == -2) curs_set(visibility == 0 ? 1 : 0);  // state unknown: force a change
        curs_set(visibility);
        t.shown_cursor = visibility;
        changed = true;
    }
    if (visibility != 0) {
        int y = 0, x = 0;
        getyx(stdscr, y, x);
        if (y != row - top || x != column) changed = true;
        move(row - top, column);
    }
    if (changed) refresh();
}

bool terminal_screen_hidden() {
    const TerminalState& t = terminal();
    return t.open && !t.suspended && t.size_request;
}

void terminal_repaint_all() {
    TerminalState& t = terminal();
    t.repaint = true;
    t.shown_cursor = -2;
    if (t.open && !t.suspended) clearok(curscr, TRUE);
}

void terminal_beep() {
    if (terminal().open && !terminal().suspended) beep();
}

}  // namespace platform
