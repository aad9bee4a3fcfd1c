// The texts of the engine's errors, for every error code and diskette
// status.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "rt11/rt_error.h"

namespace {

// One error as the engine holds it (the code, the system errno and the device status word) with
// the text rt_error_text should give for it.
struct CodeCase {
    int code;
    int sys_errno;
    uint16_t status;
    std::string expected;
};

// Expected texts take the platform's strerror message, so they match whatever wording the C
// library uses.
std::string cause(int error) { return std::strerror(error); }

TEST(RtErrorText, EveryCodeGivesItsText)
{
    // Codes 1, 3, 4, 5 and 8 append the errno's message, but code 2 ignores it. Codes 6 and 7
    // append the status word's text instead, and codes 9 and 10 use neither. Zero, 18, negative
    // and large codes all give the same default text.
    const CodeCase cases[] = {
        {1, EACCES, 0, "DOS: File reading: " + cause(EACCES)},
        {2, ENOENT, 0, "DOS: Too many files in current directory"},
        {3, ENOMEDIUM, 0, "DOS: Drive don't ready: " + cause(ENOMEDIUM)},
        {4, ENOSPC, 0, "DOS: File writing: " + cause(ENOSPC)},
        {5, ENOENT, 0, "DOS: Error reading directory: " + cause(ENOENT)},
        {6, 0, 0x03, "RT: Disk writing: Write on protected diskette"},
        {7, 0, 0x40, "RT: Disk reading: Requested track not found"},
        {7, 0, 0x06, "RT: Disk reading: Unknown error"},
        {8, ENOMEM, 0, "Not enough memory: " + cause(ENOMEM)},
        {9, EIO, 0x40, "RT: Error reading directory"},
        {10, EIO, 0x40, "RT: Too many files in current directory"},
        {0, EIO, 0x40, " No errors or unknown error! "},
        {11, 0, 0, "RT: Directory segments full"},
        {12, 0, 0, "RT: The disk-image file is in use by another program"},
        {13, 0, 0, "RT: Not enough free space on the volume"},
        {17, 0, 0, "RT: Not a valid RT-11 file name"},
        {18, EIO, 0x40, " No errors or unknown error! "},
        {-1, EIO, 0x40, " No errors or unknown error! "},
        {0x7FFF, EIO, 0x40, " No errors or unknown error! "},
    };
    for (const CodeCase& c : cases) {
        RtError error;
        error.code = c.code;
        error.status = c.status;
        error.sys_errno = c.sys_errno;
        EXPECT_EQ(rt_error_text(error), c.expected) << "code " << c.code;
    }
}

TEST(RtErrorText, StatusWordsAndUnknownStatuses)
{
    // A status word with the text rt_status_text gives for it. The values the table does not name
    // all read "Unknown error".
    const struct {
        uint16_t status;
        const char* words;
    } cases[] = {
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
        {0x06, "Unknown error"},
        {0xA0, "Unknown error"},
        {0x0A, "Unknown error"},
        {0x140, "Unknown error"},
        {0xFFFF, "Unknown error"},
    };
    // 0x140 has the same low byte as the known 0x40 yet reads as unknown, so the whole word is
    // matched and not just its low byte.
    for (const auto& c : cases)
        EXPECT_EQ(rt_status_text(c.status), c.words) << std::hex << c.status;
}

}  // namespace
