// The standard streams of a command-line program: whether one of them is
// a terminal (a person watching) or a file or pipe (a script).
#pragma once

namespace platform {

enum class StandardStream { input, output, error };

// True when the stream is open on a terminal.
bool stream_is_terminal(StandardStream stream);

}  // namespace platform
