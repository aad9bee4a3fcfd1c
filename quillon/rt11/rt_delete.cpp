/*
 * Deletes the file a panel line names: it locates the file again in the current directory, asks
 * before removing a protected one, and passes any engine failure on through rt_take_error.
 */
#include "quillon/rt11/rt_delete.h"

#include "quillon/rt11/panel_volume.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_picked_lines.h"
#include "rt11/rt_delete.h"
#include "uikit/dialogs.h"

int rt_delete_entry(const RtLine& line)
{
    if (line.free_area)
        return -1;
    const RtFileRef file = rt_line_file(line);
    RtError error;
    RtEntryView found{};
    if (rt_locate_file(rt_volume, file, found, error) != 0) {
        rt_take_error(error);
        return -1;
    }
    // A nonzero ui_ask means the user kept the protected file; that counts as 0, so a batch goes
    // on without an alert.
    if (found.is_protected && ui_ask(11, -1, " Delete ", " File protected; Delete it? ") != 0)
        return 0;
    if (rt_delete_file(rt_volume, file, error) != 0) {
        rt_take_error(error);
        return -1;
    }
    return 0;
}
