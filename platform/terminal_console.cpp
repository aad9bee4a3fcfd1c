// Opening and closing the terminal backend, handing the terminal to a
// shell, and the signals that concern the terminal.
//
// The terminal is always given back: by console_close, at normal exit
// (atexit), on a break nobody handles, and on a crash (the fatal-signal
// handler writes the saved leave sequence and restores the saved modes
// with async-signal-safe calls only, then lets the signal do its work).
#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/terminal.h"

namespace platform {
namespace {

TerminalState state;

// Our own record when no shared one can be made; the address stays valid
// for the whole run as video.h promises.
ScreenMemory private_screen;

constexpr int kBreakSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalSlots = 65;
struct sigaction previous[kSignalSlots];

int terminal_mode() { return state.mode; }

void close_terminal();

const Backend kTerminal = {
    terminal_mode,        terminal_flush,          terminal_screen_hidden,    terminal_repaint_all,
    terminal_beep,        terminal_pump,           terminal_collect,          terminal_shift_flags,
    terminal_shift_flags_live, date_time_host,     ms_to_next_minute_host,    close_terminal,
};

void on_break_signal(int sig) {
    break_request(sig);
    terminal_wake_from_signal();
}

void on_resize_signal(int) {
    terminal_resized = 1;
    terminal_wake_from_signal();
}

void on_fatal_signal(int sig) {
    if (state.open && state.fd >= 0) {
        const std::string& bytes = state.fatal_restore;
        if (!bytes.empty() && write(state.fd, bytes.data(), bytes.size()) < 0) {
            // Nothing more can be done on the way down.
        }
        if (state.saved_modes_valid) tcsetattr(state.fd, TCSANOW, &state.saved_modes);
    }
    sigaction(sig, &previous[sig], nullptr);
    raise(sig);
}

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, &previous[sig]);
}

void install_signals() {
    // No SA_RESTART for the breaks: a wait for a key ends at once.
    for (int sig : kBreakSignals) install(sig, on_break_signal, 0);
    install(SIGWINCH, on_resize_signal, SA_RESTART);
    for (int sig : kFatalSignals) install(sig, on_fatal_signal, 0);
}

void restore_signals() {
    for (int sig : kBreakSignals) sigaction(sig, &previous[sig], nullptr);
    sigaction(SIGWINCH, &previous[SIGWINCH], nullptr);
    for (int sig : kFatalSignals) sigaction(sig, &previous[sig], nullptr);
}

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

bool locale_is_utf8() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

int colour_mode_wanted() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color != nullptr && *no_color != '\0' ? 7 : 3;
}

void choose_screen_memory() {
    // Opened before in this run: keep the same memory, so that the address
    // video_memory gave out stays valid.
    static ScreenMemory* memory_of_this_run = nullptr;
    if (memory_of_this_run != nullptr) {
        screen_memory_use(memory_of_this_run);
        return;
    }
    ScreenMemory* memory = terminal_share_attach();
    state.child = memory != nullptr;
    if (memory == nullptr) memory = terminal_share_create();
    if (memory == nullptr) {
        screen_memory_reset(private_screen);
        memory = &private_screen;
    }
    memory_of_this_run = memory;
    screen_memory_use(memory);
}

void close_terminal() {
    if (!state.open) return;
    state.open = false;
    if (state.child) {
        // endwin would leave the alternate screen, under the parent's feet:
        // give back the terminal modes only.  The parent repaints.
        reset_shell_mode();
    } else {
        if (!state.suspended) endwin();
        terminal_share_publish(false);
    }
    state.suspended = false;
    restore_signals();
    delscreen(state.screen);
    state.screen = nullptr;
    std::fclose(state.stream);
    state.stream = nullptr;
    state.fd = -1;
    state.input.clear();
}

void close_at_exit() {
    if (backend_current() == &kTerminal) {
        backend_close();
    } else {
        close_terminal();
    }
}

}  // namespace

volatile std::sig_atomic_t terminal_resized = 0;

TerminalState& terminal() { return state; }

int console_open_terminal() {
    if (state.open) return 0;
    const bool utf8 = locale_is_utf8();
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::FILE* stream = fdopen(fd, "r+");
    if (stream == nullptr) {
        close(fd);
        return -1;
    }
    state.saved_modes_valid = tcgetattr(fd, &state.saved_modes) == 0;
    if (!terminal_type_known(fd)) {
        std::fclose(stream);
        return -1;
    }
    SCREEN* screen = newterm(nullptr, stream, stream);
    if (screen == nullptr) {
        std::fclose(stream);
        return -1;
    }
    set_term(screen);
    raw();  // Ctrl-C arrives as a byte and becomes the break
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);

    state.fd = fd;
    state.stream = stream;
    state.screen = screen;
    state.utf8 = utf8;
    state.mode = colour_mode_wanted();
    terminal_output_init();
    choose_screen_memory();
    state.linux_shift_state = terminal_probe_shift_state();
    state.repaint = true;
    state.shown_rows = 0;
    state.shown_columns = 0;
    state.shown_cursor = -2;
    state.size_request = false;
    state.suspended = false;
    state.input.clear();
    state.fatal_restore = (state.child ? std::string() : capability("rmcup")) +
                          capability("cnorm") + capability("sgr0");
    if (!state.child) terminal_share_publish(true);

    terminal_wake_open();
    install_signals();
    static bool exit_hook = false;
    if (!exit_hook) {
        std::atexit(close_at_exit);
        exit_hook = true;
    }
    state.open = true;
    backend_close();
    backend_install(&kTerminal);
    key_buffer_clear();
    return 0;
}

void console_close() { backend_close(); }

void console_suspend() {
    if (!state.open || state.suspended) return;
    video_flush();
    endwin();
    state.suspended = true;
    terminal_share_publish(false);
}

void console_resume() {
    if (!state.open || !state.suspended) return;
    state.suspended = false;
    // A Ctrl-C typed in the shell was the shell's, not a break for us.
    break_discard_interrupt();
    terminal_resized = 1;  // the size may have changed meanwhile
    terminal_repaint_all();
    if (!state.child) terminal_share_publish(true);
}

}  // namespace platform
