#include "quillon/rt11/rt_delete.h"

#include "quillon/rt11/panel_volume.h"
#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_delete.h"
#include "uikit/dialogs.h"

int rt_delete_entry(const RtLine& line)
{
    if (line.free_area || line.position == 0 || line.segment >= kRtMaxSegments)
        return -1;
    RtError error;
    RtDirEntry entry{};
    if (rt_file_entry_at(rt_volume, line.segment, line.position, entry, error) != 0) {
        rt_take_error(error);
        return -1;
    }
    if (line.is_protected && ui_ask(11, -1, " Delete ", " File protected; Delete it? ") != 0)
        return 0;
    if (rt_delete_file(rt_volume, line.segment, line.position, error) != 0) {
        rt_take_error(error);
        return -1;
    }
    return 0;
}
