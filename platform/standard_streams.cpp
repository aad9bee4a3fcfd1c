/*
 * Maps each standard stream to its POSIX descriptor and asks isatty; an error or a file or pipe
 * gives false.
 */
#include "platform/standard_streams.h"

#include <unistd.h>

namespace platform {

bool stream_is_terminal(StandardStream stream)
{
    const int fd = stream == StandardStream::input ? STDIN_FILENO
                   : stream == StandardStream::output ? STDOUT_FILENO
                                                      : STDERR_FILENO;
    return isatty(fd) == 1;
}

}  // namespace platform
