// The critical-error hook: device-level failures of the file services are
// told to the program's handler before the call fails.
#include "platform/critical_error.h"

#include <cerrno>

namespace platform {
namespace {

CriticalErrorHandler installed_handler = nullptr;

// DOS critical-error codes.
constexpr int kWriteProtect = 0;
constexpr int kDriveNotReady = 2;
constexpr int kUnknownMedia = 7;
constexpr int kWriteFault = 10;
constexpr int kReadFault = 11;
constexpr int kGeneralFailure = 12;

}  // namespace

void set_critical_error_handler(CriticalErrorHandler handler) { installed_handler = handler; }

int critical_code_of(int error, bool writing) {
    switch (error) {
    case EROFS:
        return kWriteProtect;
    case ENOMEDIUM:
    case ENXIO:
        return kDriveNotReady;
    case EMEDIUMTYPE:
        return kUnknownMedia;
    case EIO:
        return writing ? kWriteFault : kReadFault;
    case EREMOTEIO:
    case ESTALE:
    case EUCLEAN:
        return kGeneralFailure;
    default:
        return -1;
    }
}

void report_device_failure(int drive, bool writing) {
    const int saved = errno;
    const int code = critical_code_of(saved, writing);
    if (code >= 0 && installed_handler != nullptr) {
        // Disk drives carry their number in the low byte; bit 15 stays
        // clear.  A drive outside A:..Z: cannot come from the drive table.
        const uint16_t device_word = static_cast<uint16_t>(drive >= 0 && drive < 26 ? drive : 0x8000);
        installed_handler(code, device_word);
    }
    errno = saved;
}

}  // namespace platform
