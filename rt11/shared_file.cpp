// A failed host file request as an engine error.
#include "rt11/shared_file.h"

#include <cerrno>

int rt_file_failure(RtError& error, int code)
{
    const int cause = errno;
    error = RtError{};
    error.code = code;
    error.sys_errno = cause;
    return -1;
}
