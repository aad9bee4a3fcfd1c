#include "quillon/rt11/logical_disk.h"

#include <cstddef>
#include <new>

#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_logical_disk.h"
#include "uikit/dialogs.h"

RtLogicalDisks rt_logical_disks;

namespace {

constexpr const char* kDiskExtension = "DSK";

// The stack describes the work disk only while its innermost base is the
// one in force; a work disk chosen since (base_block back to 0) has ended
// every mount.
bool stack_in_force()
{
    return !rt_logical_disks.stack.empty() && work_disk.base_block != 0 &&
           rt_logical_disks.stack.back().base_block == work_disk.base_block;
}

void drop_stale_stack()
{
    if (!stack_in_force())
        rt_logical_disks.stack.clear();
}

void refuse(int code)
{
    error_code = code;
    ui_alert(-1, -1, " Error ", error_text());
}

}  // namespace

int rt_mount_logical_disk(int line)
{
    if (line < 0 || line >= rt_panel.line_count || line >= static_cast<int>(rt_panel.lines.size()))
        return 0;
    const RtLine& entry = rt_panel.lines[static_cast<std::size_t>(line)];
    if (entry.free_area != 0 || entry.extension != kDiskExtension)
        return 0;
    drop_stale_stack();

    // Sums in 32 bits: the start and length come from a directory that may
    // be corrupt.  A file that starts at block 0 or ends beyond the volume
    // shown cannot be fenced inside it, and a base beyond block 65535
    // would wrap.
    const uint32_t start = entry.start;
    const uint32_t end = entry.end;
    const uint32_t base = static_cast<uint32_t>(work_disk.base_block) + start;
    if (!rt_logical_disk_fits(start, end, work_disk.volume_blocks) || base + (end - start) > kMaxVolumeBlocks) {
        refuse(kErrRtDirectory);
        return 0;
    }

    RtMount mount{static_cast<uint16_t>(base), static_cast<uint16_t>(end - start), entry.display_name};
    try {
        rt_logical_disks.stack.push_back(std::move(mount));
    } catch (const std::bad_alloc&) {
        refuse(kErrMemory);
        return 0;
    }
    work_disk.base_block = rt_logical_disks.stack.back().base_block;
    work_disk.volume_blocks = rt_logical_disks.stack.back().volume_blocks;
    return 1;
}

int rt_dismount_logical_disk()
{
    if (work_disk.base_block == 0)
        return 0;
    drop_stale_stack();
    if (!rt_logical_disks.stack.empty())
        rt_logical_disks.stack.pop_back();
    if (rt_logical_disks.stack.empty()) {
        work_disk.base_block = 0;
        work_disk.volume_blocks = work_disk.disk_blocks;
    } else {
        work_disk.base_block = rt_logical_disks.stack.back().base_block;
        work_disk.volume_blocks = rt_logical_disks.stack.back().volume_blocks;
    }
    return 1;
}

void rt_end_logical_disks()
{
    rt_logical_disks.stack.clear();
    work_disk.base_block = 0;
    work_disk.volume_blocks = work_disk.disk_blocks;
}

std::string rt_logical_disk_name()
{
    return stack_in_force() ? rt_logical_disks.stack.back().name : std::string();
}

int rt_logical_disk_depth()
{
    return stack_in_force() ? static_cast<int>(rt_logical_disks.stack.size()) : 0;
}
