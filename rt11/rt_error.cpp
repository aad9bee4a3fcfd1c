// The words of the engine's errors: what the operation was doing, and the
// cause (the diskette status for block work, the system's text for errno
// for host file work).
#include "rt11/rt_error.h"

#include <array>
#include <cstring>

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

// Diskette status bytes as the machine's diskette service and the
// program's own driver report them.  Searched in this order; the first
// match wins.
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

std::string words(int code) { return kOperationWords[static_cast<std::size_t>(code)]; }

std::string errno_text(int sys_errno) { return std::strerror(sys_errno); }

}  // namespace

int rt_refuse(RtError& error, int code, uint16_t status)
{
    error = RtError{};
    error.code = code;
    error.status = status;
    return -1;
}

std::string rt_error_text(const RtError& error)
{
    switch (error.code) {
    case kRtErrDosRead:
    case kRtErrDriveNotReady:
    case kRtErrDosWrite:
    case kRtErrDosDirRead:
        return "DOS: " + words(error.code) + ": " + errno_text(error.sys_errno);
    case kRtErrTooManyDosFiles:
        return "DOS: " + words(kRtErrTooManyDosFiles);
    case kRtErrWrite:
    case kRtErrRead:
        return "RT: " + words(error.code) + ": " + rt_status_text(error.status);
    case kRtErrMemory:
        return words(kRtErrMemory) + ": " + errno_text(error.sys_errno);
    case kRtErrDirectory:
        return "RT: " + words(kRtErrDirectory);
    case kRtErrTooManyEntries:
        return "RT: " + words(kRtErrTooManyDosFiles);
    case kRtErrSegmentFull:
        return "RT: Directory segments full";
    case kRtErrBusy:
        return "RT: The disk-image file is in use by another program";
    case kRtErrNoRoom:
        return "RT: Not enough free space on the volume";
    case kRtErrSourceEnded:
        return "DOS: File reading: the file ended before its size";
    case kRtErrBadImage:
        return "RT: Not a well-formed disk-image file";
    case kRtErrNameTaken:
        return "RT: A file of that name is already there";
    case kRtErrBadName:
        return "RT: Not a valid RT-11 file name";
    default:
        return kNoError;
    }
}

std::string rt_status_text(uint16_t status)
{
    for (const StatusWords& entry : kStatusWords) {
        if (entry.status == status)
            return entry.words;
    }
    return kUnknownStatus;
}
