// screen-demo: draws one 80 x 25 screen through the platform layer (double
// and single frames, Cyrillic text, the control-byte glyphs, all sixteen
// colours as foreground and background, blinking text) and waits for a key.
// Any key or Ctrl-C ends it, leaving the terminal as it was.
//
// The key 'c' starts a copy of the demo as a child program ("--overlay"):
// the child maps the caller's screen, draws a box over it, waits for a key
// and puts back what it covered, the way the help viewer draws over the
// main program.  The key 's' hands the terminal to a shell command
// and takes it back afterwards, as the main program does for its shell.
// The key 'l' looks for a key 200 times in a row, as a long copy does
// between its files, and shows on the top row how long the looks took.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

using platform::kScreenColumns;
using platform::kScreenRows;

// Frame characters: top-left, horizontal, top-right, vertical,
// bottom-left, bottom-right.
constexpr uint8_t kSingle[6] = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};  // ┌─┐│└┘
constexpr uint8_t kDouble[6] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};  // ╔═╗║╚╝

const char* const kColourNames[16] = {
    "black", "blue",     "green",  "cyan",   "red",      "magenta",  "brown",  "lt grey",
    "dk grey", "lt blue", "lt green", "lt cyan", "lt red", "lt magenta", "yellow", "white",
};

void put(int column, int row, uint8_t ch, uint8_t attr) {
    if (column < 0 || column >= kScreenColumns || row < 0 || row >= kScreenRows) return;
    uint8_t* cell = platform::video_memory() + (row * kScreenColumns + column) * 2;
    cell[0] = ch;
    cell[1] = attr;
}

void put_text(int column, int row, std::string_view bytes, uint8_t attr) {
    for (char c : bytes) put(column++, row, static_cast<uint8_t>(c), attr);
}

// UTF-8 source text drawn as its code page 866 bytes.
void put_utf8(int column, int row, std::string_view text, uint8_t attr) {
    put_text(column, row, platform::utf8_to_cp866(text), attr);
}

void fill(int left, int top, int right, int bottom, uint8_t attr) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) put(column, row, ' ', attr);
    }
}

void frame(int left, int top, int right, int bottom, const uint8_t (&set)[6], uint8_t attr,
           std::string_view title) {
    fill(left, top, right, bottom, attr);
    for (int column = left + 1; column < right; ++column) {
        put(column, top, set[1], attr);
        put(column, bottom, set[1], attr);
    }
    for (int row = top + 1; row < bottom; ++row) {
        put(left, row, set[3], attr);
        put(right, row, set[3], attr);
    }
    put(left, top, set[0], attr);
    put(right, top, set[2], attr);
    put(left, bottom, set[4], attr);
    put(right, bottom, set[5], attr);
    const std::string bytes = platform::utf8_to_cp866(title);
    put_text(left + (right - left + 1 - static_cast<int>(bytes.size())) / 2, top, bytes, attr);
}

void draw() {
    fill(0, 0, kScreenColumns - 1, kScreenRows - 1, 0x07);
    put_text(0, 0, "Top row: hidden on a terminal of 24 rows", 0x08);

    frame(0, 1, 79, 9, kDouble, 0x1F, " Double frame: Cyrillic and glyphs ");
    put_utf8(2, 3, "Привет! Это проверка кириллицы.", 0x1E);
    put_utf8(2, 4, "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ЁЄЇЎ", 0x1F);
    put_utf8(2, 5, "абвгдежзийклмнопрстуфхцчшщъыьэюя ёєїў №", 0x1B);
    put_text(2, 7, "Glyphs of control bytes:", 0x17);
    // ► ◄ ↑ ↓ → ← ▲ ▼ ▬ ☺ ♥ ♦ ♣ ♠
    put_text(27, 7, "\x10 \x11 \x18 \x19 \x1A \x1B \x1E \x1F \x16 \x01 \x03 \x04 \x05 \x06", 0x1A);
    // ░▒▓█ ▄▀▌▐ ■ °∙√
    put_text(58, 7, "\xB0\xB1\xB2\xDB \xDC\xDF\xDD\xDE \xFE \xF8\xF9\xFB", 0x1F);

    frame(0, 10, 79, 22, kSingle, 0x07, " Single frame: sixteen colours ");
    for (int colour = 0; colour < 16; ++colour) {
        const int column = 2 + (colour % 4) * 19;
        const int row = 11 + colour / 4;
        const uint8_t on_black = static_cast<uint8_t>(colour);
        put_text(column, row, kColourNames[colour], colour == 0 ? 0x70 : on_black);
    }
    for (int colour = 0; colour < 8; ++colour) {
        const int column = 2 + (colour % 4) * 19;
        const int row = 16 + colour / 4;
        const uint8_t attr = static_cast<uint8_t>(colour << 4 | (colour == 7 ? 0x00 : 0x0F));
        put_text(column, row, std::string(" on ") + kColourNames[colour] + " ", attr);
    }
    put_text(2, 19, "Bright foregrounds on blue:", 0x17);
    for (int colour = 8; colour < 16; ++colour) put(30 + (colour - 8) * 2, 19, 0xDB, static_cast<uint8_t>(0x10 | colour));
    put_text(2, 21, "This line blinks.", 0x8E);
    put_text(22, 21, "So does this one, on red.", 0xCF);

    put_text(0, 24, " Press any key to leave. ", 0x70);
    put_text(26, 24, " c: child program over this screen  s: shell ", 0x07);
    platform::cursor_shape_set(0x2000);
}

// The child: a box over the caller's screen, then the covered cells back.
int overlay() {
    if (platform::console_open_terminal() != 0) return 1;
    constexpr int kLeft = 20, kTop = 6, kRight = 59, kBottom = 12;
    std::string covered;
    for (int row = kTop; row <= kBottom; ++row) {
        const uint8_t* cells = platform::video_memory() + (row * kScreenColumns + kLeft) * 2;
        covered.append(reinterpret_cast<const char*>(cells), (kRight - kLeft + 1) * 2);
    }
    frame(kLeft, kTop, kRight, kBottom, kDouble, 0x4F, " Child program ");
    put_utf8(kLeft + 3, kTop + 2, "Drawn over the caller's screen.", 0x4E);
    put_utf8(kLeft + 3, kTop + 4, "Press a key to go back.", 0x4F);
    if (platform::key_read() == 0) platform::key_read();
    for (int row = kTop; row <= kBottom; ++row) {
        uint8_t* cells = platform::video_memory() + (row * kScreenColumns + kLeft) * 2;
        const std::size_t width = (kRight - kLeft + 1) * 2;
        covered.copy(reinterpret_cast<char*>(cells), width, (row - kTop) * width);
    }
    platform::video_flush();
    platform::console_close();
    return 0;
}

// Runs this program again as the child, and shows our screen again after.
void run_child(const char* self) {
    std::string command = "'";
    for (const char* p = self; *p != '\0'; ++p) {
        if (*p == '\'') {
            command += "'\\''";
        } else {
            command += *p;
        }
    }
    command += "' --overlay >/dev/null";
    if (std::system(command.c_str()) != 0) platform::speaker_beep();
    platform::video_repaint_all();
}

// The terminal goes to a shell command that prints a line and waits for
// Enter; then the demo's screen comes back.
void run_shell() {
    platform::console_suspend();
    if (std::system("echo SHELL-HAS-THE-TERMINAL; read line") != 0) platform::speaker_beep();
    platform::console_resume();
}

// Waits for a key the way the UI kit does: sleeping between polls, which
// must neither spin nor wake needlessly.
uint8_t wait_key() {
    constexpr int kIdleWaitMs = 60000;
    while (!platform::key_available(kIdleWaitMs)) {
    }
    return platform::key_read();
}

// 200 looks for a key with nothing typed, timed.
void time_looks() {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) {
        if (platform::key_pressed()) break;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    put_text(0, 0, "LOOKS TOOK " + std::to_string(elapsed.count()) + " MS ", 0x07);
}

void end_on_break() {
    platform::console_close();
    std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--overlay") return overlay();
    if (platform::console_open_terminal() != 0) {
        std::fputs("screen-demo: no usable terminal\n", stderr);
        return 1;
    }
    platform::set_break_handler(end_on_break);
    draw();
    for (;;) {
        const uint8_t key = wait_key();
        if (key == 0) {
            platform::key_read();  // the scan code of an extended key
            break;
        }
        if (key == 'c') {
            run_child(argv[0]);
        } else if (key == 's') {
            run_shell();
        } else if (key == 'l') {
            time_looks();
        } else {
            break;
        }
    }
    platform::console_close();
    return 0;
}
