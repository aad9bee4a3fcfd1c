// Error texts for error_code and the diskette status byte, and the box the
// platform's critical-error hook brings up.
#include "quillon/disk/error_text.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/critical_error.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "uikit/dialogs.h"
#include "uikit/video_state.h"

namespace {

// Operation words, indexed by error code.  Code 9 reuses the words of
// code 5; code 10 those of code 2.
constexpr std::array<const char*, 10> kOperationWords = {
    "",
    "File reading",
    "Too many files in current directory",
    "Drive don't ready",
    "File writing",
    "Error reading directory",
    "Disk writing",
    "Disk reading",
    "Not enough memory",
    "Error reading directory",
};

struct StatusWords {
    uint16_t status;
    const char* words;
};

// Diskette status bytes as the BIOS diskette service and the own driver
// leave them in last_status.  Searched in this order; the first match wins.
constexpr std::array<StatusWords, 16> kStatusWords = {{
    {0x00, "No errors"},
    {0x01, "Invalid request to controller"},
    {0x02, "Bad mark address"},
    {0x03, "Write on protected diskette"},
    {0x04, "Bad sector or sector not found"},
    {0x05, "Reset failed"},
    {0x08, "DMA failrue"},
    {0x09, "DMA overturn"},
    {0x0B, "Bad tracks flag encountered"},
    {0x10, "Bad CRC - Invalid data checked"},
    {0x11, "Data incorrected"},
    {0x20, "Controller failure"},
    {0x40, "Requested track not found"},
    {0x80, "Time out - Drive did not respond"},
    {0xBB, "Unknown error"},
    {0xFF, "Sense operation failed"},
}};

constexpr const char* kUnknownStatus = "Unknown error";
constexpr const char* kNoError = " No errors or unknown error! ";

// The words DOS's critical-error codes stand for, 0 to 15.
constexpr std::array<const char*, 16> kCriticalWords = {
    "write protect",       "unknown unit",        "drive not ready", "unknown command",
    "data error (CRC)",    "bad request",         "seek error",      "unknown media type",
    "sector not found",    "printer out of paper", "write fault",    "read fault",
    "general failure",     "reserved",            "reserved",        "invalid disk change",
};

constexpr uint16_t kNotADisk = 0x8000;

std::string errno_text() { return std::strerror(errno); }

std::string words(int code) { return kOperationWords[static_cast<std::size_t>(code)]; }

}  // namespace

std::string error_text()
{
    switch (error_code) {
    case kErrDosRead:
    case kErrDriveNotReady:
    case kErrDosWrite:
    case kErrDosDirRead:
        return "DOS: " + words(error_code) + ": " + errno_text();
    case kErrTooManyDosFiles:
        return "DOS: " + words(kErrTooManyDosFiles);
    case kErrRtWrite:
    case kErrRtRead:
        return "RT: " + words(error_code) + ": " + status_text(work_disk.last_status);
    case kErrMemory:
        return words(kErrMemory) + ": " + errno_text();
    case kErrRtDirectory:
        return "RT: " + words(kErrRtDirectory);
    case kErrRtTooManyEntries:
        return "RT: " + words(kErrTooManyDosFiles);
    default:
        return kNoError;
    }
}

std::string status_text(uint16_t status)
{
    for (const StatusWords& entry : kStatusWords) {
        if (entry.status == status)
            return entry.words;
    }
    return kUnknownStatus;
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
