// The tmux harness: every operation is one tmux client command run through
// the shell, its output collected in a temporary file.
#include "tmux_session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/types.h>

namespace e2e {
namespace {

constexpr int kPollMs = 40;

std::string unique_name(const std::string& prefix) {
    static std::mt19937_64 generator{std::random_device{}()};
    static int counter = 0;
    std::ostringstream name;
    name << prefix << std::hex << generator() << '-' << ++counter;
    return name.str();
}

std::string temp_file(const std::string& prefix) {
    return (std::filesystem::temp_directory_path() / unique_name(prefix)).string();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command line; its standard output goes to `output` when
// given.  0 when the command succeeded.
int run(const std::string& command_line, std::string* output = nullptr) {
    const std::string out = temp_file("quillon-e2e-out-");
    const std::string full = command_line + " >" + shell_word(out) + " 2>/dev/null";
    const int status = std::system(full.c_str());
    if (output != nullptr) *output = read_file(out);
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    return status == 0 ? 0 : -1;
}

std::string client(const TmuxSession& session) {
    return "tmux -L " + shell_word(session.socket) + " -f " + shell_word(session.config);
}

const char kTarget[] = " -t quillon-e2e";

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

std::string shell_word(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

bool tmux_available() { return run("tmux -V") == 0; }

int tmux_start(TmuxSession& session, const std::string& command, const TmuxOptions& options) {
    session.socket = unique_name("quillon-e2e-");
    session.config = temp_file("quillon-e2e-conf-");
    {
        std::ofstream config(session.config);
        // No status line (it would take a row), keep the pane after its
        // command ends, and no delay after ESC from the keys we send.
        config << "set -g status off\n"
                  "set -g remain-on-exit on\n"
                  "set -g escape-time 0\n"
                  "set -g history-limit 2000\n"
                  "set -g default-terminal \""
               << options.terminal_type << "\"\n";
    }
    std::string line = client(session) + " new-session -d -s quillon-e2e -x " +
                       std::to_string(options.columns) + " -y " + std::to_string(options.rows);
    for (const std::string& variable : options.environment) line += " -e " + shell_word(variable);
    line += " " + shell_word(command);
    if (run(line) != 0) {
        std::error_code ignored;
        std::filesystem::remove(session.config, ignored);
        return -1;
    }
    session.running = true;
    return 0;
}

int tmux_send_keys(const TmuxSession& session, const std::vector<std::string>& keys) {
    std::string line = client(session) + " send-keys" + kTarget;
    for (const std::string& key : keys) line += " " + shell_word(key);
    return run(line);
}

int tmux_send_text(const TmuxSession& session, const std::string& text) {
    return run(client(session) + " send-keys -l" + kTarget + " " + shell_word(text));
}

std::string tmux_capture(const TmuxSession& session) {
    std::string screen;
    run(client(session) + " capture-pane -p" + kTarget, &screen);
    return screen;
}

std::string tmux_capture_history(const TmuxSession& session) {
    std::string screen;
    run(client(session) + " capture-pane -p -S -" + kTarget, &screen);
    return screen;
}

std::string tmux_capture_with_attributes(const TmuxSession& session) {
    std::string screen;
    run(client(session) + " capture-pane -p -e" + kTarget, &screen);
    return screen;
}

std::string tmux_query(const TmuxSession& session, const std::string& format) {
    std::string value;
    run(client(session) + " display-message -p" + kTarget + " " + shell_word(format), &value);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
}

bool tmux_wait_until(const TmuxSession& session, const std::function<bool(const std::string&)>& ready,
                     int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (ready(tmux_capture(session))) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        sleep_ms(kPollMs);
    }
}

bool tmux_wait_for_text(const TmuxSession& session, const std::string& text, int timeout_ms) {
    return tmux_wait_until(
        session, [&](const std::string& screen) { return screen.find(text) != std::string::npos; },
        timeout_ms);
}

bool tmux_wait_for_text_gone(const TmuxSession& session, const std::string& text, int timeout_ms) {
    return tmux_wait_until(
        session, [&](const std::string& screen) { return screen.find(text) == std::string::npos; },
        timeout_ms);
}

int tmux_wait_exit(const TmuxSession& session, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // tmux marks the pane dead a moment before it has collected the
        // exit status; an empty status is not yet a 0.
        if (tmux_query(session, "#{pane_dead}") == "1") {
            // A program killed by a signal has no status but the signal,
            // reported as a shell would: 128 + its number.
            const std::string status = tmux_query(session, "#{pane_dead_status}");
            if (!status.empty()) return std::atoi(status.c_str());
            const std::string signal = tmux_query(session, "#{pane_dead_signal}");
            if (!signal.empty()) return 128 + std::atoi(signal.c_str());
            // The pane's terminal is closed but the server has not collected
            // the exit status.  On some kernels the server's SIGCHLD gets
            // lost and the program stays a zombie for good; a SIGCHLD of our
            // own makes the server reap its finished children now.
            const long server = std::atol(tmux_query(session, "#{pid}").c_str());
            if (server > 1) kill(static_cast<pid_t>(server), SIGCHLD);
        }
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        sleep_ms(kPollMs);
    }
}

int tmux_resize(const TmuxSession& session, int columns, int rows) {
    return run(client(session) + " resize-window" + kTarget + " -x " + std::to_string(columns) +
               " -y " + std::to_string(rows));
}

void tmux_kill(TmuxSession& session) {
    if (session.running) run(client(session) + " kill-server");
    session.running = false;
    std::error_code ignored;
    if (!session.config.empty()) std::filesystem::remove(session.config, ignored);
}

}  // namespace e2e
