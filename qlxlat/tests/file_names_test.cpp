// Directory parts, side file names and temporary names.
#include <gtest/gtest.h>

#include "qlxlat/file_names.h"

namespace {

using namespace xlat;

struct NameCase {
    const char* path;
    const char* directory;
    const char* side;
};

// The rows include a dot inside a directory name, a name ending in a dot, a name with two dots
// where only the last one splits, backslash paths, and drive-relative "D:" names with no slash.
const NameCase kNames[] = {
    {"doc.txt", "", "doc.~txt"},
    {"LETTER.BAS", "", "LETTER.~BAS"},
    {"notes.markdown", "", "notes.~markdown"},
    {"README", "", "README.~"},
    {"a.tar.gz", "", "a.tar.~gz"},
    {"name.", "", "name.~"},
    {"sub/doc.txt", "sub/", "sub/doc.~txt"},
    {"/tmp/dir.d/name", "/tmp/dir.d/", "/tmp/dir.d/name.~"},
    {"C:\\X\\A.BAS", "C:\\X\\", "C:\\X\\A.~BAS"},
    {"..\\up.c", "..\\", "..\\up.~c"},
    {"D:NAME", "D:", "D:NAME.~"},
    {"D:a.b", "D:", "D:a.~b"},
};

TEST(FileNames, DirectoryAndSideFile)
{
    for (const NameCase& c : kNames) {
        EXPECT_EQ(directory_part(c.path), c.directory) << c.path;
        EXPECT_EQ(side_file_name(c.path), c.side) << c.path;
    }
}

TEST(FileNames, TemporaryNames)
{
    EXPECT_EQ(temp_file_name("", 0), "cd00000.tmp");
    EXPECT_EQ(temp_file_name("dir/", 123), "dir/cd00123.tmp");
    EXPECT_EQ(temp_file_name("C:\\T\\", 100123), "C:\\T\\cd00123.tmp");
    // 4294967295 keeps only its last five digits, 67295. This shows the same wrap past 100000 as
    // 100123 does above.
    EXPECT_EQ(temp_file_name("", 0xFFFFFFFFu), "cd67295.tmp");
}

}  // namespace
