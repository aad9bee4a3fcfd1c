// Whether a standard stream is a terminal: the stream is pointed in turn
// at a pseudo-terminal, a pipe and a file, and put back.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/standard_streams.h"

namespace platform {
namespace {

// Points `fd` at `target` while the object lives.
struct Redirected {
    int fd;
    int saved;
    Redirected(int stream_fd, int target) : fd(stream_fd), saved(dup(stream_fd)) { dup2(target, stream_fd); }
    ~Redirected()
    {
        dup2(saved, fd);
        close(saved);
    }
    Redirected(const Redirected&) = delete;
    Redirected& operator=(const Redirected&) = delete;
};

TEST(StandardStreams, TerminalPipeAndFile)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);

    struct Case {
        const char* what;
        int target;
        bool terminal;
    };
    const Case cases[] = {
        {"a terminal", terminal, true},
        {"a pipe", pipe_ends[1], false},
        {"a file", fileno(file), false},
    };
    for (const Case& c : cases) {
        {
            Redirected error(STDERR_FILENO, c.target);
            EXPECT_EQ(stream_is_terminal(StandardStream::error), c.terminal) << c.what;
        }
        {
            Redirected output(STDOUT_FILENO, c.target);
            EXPECT_EQ(stream_is_terminal(StandardStream::output), c.terminal) << c.what;
        }
    }
    std::fclose(file);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    close(terminal);
    close(master);
}

}  // namespace
}  // namespace platform
