/*
 * Runs the engine's fit check and entry insertion on the panel's volume. Success gives 1; any
 * engine failure becomes an alert and a result of 0.
 */
#include "quillon/rt11/rt_insert.h"

#include "quillon/disk/error_text.h"
#include "quillon/rt11/panel_volume.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kTitle = " Copy/Move ";

int report(const RtError& error)
{
    // A full segment gets its own message and leaves error_code as it was. Other errors go through
    // rt_take_error first, so error_text describes them.
    if (error.code == kRtErrSegmentFull) {
        ui_alert(-1, 11, kTitle, " RT-11 directory segment full ");
        return 0;
    }
    rt_take_error(error);
    ui_alert(-1, 11, kTitle, error_text());
    return 0;
}

}  // namespace

int rt_entry_fits(RtAllocation& allocation)
{
    RtError error;
    return rt_entry_fits(rt_volume, allocation, error) == 0 ? 1 : report(error);
}

int rt_insert_entry(const RtAllocation& allocation, uint16_t date)
{
    RtError error;
    return rt_insert_entry(rt_volume, allocation, date, error) == 0 ? 1 : report(error);
}
