#include "quillon/rt11/rt_initialize.h"

#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "rt11/rt11_format.h"
#include "quillon/rt11/rt_change_guard.h"
#include "rt11/rt_device_sizes.h"
#include "quillon/rt11/panel_volume.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kTitle = " Initialize ";

}  // namespace

uint16_t rt_initialize_size()
{
    // A logical disk is exactly its file, a floppy or a partition its
    // medium; a whole flat image of a device whose tail the system keeps
    // for itself stops where the system's volume does.
    if (work_disk.kind != kDiskImage || work_disk.base_block != 0 || !disk_image_is_flat())
        return work_disk.volume_blocks;
    return rt_volume_blocks_for_image(work_disk.volume_blocks);
}

int rt_initialize()
{
    RtError error;
    if (rt_initialize(rt_volume, rt_initialize_size(), error) != 0) {
        rt_take_error(error);
        return -1;
    }
    error_code = kErrNone;
    return 0;
}

int rt_initialize_volume()
{
    if (rt_refuse_read_only(kTitle))
        return 0;
    if (ui_ask(-1, -1, kTitle, "  Initialize directory?  ") != 0)
        return 0;
    if (work_disk.volume_blocks < kRtSmallestVolume) {
        ui_alert(-1, 11, kTitle, " The volume is too small for a directory ");
        return 0;
    }
    RtChangeScope change(kTitle);
    if (change.result != 0)
        return 0;
    Window status;
    ui_status(-1, 8, kTitle, "       Updating directory       ", status);
    if (rt_initialize() != 0)
        ui_alert(-1, 11, kTitle, error_text());
    window_close(status);
    return 1;
}
