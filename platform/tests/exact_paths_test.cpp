// Files by exact path: a name that differs only in case is another file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/exact_paths.h"
#include "platform/files.h"
#include "platform/tests/scratch_dir.h"

namespace platform_test {
namespace {

using namespace platform;

class ExactPathsTest : public ScratchDir {};

TEST_F(ExactPathsTest, NamesAreTakenAsWritten)
{
    write_file("hello.mac", "source");
    EXPECT_TRUE(exact_path_exists(path("hello.mac")));
    EXPECT_FALSE(exact_path_exists(path("HELLO.MAC")));
    const FileHandle file = exact_file_create_new(path("HELLO.MAC"));
    ASSERT_NE(file, kNoFile);
    EXPECT_EQ(file_write(file, "new", 3), 3);
    file_close(file);
    EXPECT_EQ(read_file("hello.mac"), "source");
    EXPECT_EQ(read_file("HELLO.MAC"), "new");

    // Never over what is there, not even through a link.
    errno = 0;
    EXPECT_EQ(exact_file_create_new(path("HELLO.MAC")), kNoFile);
    EXPECT_EQ(errno, EEXIST);
    ASSERT_EQ(symlink(path("elsewhere").c_str(), path("link").c_str()), 0);
    EXPECT_EQ(exact_file_create_new(path("link")), kNoFile);
    EXPECT_FALSE(exists("elsewhere"));

    // A rename replaces the one file of that exact name.
    EXPECT_EQ(exact_file_rename(path("HELLO.MAC"), path("hello.mac")), 0);
    EXPECT_EQ(read_file("hello.mac"), "new");
    EXPECT_FALSE(exists("HELLO.MAC"));
    EXPECT_EQ(exact_file_delete(path("hello.mac")), 0);
    EXPECT_FALSE(exists("hello.mac"));
    errno = 0;
    EXPECT_EQ(exact_file_delete(path("hello.mac")), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace platform_test
