// A program running in a real terminal for end-to-end tests: a detached
// tmux session of a chosen size on a private server socket, fed keys with
// send-keys and read back with capture-pane.
//
// Each session gets its own server (tmux -L) and an empty configuration,
// so nothing of the user's tmux setup or other tests leaks in.  The pane
// stays on screen after its command ends (remain-on-exit), so a test can
// still read what the program left behind and its exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct TmuxOptions {
    int columns = 80;
    int rows = 25;
    // The terminal type the command sees (TERM): tmux's own types ("tmux",
    // "tmux-256color", "screen", "screen-256color") are the ones whose
    // sequences tmux speaks.
    std::string terminal_type = "tmux-256color";
    // Environment of the command, as NAME=value.  A UTF-8 locale by default,
    // so that tests do not depend on the locale of the machine running them.
    std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "LANG=C.UTF-8"};
};

struct TmuxSession {
    std::string socket;  // private server name (tmux -L)
    std::string config;  // configuration file written for this server
    bool running = false;
};

// True when a tmux client can be run at all.
bool tmux_available();

// Starts `command` (a shell command line) in a new detached session.
// Returns 0, or -1 when tmux could not start it.
int tmux_start(TmuxSession& session, const std::string& command, const TmuxOptions& options = {});

// Keys by tmux name ("x", "Enter", "Escape", "F1", "C-c", "M-F1", "Up").
int tmux_send_keys(const TmuxSession& session, const std::vector<std::string>& keys);
// Literal text, typed character by character.
int tmux_send_text(const TmuxSession& session, const std::string& text);

// The visible screen as UTF-8 lines joined by '\n' (trailing blanks cut).
std::string tmux_capture(const TmuxSession& session);
// The scrollback and the visible screen together.  Useful once the command
// has ended: tmux then scrolls the screen one line to print its "Pane is
// dead" note, pushing the top line into the scrollback.
std::string tmux_capture_history(const TmuxSession& session);
// The visible screen with the terminal attributes as escape sequences.
std::string tmux_capture_with_attributes(const TmuxSession& session);

// A tmux format evaluated for the pane, e.g. "#{alternate_on}",
// "#{pane_dead}", "#{pane_dead_status}", "#{cursor_x}".
std::string tmux_query(const TmuxSession& session, const std::string& format);

// Waits until the screen satisfies `ready`, polling every few tens of
// milliseconds; false on timeout.
bool tmux_wait_until(const TmuxSession& session, const std::function<bool(const std::string&)>& ready,
                     int timeout_ms = 15000);
bool tmux_wait_for_text(const TmuxSession& session, const std::string& text, int timeout_ms = 15000);
bool tmux_wait_for_text_gone(const TmuxSession& session, const std::string& text,
                             int timeout_ms = 15000);

// Waits for the command to end; its exit status, or -1 on timeout.
int tmux_wait_exit(const TmuxSession& session, int timeout_ms = 15000);

int tmux_resize(const TmuxSession& session, int columns, int rows);

// Ends the session and its server, and removes the configuration file.
void tmux_kill(TmuxSession& session);

// A word quoted for the shell (for building the command line).
std::string shell_word(const std::string& word);

}  // namespace e2e
