// Making and removing directories, and free space.
#include <sys/statvfs.h>

#include <cerrno>

#include "platform/tests/scratch_dir.h"

namespace platform_test {
namespace {

using namespace platform;

// Each test maps drive D: before it runs, so that D:\NEW and the relative NEW\INNER both end up
// inside the scratch directory, as exists confirms.
class DirectoriesTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        map_drive_d();
    }
};

TEST_F(DirectoriesTest, MakeDirectory) {
    EXPECT_EQ(make_directory("D:\\NEW"), 0);
    EXPECT_TRUE(exists("NEW"));
    EXPECT_EQ(make_directory("NEW\\INNER"), 0);
    EXPECT_TRUE(exists("NEW/INNER"));
    // The DOS trailing dot is no part of the new name.
    EXPECT_EQ(make_directory("DOTTED."), 0);
    EXPECT_TRUE(exists("DOTTED"));
    EXPECT_FALSE(exists("DOTTED."));
    // An existing name, in any case, is refused.
    errno = 0;
    // "new" matches the existing NEW regardless of case, so the call fails with EEXIST and no
    // second, lowercase directory appears.
    EXPECT_EQ(make_directory("new"), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(exists("new"));
    // An unmapped drive letter and a missing parent directory both give -1.
    EXPECT_EQ(make_directory("Q:\\X"), -1);
    EXPECT_EQ(make_directory("missing\\X"), -1);
}

TEST_F(DirectoriesTest, RemoveOnlyEmptyDirectories) {
    make_dir("empty");
    make_dir("full");
    write_file("full/file", "x");
    write_file("plain", "x");
    // A directory holding a file and a plain file are both refused and left in place. EMPTY
    // removes "empty" regardless of case, and a second removal fails with ENOENT.
    EXPECT_EQ(remove_directory("full"), -1);
    EXPECT_TRUE(exists("full/file"));
    EXPECT_EQ(remove_directory("plain"), -1);
    EXPECT_TRUE(exists("plain"));
    EXPECT_EQ(remove_directory("EMPTY"), 0);
    EXPECT_FALSE(exists("empty"));
    EXPECT_EQ(remove_directory("empty"), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(DirectoriesTest, FreeSpaceIsWide) {
    FreeSpace space{};
    ASSERT_EQ(drive_free_space(3, space), 0);
    struct statvfs fs{};
    ASSERT_EQ(statvfs(root_.c_str(), &fs), 0);
    // A cluster is bytes per sector times sectors per cluster. The total in clusters times that
    // size must equal the filesystem's blocks times fragment size, computed in 64 bits.
    const uint64_t cluster = uint64_t{space.bytes_per_sector} * space.sectors_per_cluster;
    EXPECT_EQ(space.total_clusters * cluster, uint64_t{fs.f_blocks} * fs.f_frsize);
    EXPECT_LE(space.available_clusters, space.total_clusters);
    EXPECT_GT(space.total_clusters, 0u);
    // Drive numbers 25 and -1 are refused with -1.
    EXPECT_EQ(drive_free_space(25, space), -1);
    EXPECT_EQ(drive_free_space(-1, space), -1);
}

}  // namespace
}  // namespace platform_test
