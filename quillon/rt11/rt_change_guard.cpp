#include "quillon/rt11/rt_change_guard.h"

#include "platform/diskette.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_lines.h"
#include "uikit/dialogs.h"

namespace {

// The device whose lock this program holds (no functions when none): the
// copy keeps its file open until the lock is given back, whatever the
// work disk becomes meanwhile.
RtBlockDevice locked_device;

bool same_file(const RtLine& a, const RtLine& b)
{
    return !a.free_area && !b.free_area && a.name == b.name && a.extension == b.extension && a.start == b.start &&
           a.end == b.end;
}

}  // namespace

int rt_begin_change(const char* title)
{
    if (disk_is_read_only()) {
        error_code = kErrRtWrite;
        work_disk.last_status = platform::kDisketteWriteProtected;
        ui_alert(-1, 11, title, error_text());
        return -1;
    }
    // Only an image file has a lock; a floppy has nobody to share it with.
    RtBlockDevice device = work_device();
    if (!device.lock)
        return 0;
    if (device.lock() != 0) {
        ui_alert(-1, 11, title, kRtImageBusy);
        return -1;
    }
    locked_device = std::move(device);
    return 0;
}

void rt_end_change()
{
    if (locked_device.unlock)
        locked_device.unlock();
    locked_device = RtBlockDevice{};
}

int rt_reload_for_change(const char* title)
{
    if (rt_build_lines() < 0) {
        ui_alert(-1, 11, title, error_text());
        return -1;
    }
    return 0;
}

int rt_refresh_picked(const char* title, const std::vector<RtLine>& picked, std::vector<RtLine>& fresh)
{
    fresh.clear();
    if (rt_reload_for_change(title) != 0)
        return -1;
    for (const RtLine& old : picked) {
        const RtLine* found = nullptr;
        for (int i = 0; i < rt_panel.line_count && found == nullptr; ++i)
            if (same_file(rt_panel.lines[static_cast<std::size_t>(i)], old))
                found = &rt_panel.lines[static_cast<std::size_t>(i)];
        if (found == nullptr) {
            fresh.clear();
            ui_alert(-1, 11, title, kRtVolumeChanged);
            return -1;
        }
        fresh.push_back(*found);
    }
    return 0;
}
