#include "quillon/rt11/rt_change_guard.h"

#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/panel_volume.h"
#include "quillon/rt11/rt_lines.h"
#include "rt11/rt_change.h"
#include "uikit/dialogs.h"

namespace {

bool same_file(const RtLine& a, const RtLine& b)
{
    return !a.free_area && !b.free_area && a.name == b.name && a.extension == b.extension && a.start == b.start &&
           a.end == b.end;
}

}  // namespace

int rt_begin_change(const char* title)
{
    // The panel volume's device learns the work disk's read-only state,
    // lock and sync as they are now (only an image file has a lock; a
    // floppy has nobody to share it with).  The lock's functions keep the
    // image open until it is given back, whatever the work disk becomes
    // meanwhile.  The sync orders the writes of a change that relies on
    // it (a squeeze's data before the directory that points at it).
    const RtBlockDevice device = work_device();
    rt_volume.device.read_only = disk_is_read_only();
    rt_volume.device.lock = device.lock;
    rt_volume.device.unlock = device.unlock;
    rt_volume.device.flush = device.flush;
    rt_volume.device.sync = device.sync;
    RtError error;
    if (rt_begin_change_unloaded(rt_volume, error) == 0)
        return 0;
    rt_volume.device.lock = nullptr;
    rt_volume.device.unlock = nullptr;
    rt_volume.device.flush = nullptr;
    rt_volume.device.sync = nullptr;
    rt_volume.device.read_only = false;
    if (error.code == kRtErrBusy) {
        ui_alert(-1, 11, title, kRtImageBusy);
    } else {
        rt_take_error(error);
        ui_alert(-1, 11, title, error_text());
    }
    return -1;
}

void rt_end_change(const char* title)
{
    RtError error;
    const int flushed = rt_end_change(rt_volume, &error);
    rt_volume.device.lock = nullptr;
    rt_volume.device.unlock = nullptr;
    rt_volume.device.flush = nullptr;
    rt_volume.device.sync = nullptr;
    rt_volume.device.read_only = false;
    if (flushed != 0)
        ui_alert(-1, 11, title, " " + rt_error_text(error) + " ");
}

bool rt_refuse_read_only(const char* title)
{
    if (!disk_is_read_only())
        return false;
    RtError error;
    error.code = kRtErrWrite;
    error.status = kRtStatusWriteProtected;
    rt_take_error(error);
    ui_alert(-1, 11, title, error_text());
    return true;
}

void rt_alert_error(const char* title, const RtError& error)
{
    rt_take_error(error);
    ui_alert(-1, 11, title, rt_error_text(error));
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

int rt_change_each(const char* title, const std::vector<RtLine>& picked,
                   const std::function<void(const RtLine&)>& change)
{
    RtChangeScope scope(title);
    std::vector<RtLine> fresh;
    if (scope.result == 0 && rt_refresh_picked(title, picked, fresh) == 0)
        for (const RtLine& line : fresh)
            change(line);
    return 1;
}
