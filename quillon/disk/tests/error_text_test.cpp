// Error texts made from the program's state, the Retry/Abort question, and
// the critical-error box on the headless screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "platform/critical_error.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

namespace {

class ErrorTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::headless_open(3);
        colour_scheme = kColourScheme;
        video = VideoState{};
        video_init();
        key_wait = KeyWait{};
        saved_disk_ = work_disk;
        error_code = kErrNone;
    }
    void TearDown() override
    {
        platform::headless_set_idle_hook(nullptr);
        platform::set_critical_error_handler(nullptr);
        work_disk = saved_disk_;
        error_code = kErrNone;
    }

    // Runs `action` while a box is expected on the screen: the first time
    // the program waits for a key the whole screen is kept, then `keys`
    // answer the box.
    std::string screen_during(const std::string& keys, const std::function<void()>& action)
    {
        std::string seen;
        platform::headless_set_idle_hook([&] {
            if (seen.empty()) {
                seen = platform::headless_screen_text();
                platform::headless_push_keys(keys);
            }
        });
        action();
        platform::headless_set_idle_hook(nullptr);
        return seen;
    }

    WorkDisk saved_disk_;
};

// The words are the engine's (its own tests hold every code and status);
// here the text comes from the program's state: error_code,
// work_disk.last_status and errno as they stand at the call.
TEST_F(ErrorTextTest, TextIsMadeFromTheCodeTheStatusAndErrno)
{
    const struct {
        int code;
        int error;         // errno at the time of the call
        uint16_t status;   // last_status at the time of the call
        std::string expected;
    } cases[] = {
        {4, ENOSPC, 0x40, std::string("DOS: File writing: ") + std::strerror(ENOSPC)},
        {8, ENOMEM, 0x40, std::string("Not enough memory: ") + std::strerror(ENOMEM)},
        {6, EIO, 0x03, "RT: Disk writing: Write on protected diskette"},
        {7, EIO, 0x40, "RT: Disk reading: Requested track not found"},
        {7, EIO, 0x06, "RT: Disk reading: Unknown error"},
        {11, EIO, 0x40, " No errors or unknown error! "},
    };
    for (const auto& c : cases) {
        error_code = c.code;
        work_disk.last_status = c.status;
        errno = c.error;
        EXPECT_EQ(error_text(), c.expected) << "code " << c.code;
        EXPECT_EQ(error_code, c.code) << "reading the text must not clear the code";
    }
}

TEST_F(ErrorTextTest, RetryAbortAnswers)
{
    const struct {
        std::string keys;
        int answer;
    } cases[] = {
        {"\r", 1},
        {"\x1b", 2},
        {std::string("\0", 1) + static_cast<char>(platform::kScanRight) + "\r", 2},
        {std::string("\0", 1) + static_cast<char>(platform::kScanRight) + std::string("\0", 1) +
             static_cast<char>(platform::kScanLeft) + "\r",
         1},
    };
    for (const auto& c : cases) {
        int answer = 0;
        const std::string seen = screen_during(c.keys, [&] { answer = ask_retry_abort("Try it again"); });
        EXPECT_EQ(answer, c.answer);
        EXPECT_NE(seen.find("Try it again"), std::string::npos);
        EXPECT_NE(seen.find("[ Retry ]"), std::string::npos);
        EXPECT_NE(seen.find("[ Abort ]"), std::string::npos);
        EXPECT_EQ(platform::headless_screen_text().find("Try it again"), std::string::npos)
            << "the box is closed after the answer";
    }
}

TEST_F(ErrorTextTest, DriveNotReadyOnDriveAThroughTheHook)
{
    install_critical_error_handler();
    set_viewport(41, 5, 77, 21);
    for (const std::string answer : {"\r", "\x1b"}) {
        const std::string seen = screen_during(answer, [] {
            errno = ENOMEDIUM;
            platform::report_device_failure(0, false);
            EXPECT_EQ(errno, ENOMEDIUM) << "the cause stays for the operation's own report";
        });
        EXPECT_NE(seen.find("Error: drive not ready on drive A"), std::string::npos) << seen;
        EXPECT_NE(seen.find("[ Retry ]"), std::string::npos);
        // The interrupted operation goes on drawing where it was drawing.
        EXPECT_EQ(video.view_left, 40);
        EXPECT_EQ(video.view_top, 4);
        EXPECT_EQ(video.view_right, 76);
        EXPECT_EQ(video.view_bottom, 20);
    }
}

// A read that fails at the device: the box comes up from inside the file
// service, and the read still fails with its cause for the caller's own
// report.  The process's memory file gives an I/O error for its unmapped
// first page, on drive C: (the file system root).
TEST_F(ErrorTextTest, ReadFaultOfARealFileBringsUpTheBox)
{
    install_critical_error_handler();
    const platform::FileHandle file = platform::file_open("/proc/self/mem", platform::OpenMode::read);
    if (file == platform::kNoFile)
        GTEST_SKIP() << "no process memory file here";
    long got = 0;
    int cause = 0;
    char byte = 0;
    const std::string seen = screen_during("\x1b", [&] {
        got = platform::file_read(file, &byte, 1);
        cause = errno;
    });
    platform::file_close(file);
    EXPECT_EQ(got, -1);
    EXPECT_EQ(cause, EIO);
    EXPECT_NE(seen.find("Error: read fault on drive C"), std::string::npos) << seen;
}

TEST_F(ErrorTextTest, CriticalErrorBoxTexts)
{
    const struct {
        int dos_code;
        uint16_t device_word;
        const char* text;
    } cases[] = {
        {0, 1, "Error: write protect on drive B"},
        {2, 0, "Error: drive not ready on drive A"},
        {4, 2, "Error: data error (CRC) on drive C"},
        {10, 3, "Error: write fault on drive D"},
        {11, 0, "Error: read fault on drive A"},
        {12, 25, "Error: general failure on drive Z"},
        {15, 0, "Error: invalid disk change on drive A"},
        {16, 0, "Error: unknown error on drive A"},
        {2, 26, "Error: drive not ready on drive ?"},
        {2, 0x00FF, "Error: drive not ready on drive ?"},
        {2, 0x8000, "Device error"},
        {9, 0x8003, "Device error"},
    };
    for (const auto& c : cases) {
        const std::string seen =
            screen_during("\r", [&] { critical_error_handler(c.dos_code, c.device_word); });
        EXPECT_NE(seen.find(c.text), std::string::npos) << c.text << "\n" << seen;
    }
}

TEST_F(ErrorTextTest, OrdinaryFailuresBringNoBox)
{
    install_critical_error_handler();
    for (const int error : {ENOENT, EACCES, ENOSPC}) {
        errno = error;
        platform::report_device_failure(0, true);
        EXPECT_EQ(platform::headless_keys_pending(), 0u);
        EXPECT_EQ(platform::headless_screen_text().find("Error"), std::string::npos);
    }
}

// The box text for an image file that is no well-formed container: the
// engine's text whole while it fits, else the folders, then the end, give
// way.
TEST_F(ErrorTextTest, ContainerBoxTextsFitTheScreen)
{
    const std::string folder = "/" + std::string(60, 'f');
    const struct {
        const char* what;
        std::string name;
        std::string problem;
        std::string shown;
    } cases[] = {
        {"whole", "/d/bad.imd", "/d/bad.imd: byte 77: a track record runs past the end",
         " /d/bad.imd: byte 77: a track record runs past the end "},
        {"a long folder", folder + "/bad.imd", folder + "/bad.imd: byte 77: impossible size code",
         " .../bad.imd: byte 77: impossible size code "},
        {"long all the same", folder + "/" + std::string(70, 'n'), folder + "/" + std::string(70, 'n') + ": byte 1: x",
         " .../" + std::string(63, 'n') + "... "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RtContainer container;
        container.problem = c.problem;
        RtError error;
        error.code = kRtErrBadImage;
        const std::string text = container_error_box_text(c.name, container, error);
        EXPECT_EQ(text, c.shown);
        EXPECT_LE(text.size(), 72u);
    }
}

}  // namespace
