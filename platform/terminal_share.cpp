// The video memory shared with a child program.
//
// A program that opens the terminal keeps its screen record in an anonymous
// memory file and names that file's descriptor in the environment.  A child
// started from inside its screen (the help viewer) finds the name, maps the
// same record and so draws over exactly what the parent shows; when it ends
// and puts back what it covered, the parent's screen is already right.
//
// The descriptor number alone could name anything in a process that did
// not inherit it, so the child checks that it is our memory file, of our
// size, starting with our mark, before it writes a byte.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal.h"

namespace platform {
namespace {

constexpr char kVariable[] = "QUILLON_SCREEN_FD";
constexpr char kFileName[] = "quillon-screen";
constexpr char kMark[8] = {'Q', 'L', 'S', 'C', 'R', 'E', 'E', 'N'};

struct SharedScreen {
    char mark[8];
    ScreenMemory screen;
};

int created_fd = -1;

SharedScreen* map(int fd) {
    void* p = mmap(nullptr, sizeof(SharedScreen), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<SharedScreen*>(p);
}

// The descriptor named by the environment, or -1.
int named_fd() {
    const char* text = std::getenv(kVariable);
    if (text == nullptr || *text == '\0') return -1;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    if (*end != '\0' || fd < 0 || fd > 1 << 20) return -1;
    return static_cast<int>(fd);
}

bool is_our_memory_file(int fd) {
    char link[64];
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
    if (n <= 0) return false;
    link[n] = '\0';
    const std::string expected = std::string("/memfd:") + kFileName;
    if (std::strncmp(link, expected.c_str(), expected.size()) != 0) return false;
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_size == static_cast<off_t>(sizeof(SharedScreen));
}

}  // namespace

ScreenMemory* terminal_share_create() {
    // No close-on-exec: the child programs inherit the descriptor.
    const int fd = memfd_create(kFileName, 0);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, sizeof(SharedScreen)) != 0) {
        close(fd);
        return nullptr;
    }
    SharedScreen* shared = map(fd);
    if (shared == nullptr) {
        close(fd);
        return nullptr;
    }
    std::memcpy(shared->mark, kMark, sizeof kMark);
    screen_memory_reset(shared->screen);
    created_fd = fd;
    return &shared->screen;
}

ScreenMemory* terminal_share_attach() {
    const int fd = named_fd();
    if (fd < 0 || !is_our_memory_file(fd)) return nullptr;
    SharedScreen* shared = map(fd);
    if (shared == nullptr) return nullptr;
    if (std::memcmp(shared->mark, kMark, sizeof kMark) != 0) {
        munmap(shared, sizeof(SharedScreen));
        return nullptr;
    }
    return &shared->screen;
}

void terminal_share_publish(bool publish) {
    if (publish && created_fd >= 0) {
        setenv(kVariable, std::to_string(created_fd).c_str(), 1);
    } else if (!publish) {
        unsetenv(kVariable);
    }
}

}  // namespace platform
