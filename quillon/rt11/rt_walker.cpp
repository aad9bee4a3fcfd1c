/*
 * Runs the engine's directory walk on the panel's volume, copying a failed walk's error into the
 * global error_code.
 */
#include "quillon/rt11/rt_walker.h"

#include "quillon/disk/error_code.h"
#include "quillon/rt11/panel_volume.h"

void rt_walk_restart()
{
    rt_walk_restart(rt_volume);
}

int rt_next_entry(RtEntryView& view)
{
    RtError error;
    const int found = rt_next_entry(rt_volume, view, error);
    if (found == 0)
        error_code = error.code;
    return found;
}
