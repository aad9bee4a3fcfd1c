// The DOS file services on a scratch directory.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/critical_error.h"
#include "platform/files.h"
#include "platform/tests/scratch_dir.h"

namespace platform_test {
namespace {

using namespace platform;

// D: is mapped to the scratch folder, so D:\DATA.BIN and a plain DATA.BIN name the same host file.
class FilesTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        map_drive_d();
    }
};

// Opening never creates a file, even in read_write mode; a missing name gives ENOENT.
TEST_F(FilesTest, OpenNeverCreates) {
    errno = 0;
    EXPECT_EQ(file_open("missing.dat", OpenMode::read_write), kNoFile);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(exists("missing.dat"));
}

// A directory gives EISDIR; a FIFO and a link to a device give ENODEV. The two-second limit checks
// that opening a FIFO with no writer is refused rather than left blocking. Creating these names is
// refused with the same errors.
TEST_F(FilesTest, OpenRefusesSpecialFilesAtOnce) {
    make_dir("sub");
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/null", path("devlink").c_str()), 0);
    struct Case {
        const char* name;
        int error;
    };
    const Case cases[] = {{"sub", EISDIR}, {"pipe", ENODEV}, {"devlink", ENODEV}};
    for (const Case& c : cases) {
        for (const OpenMode mode : {OpenMode::read, OpenMode::read_write}) {
            const auto start = std::chrono::steady_clock::now();
            errno = 0;
            EXPECT_EQ(file_open(c.name, mode), kNoFile) << c.name;
            EXPECT_EQ(errno, c.error) << c.name;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name;
        }
        errno = 0;
        EXPECT_EQ(file_create(c.name), kNoFile) << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
    }
}

TEST_F(FilesTest, OpenRefusesSocket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path("sock");
    // sun_path must hold the path and its terminating zero; bind leaves a socket file at that
    // path.
    ASSERT_LT(name.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    errno = 0;
    EXPECT_EQ(file_open("sock", OpenMode::read), kNoFile);
    EXPECT_EQ(errno, ENODEV);
    close(s);
}

TEST_F(FilesTest, CreateWriteSeekRead) {
    const FileHandle f = file_create("D:\\DATA.BIN");
    ASSERT_NE(f, kNoFile);
    EXPECT_EQ(file_write(f, "0123456789", 10), 10);
    EXPECT_EQ(file_length(f), 10);
    // Positions are absolute: after seeking to 4, six of the ten bytes are left to read.
    ASSERT_EQ(file_seek(f, 4), 0);
    char buffer[16] = {};
    // A read across the end returns what is there and is no failure.
    EXPECT_EQ(file_read(f, buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(file_read(f, buffer, sizeof buffer), 0);
    // A negative position is refused with -1.
    EXPECT_EQ(file_seek(f, -1), -1);
    // Writing past the end makes the file longer.
    ASSERT_EQ(file_seek(f, 20), 0);
    EXPECT_EQ(file_write(f, "x", 1), 1);
    // Seeking to 20 and writing one byte leaves a length of 21, with the gap from 10 to 19 inside
    // the file.
    EXPECT_EQ(file_length(f), 21);
    EXPECT_EQ(file_sync(f), 0);
    EXPECT_EQ(file_sync_data(f), 0);
    file_close(f);
    EXPECT_EQ(read_file("DATA.BIN").size(), 21u);
    // A handle is no longer usable once closed.
    EXPECT_EQ(file_sync_data(f), -1) << "a closed file has nothing to sync";
}

TEST_F(FilesTest, CreateTruncatesAnExistingFile) {
    write_file("old.txt", "long old contents");
    const FileHandle f = file_create("old.txt");
    ASSERT_NE(f, kNoFile);
    // Creating an existing name truncates the file to zero length.
    EXPECT_EQ(file_length(f), 0);
    file_close(f);
}

// The host file is made without the trailing dot, and the dotted DOS name still resolves to it.
TEST_F(FilesTest, TrailingDotIsDroppedOnCreate) {
    const FileHandle f = file_create("NAME.");
    ASSERT_NE(f, kNoFile);
    file_close(f);
    EXPECT_TRUE(exists("NAME"));
    EXPECT_FALSE(exists("NAME."));
    // And the DOS name finds the file again.
    EXPECT_TRUE(file_exists("NAME."));
}

// Each path part is matched without regard to case, so SUB\README.TXT reaches Sub/readme.txt.
TEST_F(FilesTest, NamesIgnoreCase) {
    make_dir("Sub");
    write_file("Sub/readme.txt", "hello");
    const FileHandle f = file_open("D:\\SUB\\README.TXT", OpenMode::read);
    ASSERT_NE(f, kNoFile);
    char buffer[8] = {};
    EXPECT_EQ(file_read(f, buffer, 5), 5);
    file_close(f);
    // Creating the upper-case name replaces the existing file, as on DOS,
    // instead of making a second one.
    const FileHandle g = file_create("sub\\README.TXT");
    ASSERT_NE(g, kNoFile);
    file_close(g);
    // The existing host file is reused and truncated to empty.
    EXPECT_EQ(read_file("Sub/readme.txt"), "");
    EXPECT_FALSE(exists("Sub/README.TXT"));
}

// The shown short form is the first seven characters of the name plus a tilde and the first three
// of the extension: a-very-long-name.text gives A-VERY-~.TEX, matched in any case.
TEST_F(FilesTest, ShownShortNamesReachTheirFile) {
    write_file("a-very-long-name.text", "long");
    EXPECT_TRUE(file_exists("A-VERY-~.TEX"));
    const FileHandle f = file_open("a-very-~.tex", OpenMode::read);
    ASSERT_NE(f, kNoFile);
    EXPECT_EQ(file_length(f), 4);
    file_close(f);
    // Two names that show alike: the shown form names neither.
    write_file("report-2024-final.txt", "a");
    write_file("report-2025-final.txt", "b");
    EXPECT_FALSE(file_exists("report-~.txt"));
    EXPECT_EQ(file_delete("report-~.txt"), -1);
    EXPECT_TRUE(exists("report-2024-final.txt"));
    EXPECT_TRUE(exists("report-2025-final.txt"));
}

// The host name is stored as UTF-8, while the DOS name arrives as code page 866 bytes.
TEST_F(FilesTest, CodePageNamesReachUtf8Files) {
    // "Проба.txt" typed on the code page 866 screen.
    write_file("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.txt", "x");
    EXPECT_TRUE(file_exists("\x8F\xE0\xAE\xA1\xA0.txt"));
    // Lower and upper case Cyrillic are the same DOS name: "ПРОБА.TXT".
    EXPECT_TRUE(file_exists("\x8F\x90\x8E\x81\x80.TXT"));
}

// A host name that is not valid UTF-8 is found and deleted by its bytes as they stand.
TEST_F(FilesTest, HostNameThatIsNotUtf8StillWorks) {
    write_file("caf\xE9", "x");
    EXPECT_TRUE(file_exists("caf\xE9"));
    EXPECT_EQ(file_delete("caf\xE9"), 0);
    EXPECT_FALSE(exists("caf\xE9"));
}

// file_create_new refuses an existing name with EEXIST and keeps its contents, and refuses a link
// to a missing target without creating that target.
TEST_F(FilesTest, CreateNewRefusesExistingNamesAndLinks) {
    write_file("there", "keep");
    errno = 0;
    EXPECT_EQ(file_create_new("there"), kNoFile);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_file("there"), "keep");

    ASSERT_EQ(symlink(path("target").c_str(), path("planted").c_str()), 0);
    EXPECT_EQ(file_create_new("planted"), kNoFile);
    EXPECT_FALSE(exists("target"));

    const FileHandle f = file_create_new("fresh.tmp");
    ASSERT_NE(f, kNoFile);
    file_close(f);
    EXPECT_TRUE(exists("fresh.tmp"));
}

// file_exists is true for a directory but false for a FIFO.
TEST_F(FilesTest, DeleteRenameExists) {
    write_file("a.txt", "A");
    write_file("b.txt", "B");
    make_dir("dir");
    EXPECT_TRUE(file_exists("a.txt"));
    EXPECT_TRUE(file_exists("dir"));
    EXPECT_FALSE(file_exists("none"));
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0644), 0);
    EXPECT_FALSE(file_exists("pipe"));

    // Renaming onto an existing name replaces that file.
    EXPECT_EQ(file_rename("a.txt", "b.txt"), 0);
    EXPECT_EQ(read_file("b.txt"), "A");
    EXPECT_FALSE(exists("a.txt"));
    EXPECT_EQ(file_rename("none", "c.txt"), -1);

    EXPECT_EQ(file_delete("B.TXT"), 0);
    EXPECT_FALSE(file_exists("b.txt"));
    // A second delete of the same name fails with ENOENT, and a directory is not deleted.
    EXPECT_EQ(file_delete("b.txt"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(file_delete("dir"), -1);
    EXPECT_TRUE(exists("dir"));
}

// From mode 0444 only the owner write bit is added, giving 0644.
TEST_F(FilesTest, ClearReadOnly) {
    write_file("ro.txt", "x");
    ASSERT_EQ(chmod(path("ro.txt").c_str(), 0444), 0);
    EXPECT_EQ(file_clear_readonly("ro.txt"), 0);
    struct stat st{};
    ASSERT_EQ(stat(path("ro.txt").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(file_clear_readonly("none"), -1);
}

TEST_F(FilesTest, FileTimeRoundTrip) {
    // UTC makes the expected Unix time independent of the host's time zone.
    setenv("TZ", "UTC", 1);
    tzset();
    const FileHandle f = file_create("stamp.txt");
    ASSERT_NE(f, kNoFile);
    // 1990-03-15 13:45:30
    const uint16_t date = static_cast<uint16_t>((10 << 9) | (3 << 5) | 15);
    const uint16_t time = static_cast<uint16_t>((13 << 11) | (45 << 5) | 15);
    ASSERT_EQ(file_set_time(f, date, time), 0);
    uint16_t got_date = 0;
    uint16_t got_time = 0;
    ASSERT_EQ(file_get_time(f, got_date, got_time), 0);
    EXPECT_EQ(got_date, date);
    EXPECT_EQ(got_time, time);
    file_close(f);
    struct stat st{};
    ASSERT_EQ(stat(path("stamp.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 637508730);
}

// Years before 1980 and odd seconds cannot be held in the packed DOS form, yet they survive
// file_set_date_time and file_get_date_time; e.g. 1972-01-01 is two years of 365 days, 63072000
// seconds.
TEST_F(FilesTest, CalendarTimeOutsideTheDosYearsRoundTrips) {
    setenv("TZ", "UTC", 1);
    tzset();
    const FileHandle f = file_create("old.txt");
    ASSERT_NE(f, kNoFile);
    struct Case {
        DateTime when;
        time_t unix_time;
    };
    const Case cases[] = {
        {{1975, 5, 5, 12, 34, 56}, 168525296},
        {{1972, 1, 1, 0, 0, 0}, 63072000},
        {{1990, 3, 15, 13, 45, 31}, 637508731},  // odd seconds too
    };
    for (const Case& c : cases) {
        ASSERT_EQ(file_set_date_time(f, c.when), 0);
        struct stat st{};
        ASSERT_EQ(stat(path("old.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, c.unix_time);
        DateTime got{};
        ASSERT_EQ(file_get_date_time(f, got), 0);
        EXPECT_EQ(got.year, c.when.year);
        EXPECT_EQ(got.month, c.when.month);
        EXPECT_EQ(got.day, c.when.day);
        EXPECT_EQ(got.hour, c.when.hour);
        EXPECT_EQ(got.minute, c.when.minute);
        EXPECT_EQ(got.second, c.when.second);
    }
    file_close(f);
}

}  // namespace
}  // namespace platform_test
