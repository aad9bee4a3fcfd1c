// The environment, the program's own location, and starting other programs.
#pragma once

#include <optional>
#include <string>

namespace platform {

std::optional<std::string> env_get(const char* name);

// The command interpreter: COMSPEC if set, else $SHELL, else /bin/sh.
std::string command_interpreter();

// Directory of the running executable (Linux path, no trailing slash).
std::string program_directory();

// Direct start of a program (the interactive shell): no arguments, this
// environment, waits for it to end.  A name without a slash is looked up
// in PATH.  0 once it has run (its exit status is not kept), -1 with errno
// when it could not be started.
int run_program(const std::string& path);

// Command start: the command interpreter runs `command_line` with "-c",
// and this waits.  A redirection to the DOS null device ("> nul") goes to
// /dev/null.  There is no limit on the line's length.  0 once it has run,
// -1 when nothing could be started.
int run_command(const std::string& command_line);

// The command line with every redirection to or from the DOS null device
// ("> nul", ">>NUL", "< nul:") pointed at /dev/null; quoted text and
// longer names ("> nullfile") stay as they are.
std::string dos_null_redirections(const std::string& command_line);

// A word quoted for the command interpreter, so that a path with blanks or
// shell characters stays one word and runs nothing.
std::string shell_quote(const std::string& word);

}  // namespace platform
