// The screen record shared with a child program: what one side writes the
// other sees, and a descriptor named in the environment is used only when
// it really is our memory file.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/terminal.h"

namespace platform {
namespace {

constexpr char kVariable[] = "QUILLON_SCREEN_FD";

TEST(TerminalShare, ChildSeesTheParentsCellsAndCursor) {
    ScreenMemory* parent = terminal_share_create();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->cells[0], ' ');
    EXPECT_EQ(parent->cells[1], 0x07);
    EXPECT_EQ(parent->cursor_shape, 0x0607);

    terminal_share_publish(true);
    ASSERT_NE(std::getenv(kVariable), nullptr);
    ScreenMemory* child = terminal_share_attach();
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child, parent);  // a second mapping of the same memory

    parent->cells[kVideoBytes - 2] = 0xC9;
    parent->cursor_row = 7;
    EXPECT_EQ(child->cells[kVideoBytes - 2], 0xC9);
    EXPECT_EQ(child->cursor_row, 7);
    child->cells[0] = 'Q';
    EXPECT_EQ(parent->cells[0], 'Q');

    terminal_share_publish(false);
    EXPECT_EQ(std::getenv(kVariable), nullptr);
    EXPECT_EQ(terminal_share_attach(), nullptr);
}

TEST(TerminalShare, NamesThatAreNotOurMemoryFileAreRefused) {
    // An ordinary file of exactly the right size, open on a descriptor.
    char path[] = "/tmp/quillon-share-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    unlink(path);
    ASSERT_EQ(ftruncate(file, 8 + static_cast<off_t>(sizeof(ScreenMemory))), 0);
    const std::string names[] = {
        "",     "abc",      "-1", "12x", "99999999",
        "1000",  // a descriptor nobody opened
        "0",     // standard input
        std::to_string(file),
    };
    for (const std::string& name : names) {
        setenv(kVariable, name.c_str(), 1);
        EXPECT_EQ(terminal_share_attach(), nullptr) << "name " << name;
    }
    unsetenv(kVariable);
    close(file);
}

}  // namespace
}  // namespace platform
