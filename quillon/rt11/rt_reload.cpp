#include "quillon/rt11/rt_reload.h"

#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"

void rt_reload_panel()
{
    if (rt_build_lines() < 0)
        rt_panel.line_count = -1;
}
