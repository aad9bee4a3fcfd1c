// Directory search over odd Linux names: what is found, what is hidden,
// and that special files neither appear nor block.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "platform/files.h"
#include "platform/tests/scratch_dir.h"

namespace platform_test {
namespace {

using namespace platform;

// SetUp fills the scratch directory with long, multi-dot, mixed-case, UTF-8 Cyrillic, leading-dot,
// backslash and colon names, plus special files: a FIFO, a link to /dev/zero, a broken link, a
// link to a regular file and a bound Unix socket.
class DirectorySearchTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        write_file("readme.txt", "12345");
        write_file("Mixed.Case.TXT", "x");
        write_file("a-very-long-file-name.text", "");
        write_file("report.final.txt", "xx");
        write_file("makefile", "m");
        write_file("\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.dsk", "");  // проба.dsk
        write_file(".hidden", "h");
        write_file("back\\slash", "");
        write_file("c:colon", "");
        make_dir("subdir");
        make_dir(".git");
        // A FIFO with no writer blocks anyone who opens it for reading, so the time limit in
        // search catches a search that opens it.
        ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
        ASSERT_EQ(symlink("/dev/zero", path("zero.dev").c_str()), 0);
        ASSERT_EQ(symlink(path("gone").c_str(), path("broken.lnk").c_str()), 0);
        ASSERT_EQ(symlink(path("readme.txt").c_str(), path("link.txt").c_str()), 0);
        // The socket is bound to a path so that a socket node exists in the directory; it stays
        // open until TearDown closes it.
        socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = path("sock");
        ASSERT_LT(name.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
        ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        map_drive_d();
    }

    void TearDown() override {
        close(socket_);
        ScratchDir::TearDown();
    }

    // Every match of a search, by real name.
    std::map<std::string, FindEntry> search(const std::string& pattern, uint8_t attr) {
        std::map<std::string, FindEntry> found;
        FindState state;
        FindEntry entry;
        const auto start = std::chrono::steady_clock::now();
        // find_first gives the first match and find_next each later one, with 0 meaning found; the
        // loop ends at the first nonzero result, and a name seen twice is a failure.
        for (int r = find_first(pattern, attr, state, entry); r == 0; r = find_next(state, entry)) {
            EXPECT_EQ(found.count(entry.name), 0u) << "twice: " << entry.name;
            found[entry.name] = entry;
        }
        // The whole search must finish within two seconds, so a search that lingers on a special
        // file fails.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        return found;
    }

    // The map is ordered by bytes, so the list is sorted that way: Mixed.Case.TXT comes before
    // a-very-..., and the UTF-8 Cyrillic name, whose bytes are above 0x7F, comes last.
    static std::vector<std::string> names(const std::map<std::string, FindEntry>& found) {
        std::vector<std::string> out;
        for (const auto& [name, entry] : found) out.push_back(name);
        return out;
    }

    int socket_ = -1;
};

using Names = std::vector<std::string>;

// With kAttrDirectory, subdir is found, but the dot names, back\slash, c:colon, the FIFO, the
// socket, the device link and the broken link are all left out. link.txt stays because it leads to
// a regular file.
TEST_F(DirectorySearchTest, FindsFilesAndDirectoriesOnly) {
    EXPECT_EQ(names(search("*.*", kAttrDirectory)),
              (Names{"Mixed.Case.TXT", "a-very-long-file-name.text", "link.txt", "makefile",
                     "readme.txt", "report.final.txt", "subdir",
                     "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.dsk"}));
    // Attribute 0: files only.
    EXPECT_EQ(names(search("*.*", 0)),
              (Names{"Mixed.Case.TXT", "a-very-long-file-name.text", "link.txt", "makefile",
                     "readme.txt", "report.final.txt",
                     "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.dsk"}));
}

TEST_F(DirectorySearchTest, WildcardsOverOddNames) {
    struct Case {
        std::string pattern;
        Names names;
    };
    // "*.txt" matches TXT regardless of case, and "*" with no dot matches only names without an
    // extension. The Cyrillic pattern is the CP866 form of the UTF-8 name, and a pattern that
    // starts with the absolute path root_ finds names too.
    const Case cases[] = {
        {"*.txt", {"Mixed.Case.TXT", "link.txt", "readme.txt", "report.final.txt"}},
        {"*", {"makefile", "subdir"}},
        {"MIXED.CASE.*", {"Mixed.Case.TXT"}},
        {"README.TXT", {"readme.txt"}},
        {"*.TXX", {}},
        // The extension of the shown form is matched as well.
        {"*.TEX", {"a-very-long-file-name.text"}},
        {"*.TEXT", {"a-very-long-file-name.text"}},
        {"A-VERY-~.TEX", {"a-very-long-file-name.text"}},  // the shown name finds it too
        {"\x8F\x90\x8E\x81\x80.DSK", {"\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.dsk"}},
        {"D:\\*.DSK", {"\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.dsk"}},
        {root_ + "/S*", {"subdir"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(search(c.pattern, kAttrDirectory)), c.names) << c.pattern;
}

// A pattern with no match fails with ENOENT. find_next on that state fails as well, and so does a
// pattern in a missing directory.
TEST_F(DirectorySearchTest, NoMatchIsEnoent) {
    FindState state;
    FindEntry entry;
    errno = 0;
    EXPECT_EQ(find_first("*.xyz", kAttrDirectory, state, entry), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(find_next(state, entry), -1);
    EXPECT_EQ(find_first("D:\\nodir\\*.*", kAttrDirectory, state, entry), -1);
}

TEST_F(DirectorySearchTest, EntriesCarryAttributesDatesAndShortNames) {
    // TZ is set to UTC and applied with tzset before any date is packed, so the expected date and
    // time are built under the same zone as the search's.
    setenv("TZ", "UTC", 1);
    tzset();
    // Mode 0444 shows up as kAttrReadOnly added to kAttrArchive.
    ASSERT_EQ(chmod(path("makefile").c_str(), 0444), 0);
    const auto found = search("*.*", kAttrDirectory);
    const FindEntry& readme = found.at("readme.txt");
    EXPECT_EQ(readme.size, 5u);
    EXPECT_EQ(readme.attr, kAttrArchive);
    EXPECT_EQ(readme.short_name, "readme.txt");
    struct stat st{};
    ASSERT_EQ(stat(path("readme.txt").c_str(), &st), 0);
    uint16_t date = 0;
    uint16_t time = 0;
    pack_dos_date_time(st.st_mtime, date, time);
    EXPECT_EQ(readme.date, date);
    EXPECT_EQ(readme.time, time);
    EXPECT_EQ(found.at("makefile").attr, kAttrArchive | kAttrReadOnly);
    EXPECT_EQ(found.at("subdir").attr, kAttrDirectory);
    EXPECT_EQ(found.at("subdir").size, 0u);
    // The long name gets the short form a-very-~.tex: seven characters and a tilde, with the
    // extension cut to three. The Cyrillic name's short form is its name in CP866 bytes.
    EXPECT_EQ(found.at("a-very-long-file-name.text").short_name, "a-very-~.tex");
    EXPECT_EQ(found.at("\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.dsk").short_name, "\xAF\xE0\xAE\xA1\xA0.dsk");
    // A real name found is the name every service takes.
    for (const auto& [name, entry] : found) EXPECT_TRUE(file_exists(entry.name)) << name;
}

TEST_F(DirectorySearchTest, DotDotOutsideTheRootOnly) {
    // D:'s root has no "..".
    EXPECT_EQ(search("*.*", kAttrDirectory).count(".."), 0u);
    // Once subdir is the current directory, a search lists ".." beside inner.txt, and ".." carries
    // the directory attribute and the short name "..".
    ASSERT_EQ(change_directory("subdir"), 0);
    write_file("subdir/inner.txt", "");
    auto found = search("*.*", kAttrDirectory);
    EXPECT_EQ(names(found), (Names{"..", "inner.txt"}));
    EXPECT_EQ(found.at("..").attr, kAttrDirectory);
    EXPECT_EQ(found.at("..").short_name, "..");
    // Files only: no "..".
    EXPECT_EQ(names(search("*.*", 0)), (Names{"inner.txt"}));
    // The same directory seen as part of drive C: is no root.
    unsetenv("QUILLON_DRIVES");
    // drives_reset is what makes removing QUILLON_DRIVES take effect for the next search.
    drives_reset();
    EXPECT_EQ(search("*.*", kAttrDirectory).count(".."), 1u);
    // C:'s root has no "..".
    EXPECT_EQ(search("C:\\*.*", kAttrDirectory).count(".."), 0u);
}

}  // namespace
}  // namespace platform_test
