// Drive letters, per-drive current directories and the name mapping.
#include <unistd.h>

#include "platform/tests/scratch_dir.h"

namespace platform_test {
namespace {

using namespace platform;

// Drive numbers count from 0, so 2 is C and 3 is D. drive_exists accepts only 0 through 25, as the
// first test shows, with 0 and 25 left unmapped here.
constexpr int kDriveC = 2;
constexpr int kDriveD = 3;

// Returns the process working directory, or an empty string if getcwd fails. The tests use it to
// check that drive and directory changes also move the real process.
std::string process_cwd() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Every test starts with sub and sub/deep created and D mapped by map_drive_d. The tests then
// expect D to be current with an empty directory and dos_path(root_) to read D:\.
class DrivesTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        make_dir("sub");
        make_dir("sub/deep");
        map_drive_d();
    }
};

TEST_F(DrivesTest, StartsOnTheDriveThatHoldsTheWorkingDirectory) {
    EXPECT_EQ(current_drive(), kDriveD);
    EXPECT_EQ(current_directory(kDriveD), "");
    EXPECT_TRUE(drive_exists(kDriveC));
    EXPECT_TRUE(drive_exists(kDriveD));
    EXPECT_FALSE(drive_exists(0));
    EXPECT_FALSE(drive_exists(25));
    EXPECT_FALSE(drive_exists(-1));
    EXPECT_FALSE(drive_exists(26));
}

// With the mapping variable removed and the drive table rebuilt, no mapped drive holds the working
// directory, so the process lands on C, whose root is the host root. The expected directory is the
// absolute host path without its leading slash and with backslashes, so a path such as /tmp/x/sub
// reads tmp\x\sub.
TEST_F(DrivesTest, StartsOnDriveCOutsideMappedDrives) {
    ASSERT_EQ(chdir(path("sub").c_str()), 0);
    unsetenv("QUILLON_DRIVES");
    drives_reset();
    EXPECT_EQ(current_drive(), kDriveC);
    std::string expected;
    for (const char c : path("sub").substr(1)) expected += c == '/' ? '\\' : c;
    EXPECT_EQ(current_directory(kDriveC), expected);
}

// Items are separated by semicolons. The empty item, the item without '=', C's missing host
// directory and E's missing directory are all skipped. C still maps to the host root. The
// lower-case letter f is accepted and maps F (5) onto sub.
TEST_F(DrivesTest, MappingIgnoresBadItems) {
    setenv("QUILLON_DRIVES", ("C=/nonexistent;;x;E=" + path("none") + ";f=" + path("sub")).c_str(), 1);
    drives_reset();
    EXPECT_TRUE(drive_exists(kDriveC));
    EXPECT_EQ(host_path("C:\\"), "/");
    EXPECT_FALSE(drive_exists(4));
    EXPECT_TRUE(drive_exists(5));
    EXPECT_EQ(host_path("F:\\deep"), path("sub/deep"));
}

// Relative, parent and absolute names each move both the drive's recorded directory and the
// process directory. "SUB" finds the host's "sub" and is recorded as the host spells it.
TEST_F(DrivesTest, ChangeDirectoryFollowsDosRules) {
    EXPECT_EQ(change_directory("SUB"), 0);
    EXPECT_EQ(current_directory(kDriveD), "sub");
    EXPECT_EQ(process_cwd(), path("sub"));
    EXPECT_EQ(change_directory("deep"), 0);
    EXPECT_EQ(current_directory(kDriveD), "sub\\deep");
    EXPECT_EQ(change_directory(".."), 0);
    EXPECT_EQ(current_directory(kDriveD), "sub");
    EXPECT_EQ(change_directory("\\"), 0);
    EXPECT_EQ(current_directory(kDriveD), "");
    // The root has no parent: ".." there stays on the drive.
    EXPECT_EQ(change_directory(".."), 0);
    EXPECT_EQ(current_directory(kDriveD), "");
    EXPECT_EQ(process_cwd(), root_);
    EXPECT_EQ(change_directory("D:\\sub\\deep"), 0);
    EXPECT_EQ(current_directory(kDriveD), "sub\\deep");
    // Failures leave the directory alone.
    EXPECT_EQ(change_directory("nowhere"), -1);
    write_file("plain", "x");
    // A name that reaches a regular file fails just like a missing one.
    EXPECT_EQ(change_directory("D:\\plain"), -1);
    EXPECT_EQ(current_directory(kDriveD), "sub\\deep");
    EXPECT_EQ(process_cwd(), path("sub/deep"));
}

// A directory change on C is recorded for C while D stays current and the process stays in sub.
// select_drive then moves the process to each drive's remembered directory.
TEST_F(DrivesTest, EachDriveKeepsItsOwnDirectory) {
    ASSERT_EQ(change_directory("sub"), 0);
    // Changing C:'s directory does not move the process away from D:.
    ASSERT_EQ(change_directory("C:\\tmp"), 0);
    EXPECT_EQ(current_directory(kDriveC), "tmp");
    EXPECT_EQ(current_drive(), kDriveD);
    EXPECT_EQ(process_cwd(), path("sub"));
    ASSERT_EQ(select_drive(kDriveC), 0);
    EXPECT_EQ(process_cwd(), "/tmp");
    ASSERT_EQ(select_drive(kDriveD), 0);
    EXPECT_EQ(process_cwd(), path("sub"));
    EXPECT_EQ(current_directory(kDriveD), "sub");
}

// 25 is a letter with no mapping, 0 is unmapped and 99 lies past the 26 letters. Each returns -1
// and leaves both the current drive and the process directory as they were.
TEST_F(DrivesTest, SelectingAMissingDriveChangesNothing) {
    EXPECT_EQ(select_drive(25), -1);
    EXPECT_EQ(select_drive(0), -1);
    EXPECT_EQ(select_drive(99), -1);
    EXPECT_EQ(current_drive(), kDriveD);
    EXPECT_EQ(process_cwd(), root_);
}

// A host-absolute path picks its drive from where it lies: under the scratch root it goes to D,
// elsewhere to C. Changing C's directory this way leaves D current.
TEST_F(DrivesTest, LinuxAbsolutePathsChooseTheirDrive) {
    EXPECT_EQ(change_directory(path("sub/deep")), 0);
    EXPECT_EQ(current_directory(kDriveD), "sub\\deep");
    EXPECT_EQ(change_directory("/tmp"), 0);
    EXPECT_EQ(current_directory(kDriveC), "tmp");
    EXPECT_EQ(current_drive(), kDriveD);
}

// Names resolve against each drive's own directory, here D at sub and C at usr. Both slash kinds
// separate parts and "." and ".." are folded. From sub, three ".." steps stop at D's root, and an
// unmapped letter gives an empty string.
TEST_F(DrivesTest, HostPathMapsBothForms) {
    ASSERT_EQ(change_directory("sub"), 0);
    ASSERT_EQ(change_directory("C:\\usr"), 0);
    struct Case {
        std::string name;
        std::string host;
    };
    const Case cases[] = {
        {"D:\\A\\B.TXT", path("A/B.TXT")},
        {"d:/a/b", path("a/b")},
        {"D:X", path("sub/X")},
        {"X", path("sub/X")},
        {"deep/..\\Y", path("sub/Y")},
        {"..\\..\\..\\Z", path("Z")},  // never above the drive's root
        {"\\TOP", path("TOP")},
        {"C:lib", "/usr/lib"},
        {"C:\\", "/"},
        {"/etc/./hosts", "/etc/hosts"},
        {"/etc/../var", "/var"},
        {"Q:\\x", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(host_path(c.name), c.host) << c.name;
}

// dos_path is the reverse mapping, from host path to drive letter and backslashes. A relative host
// path is taken against the process directory, here the scratch root, so "sub" gives D:\sub.
TEST_F(DrivesTest, DosPathShowsTheDrive) {
    EXPECT_EQ(dos_path(path("sub/deep")), "D:\\sub\\deep");
    EXPECT_EQ(dos_path(root_), "D:\\");
    EXPECT_EQ(dos_path("/usr/lib"), "C:\\usr\\lib");
    EXPECT_EQ(dos_path("/"), "C:\\");
    EXPECT_EQ(dos_path("sub"), "D:\\sub");
    // A mapped drive's directory name next to it is no part of the drive.
    EXPECT_EQ(dos_path(root_ + "x/y").substr(0, 3), "C:\\");
}

// Directories created on the host show on the DOS side in code page 866, and a typed upper-case
// name finds the host's mixed-case directory. A name with no code page 866 form is shown as its
// raw host bytes and still resolves when typed back after "D:\".
TEST_F(DrivesTest, CyrillicDirectoriesShowInCodePage866) {
    make_dir("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0");  // "Проба"
    // Typed in code page 866, upper case: "ПРОБА".
    ASSERT_EQ(change_directory("\x8F\x90\x8E\x81\x80"), 0);
    EXPECT_EQ(current_directory(kDriveD), "\x8F\xE0\xAE\xA1\xA0");
    EXPECT_EQ(dos_path(path("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0")), "D:\\\x8F\xE0\xAE\xA1\xA0");
    // A name without code page 866 letters stays as the host wrote it and
    // still works when it comes back.
    ASSERT_EQ(change_directory("\\"), 0);
    make_dir("\xE6\x97\xA5");  // a CJK character
    ASSERT_EQ(change_directory("\xE6\x97\xA5"), 0);
    const std::string shown = current_directory(kDriveD);
    EXPECT_EQ(shown, "\xE6\x97\xA5");
    ASSERT_EQ(change_directory("\\"), 0);
    EXPECT_EQ(change_directory("D:\\" + shown), 0);
    EXPECT_EQ(process_cwd(), path("\xE6\x97\xA5"));
}

}  // namespace
}  // namespace platform_test
