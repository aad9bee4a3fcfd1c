// A terminal too small for the screen shows only a request for a larger
// one, and the keys typed while it does never reach the program, whole
// escape sequences included, even one that comes in two reads; when the
// terminal is large again the screen comes back and the next key typed is
// the first the program gets.
//
// The program runs on a pseudo-terminal (pty_child.h) and reports every
// byte key_read gives it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/keyboard.h"
#include "platform/video.h"
#include "pty_child.h"

namespace platform {
namespace {

constexpr char kMark[] = "KEYS-SHOWN-HERE";
constexpr char kRequest[] = "Please make it at least 80 x 24.";

void report_keys() {
    uint8_t* cells = video_memory();
    for (int i = 0; kMark[i] != '\0'; ++i) cells[i * 2] = static_cast<uint8_t>(kMark[i]);
    pty_child_report('R');
    for (;;) pty_child_report(static_cast<char>(key_read()));
}

class TerminalSizeRequest : public ::testing::Test {
protected:
    void TearDown() override { pty_child_end(child); }

    bool shows(const std::string& text) {
        return pty_child_wait(child, [&] { return child.shown.find(text) != std::string::npos; });
    }
    bool told(const std::string& reports) {
        return pty_child_wait(child, [&] { return child.told.size() >= reports.size(); }) &&
               child.told == reports;
    }
    // Lets the program run for a while, collecting what it does.
    void let_run(int ms) {
        pty_child_wait(child, [] { return false; }, ms);
    }

    PtyChild child;
};

TEST_F(TerminalSizeRequest, KeysTypedWhileTheTerminalIsTooSmallNeverReachTheProgram) {
    ASSERT_EQ(pty_child_start(child, 80, 25, report_keys), 0);
    ASSERT_TRUE(told("R")) << child.told;
    ASSERT_TRUE(shows(kMark)) << child.shown;
    ASSERT_EQ(pty_child_type(child, "a"), 0);
    ASSERT_TRUE(told("Ra")) << child.told;

    child.shown.clear();
    ASSERT_EQ(pty_child_resize(child, 60, 20), 0);
    ASSERT_TRUE(shows(kRequest)) << child.shown;
    // F8, Enter, Down cut between two reads (within the time a sequence
    // may take to arrive, so it is one key), and a letter.
    for (const char* bytes : {"\x1b[19~", "\r", "\x1b[", "B", "x"}) {
        ASSERT_EQ(pty_child_type(child, bytes), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    let_run(300);
    EXPECT_EQ(child.told, "Ra");

    child.shown.clear();
    ASSERT_EQ(pty_child_resize(child, 80, 25), 0);
    ASSERT_TRUE(shows(kMark)) << child.shown;
    // Bytes that arrive while the screen is being given back may still be
    // taken for keys typed on the small terminal and dropped, so the "z"
    // is typed again until one gets through: then nothing but z's may
    // have reached the program after "Ra".
    for (int attempt = 0; attempt < 20 && child.told.size() < 3; ++attempt) {
        ASSERT_EQ(pty_child_type(child, "z"), 0);
        pty_child_wait(child, [&] { return child.told.size() >= 3; }, 250);
    }
    ASSERT_GE(child.told.size(), 3u) << child.told;
    EXPECT_EQ(child.told.substr(0, 2), "Ra");
    EXPECT_EQ(child.told.find_first_not_of('z', 2), std::string::npos) << child.told;
}

}  // namespace
}  // namespace platform
