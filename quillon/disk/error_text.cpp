// The text for error_code (the engine words it), and the box the
// platform's critical-error hook brings up.
#include "quillon/disk/error_text.h"

#include <array>
#include <cerrno>

#include "platform/critical_error.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "rt11/rt_error.h"
#include "uikit/dialogs.h"
#include "uikit/video_state.h"

namespace {

// The words DOS's critical-error codes stand for, 0 to 15.
constexpr std::array<const char*, 16> kCriticalWords = {
    "write protect",       "unknown unit",        "drive not ready", "unknown command",
    "data error (CRC)",    "bad request",         "seek error",      "unknown media type",
    "sector not found",    "printer out of paper", "write fault",    "read fault",
    "general failure",     "reserved",            "reserved",        "invalid disk change",
};

constexpr uint16_t kNotADisk = 0x8000;

// The longest text a box shows whole: the screen's 80 columns less the
// box's frame and margins.
constexpr std::size_t kLongestBoxText = 72;

}  // namespace

std::string error_text()
{
    // The panels have ten codes; the engine's own codes beyond them are
    // worded by the boxes of the commands that meet them.
    if (error_code > kErrRtTooManyEntries)
        return rt_error_text(RtError{});
    RtError error;
    error.code = error_code;
    error.status = work_disk.last_status;
    error.sys_errno = errno;
    return rt_error_text(error);
}

std::string container_error_box_text(const std::string& name, const RtContainer& container, const RtError& error)
{
    std::string text = rt_container_error_text(container, error);
    // A long path gives way to the file's own name, then the end goes.
    if (text.size() > kLongestBoxText - 2 && text.compare(0, name.size(), name) == 0) {
        const std::size_t slash = name.find_last_of('/');
        if (slash != std::string::npos)
            text = "..." + text.substr(slash);
    }
    if (text.size() > kLongestBoxText - 2)
        text = text.substr(0, kLongestBoxText - 5) + "...";
    return " " + text + " ";
}

int ask_retry_abort(std::string_view text)
{
    return ui_retry(-1, -1, text) == 0 ? 1 : 2;
}

std::string_view critical_error_words(int dos_code)
{
    if (dos_code < 0 || dos_code >= static_cast<int>(kCriticalWords.size()))
        return "unknown error";
    return kCriticalWords[static_cast<std::size_t>(dos_code)];
}

void critical_error_handler(int dos_code, uint16_t device_word)
{
    // The box may come up between any two steps of the interrupted
    // operation, which goes on drawing relative to its own viewport.
    const int left = video.view_left;
    const int right = video.view_right;
    const int top = video.view_top;
    const int bottom = video.view_bottom;

    if ((device_word & kNotADisk) != 0) {
        ask_retry_abort("Device error");
    } else {
        // Only A: to Z: are drives; any other number gets no letter of its
        // own rather than a byte beyond the letters.
        const int drive = device_word & 0xFF;
        const char letter = drive < 26 ? static_cast<char>('A' + drive) : '?';
        std::string text = "Error: ";
        text += critical_error_words(dos_code);
        text += " on drive ";
        text += letter;
        ask_retry_abort(text);
    }

    video.view_left = left;
    video.view_right = right;
    video.view_top = top;
    video.view_bottom = bottom;
}

void install_critical_error_handler()
{
    platform::set_critical_error_handler(critical_error_handler);
}
