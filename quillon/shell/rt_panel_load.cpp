#include "quillon/shell/rt_panel_load.h"

#include <cstdint>

#include "quillon/disk/work_disk_menu.h"

void load_rt_panel(int& rt_count, int ask) {
    // The loader's count is the directory's 16-bit line count; a panel
    // holds at most kRtMaxLines (2232) lines, so the value always fits.
    int16_t count = static_cast<int16_t>(rt_count);
    choose_work_disk(count, ask);
    rt_count = count;
}
