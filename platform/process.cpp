// The environment, the program's own directory, and starting programs.
//
// A child is started with fork and exec; a pipe closed on exec tells the
// parent whether the exec itself worked, so a missing program is a failed
// start (-1) and not an exit status.  While the child runs, the parent
// ignores the keyboard's interrupt and quit signals, as a DOS program does
// not see the Ctrl-Break meant for its child.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/dos_paths.h"

namespace platform {
namespace {

// Runs argv[0] with the arguments and waits for it to end.  0 when it ran
// (whatever its exit status), -1 with errno when it could not be started.
int run_and_wait(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;

    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction old_int{};
    struct sigaction old_quit{};
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);

    const pid_t child = fork();
    if (child == 0) {
        // The child gets the signals' ordinary meaning back.
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        execvp(argv[0], argv.data());
        const int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    int error = child < 0 ? errno : 0;
    close(report[1]);
    if (child > 0) {
        int exec_error = 0;
        ssize_t n = 0;
        do {
            n = read(report[0], &exec_error, sizeof exec_error);
        } while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(sizeof exec_error)) error = exec_error;
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    close(report[0]);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
}

bool word_end(char c) {
    return c == ' ' || c == '\t' || c == ';' || c == '|' || c == '&' || c == ')' || c == '<' ||
           c == '>' || c == '\n';
}

bool ascii_equal_fold(const std::string& text, std::size_t at, const char* word) {
    for (std::size_t k = 0; word[k] != '\0'; ++k) {
        if (at + k >= text.size()) return false;
        char c = text[at + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[k]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> env_get(const char* name) {
    const char* value = std::getenv(name);
    if (value != nullptr) return std::string(value);
    // Linux has no COMSPEC; the programs find the user's shell under it.
    if (std::string(name) == "COMSPEC") return command_interpreter();
    return std::nullopt;
}

std::string command_interpreter() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "/bin/sh";
}

std::string program_directory() {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return ".";
    const std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int run_program(const std::string& path) { return run_and_wait({host_name_bytes(path)}); }

std::string dos_null_redirections(const std::string& command_line) {
    // Only a redirection outside quotes is looked at: "> nul", ">nul",
    // ">> NUL", "2> nul", "< nul", and "nul:" the same.
    std::string out;
    char quote = 0;
    for (std::size_t i = 0; i < command_line.size(); ++i) {
        const char c = command_line[i];
        out += c;
        if (quote != 0) {
            if (c == quote) quote = 0;
            else if (c == '\\' && quote == '"' && i + 1 < command_line.size()) out += command_line[++i];
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '\\' && i + 1 < command_line.size()) {
            out += command_line[++i];
            continue;
        }
        if (c != '>' && c != '<') continue;
        std::size_t j = i + 1;
        if (c == '>' && j < command_line.size() && command_line[j] == '>') out += command_line[j++];
        while (j < command_line.size() && (command_line[j] == ' ' || command_line[j] == '\t')) out += command_line[j++];
        if (!ascii_equal_fold(command_line, j, "nul")) {
            i = j - 1;
            continue;
        }
        std::size_t end = j + 3;
        if (end < command_line.size() && command_line[end] == ':') ++end;
        if (end < command_line.size() && !word_end(command_line[end])) {
            i = j - 1;  // "nullfile" is a name of its own
            continue;
        }
        out += "/dev/null";
        i = end - 1;
    }
    return out;
}

int run_command(const std::string& command_line) {
    const std::string shell = command_interpreter();
    return run_and_wait({shell, "-c", dos_null_redirections(host_name_bytes(command_line))});
}

std::string shell_quote(const std::string& word) {
    // Inside single quotes every byte stands for itself; a single quote
    // ends the quoting, is given escaped, and the quoting starts again.
    std::string out = "'";
    for (const char c : word) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    out += "'";
    return out;
}

}  // namespace platform
