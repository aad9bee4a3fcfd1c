// qlxlat in a real terminal: it draws its windows, converts, and gives the
// shell's screen back with its closing message printed there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace fs = std::filesystem;

namespace {

// "Привет мир " in KOI8 and in code page 866
const std::string kKoi8Word = "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 ";
const std::string kAltWord = "\x8F\xE0\xA8\xA2\xA5\xE2 \xAC\xA8\xE0 ";

class XlatE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!e2e::tmux_available())
            GTEST_SKIP() << "tmux is not installed";
        dir = fs::temp_directory_path() / ("qlxlat-e2e-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        e2e::tmux_kill(session);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
    }
    std::string read(const std::string& name)
    {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Runs qlxlat in the scratch directory, after a line of the shell's
    // own.  When the program ends, tmux notes the dead pane on the bottom
    // row and scrolls the screen by one line: that first line is the one
    // that goes.
    void start(const std::string& arguments)
    {
        const std::string command = "printf 'shell line\\n'; cd " + e2e::shell_word(dir.string()) +
                                    " && " + e2e::shell_word(std::string(QUILLON_BIN_DIR) + "/qlxlat") +
                                    " " + arguments;
        ASSERT_EQ(e2e::tmux_start(session, command), 0);
    }

    fs::path dir;
    e2e::TmuxSession session;
};

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST_F(XlatE2e, ConvertsAndGivesTheTerminalBack)
{
    write("letter.txt", repeat(kKoi8Word, 40));
    write("notes.txt", repeat(kKoi8Word, 3));
    start("-8 letter.txt notes.txt");

    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "Translate operation compleet!", 10000))
        << e2e::tmux_capture(session);
    const std::string screen = e2e::tmux_capture(session);
    EXPECT_NE(screen.find("QLXLAT ver. 1.5 Cyrillic coder translate."), std::string::npos) << screen;
    EXPECT_NE(screen.find("Conversion file 'notes.txt' from KOI8 to ALT"), std::string::npos) << screen;
    EXPECT_NE(screen.find("100% - Ready!"), std::string::npos) << screen;
    EXPECT_NE(screen.find("╔════════════════ Message window ════════════════╗"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("██████████"), std::string::npos) << screen;
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "1");

    ASSERT_EQ(e2e::tmux_send_keys(session, {"Enter"}), 0);
    EXPECT_EQ(e2e::tmux_wait_exit(session, 10000), 0);
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "0");
    const std::string after = e2e::tmux_capture(session);
    // The shell's screen is back, with the closing message printed on it.
    EXPECT_EQ(after.rfind("Translate operation compleet!\n", 0), 0u) << after;
    EXPECT_EQ(after.find("Message window"), std::string::npos) << after;
    EXPECT_EQ(after.find("QLXLAT"), std::string::npos) << after;

    EXPECT_EQ(read("letter.txt"), repeat(kAltWord, 40));
    EXPECT_EQ(read("notes.txt"), repeat(kAltWord, 3));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 2);  // no temporary file left
}

TEST_F(XlatE2e, UsageWindowThenTheUsageOnStandardError)
{
    start("-8");
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "Press any key...", 10000)) << e2e::tmux_capture(session);
    const std::string screen = e2e::tmux_capture(session);
    EXPECT_NE(screen.find(" Usage: Missing opion or file(s) name "), std::string::npos) << screen;
    EXPECT_NE(screen.find("qlxlat -{78aks} file(s) [file(s) ...]"), std::string::npos) << screen;

    ASSERT_EQ(e2e::tmux_send_keys(session, {"x"}), 0);
    EXPECT_EQ(e2e::tmux_wait_exit(session, 10000), 1);
    EXPECT_EQ(e2e::tmux_query(session, "#{alternate_on}"), "0");
    const std::string after = e2e::tmux_capture(session);
    EXPECT_EQ(after.rfind("Usage: Missing opion or file(s) name\n", 0), 0u) << after;
    EXPECT_EQ(after.find("Press any key..."), std::string::npos) << after;
    EXPECT_NE(after.find("-s  from ALT to KOI7-SISO;  -o  outfile: name.~ext"), std::string::npos)
        << after;
}

TEST_F(XlatE2e, EscapeInTheMessageWindowEndsTooAndNamesArePrintedAsGiven)
{
    // a Cyrillic file name (UTF-8 on Linux) that is too small
    write("письмо.txt", "short");
    start("-k 'письмо.txt'");
    ASSERT_TRUE(e2e::tmux_wait_for_text(session, "too small", 10000)) << e2e::tmux_capture(session);
    ASSERT_EQ(e2e::tmux_send_keys(session, {"Escape"}), 0);
    EXPECT_EQ(e2e::tmux_wait_exit(session, 10000), 1);
    const std::string after = e2e::tmux_capture(session);
    EXPECT_NE(after.find("File 'письмо.txt' too small"), std::string::npos) << after;
    EXPECT_EQ(read("письмо.txt"), "short");
}

}  // namespace
