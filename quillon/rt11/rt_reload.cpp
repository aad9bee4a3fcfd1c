#include "quillon/rt11/rt_reload.h"

#include <cstdint>

#include "quillon/disk/work_disk_menu.h"
#include "quillon/rt11/rt_directory.h"

void rt_reload_panel()
{
    // The refresh every RT panel load goes through: a drive reset, then
    // the directory, with Retry/Abort while it cannot be read.
    int16_t count = 0;
    choose_work_disk(count, 0);
    if (count < 0)
        rt_panel.line_count = -1;
}
