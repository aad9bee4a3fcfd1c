// qlrt's help texts (--help for the program and for each command), its
// version line, and the short hint that follows a usage error.
#pragma once

#include <string>

#include "qlrt/command_line.h"

inline constexpr const char* kQlrtVersion = "1.0";

// The whole help of a command; QlrtCommand::none gives the program's
// overview of every command.
std::string qlrt_help(QlrtCommand command);

// "qlrt 1.0" and a line on what the program is.
std::string qlrt_version_text();

// The line after a usage error: where the help is.
std::string qlrt_usage_hint(QlrtCommand command);
