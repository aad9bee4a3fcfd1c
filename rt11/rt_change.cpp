#include "rt11/rt_change.h"

#include <cerrno>

#include "rt11/rt_segments.h"
#include "rt11/shared_file.h"

int rt_begin_change_unloaded(RtVolume& volume, RtError& error)
{
    if (volume.device.read_only) {
        error.code = kRtErrWrite;
        error.status = kRtStatusWriteProtected;
        return -1;
    }
    if (volume.device.lock && volume.device.lock() != 0) {
        // Another program holds the lock; any other failure is the image
        // file's own (gone, or no longer readable), said as the system says it.
        if (errno != EWOULDBLOCK && errno != EAGAIN)
            return rt_file_failure(error, kRtErrDosWrite);
        error = RtError{};
        error.code = kRtErrBusy;
        return -1;
    }
    return 0;
}

int rt_begin_change(RtVolume& volume, RtError& error)
{
    if (rt_begin_change_unloaded(volume, error) != 0)
        return -1;
    if (rt_read_segments(volume, error) != 0) {
        rt_end_change(volume);
        return -1;
    }
    return 0;
}

int rt_end_change(RtVolume& volume, RtError* error)
{
    RtError flushed;
    const int result = rt_device_flush(volume.device, flushed);
    if (volume.device.unlock)
        volume.device.unlock();
    if (result != 0 && error != nullptr)
        *error = flushed;
    return result;
}
