// What every command that changes the volume does before it writes.
//
// The panel's lines are a picture of the directory taken at the last
// reload; the volume may have changed since (another program wrote the
// image while this one waited at a key, or in the shell).  So a command
// that writes first makes sure it may write at all (a read-only work disk
// refuses at once; the image is locked against the other programs of
// this system), then reads the directory again and decides from what it
// read.  Files the user picked from the old picture are found again in the
// new one by name and place; if one is gone or has moved, nothing is
// written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_error.h"

// Where the command may write, and holds the image's lock until
// rt_end_change.  0; or -1 after a box with `title`: the work disk is
// read-only (the write-protected disk's error text), or another program
// is writing the image.
int rt_begin_change(const char* title);
// Writes what the device holds in memory to its file (an ImageDisk
// image's, rt_device_flush) and gives the image's lock back (nothing when
// none is held).  A file that cannot be written is told in a box with
// `title`.
void rt_end_change(const char* title);

// True, after the write-protected box with `title`, when the work disk is
// read-only: a command that would change it says so before it asks
// anything.
bool rt_refuse_read_only(const char* title);

// Holds the lock for one command and gives it back on every way out.
struct RtChangeScope {
    int result;
    const char* title;
    explicit RtChangeScope(const char* title_) : result(rt_begin_change(title_)), title(title_) {}
    ~RtChangeScope()
    {
        if (result == 0)
            rt_end_change(title);
    }
    RtChangeScope(const RtChangeScope&) = delete;
    RtChangeScope& operator=(const RtChangeScope&) = delete;
};

// Shows an engine error (its own words, also for the codes the panels did
// not have before the engine) in the box with `title`, and keeps it as the
// panel's error.
void rt_alert_error(const char* title, const RtError& error);

// Reads the directory again into rt_panel.  0; or -1 after a box with
// `title` and the load's error text.
int rt_reload_for_change(const char* title);

// Reads the directory again and finds each of `picked` (file lines of the
// old picture) in it.  0 with `fresh` holding the lines as they are now,
// in the same order; -1 after a box with `title` when the directory cannot
// be read or a picked file is gone or has moved (nothing may be written
// then; the caller has the panels reloaded).
int rt_refresh_picked(const char* title, const std::vector<RtLine>& picked, std::vector<RtLine>& fresh);

// The whole guard for a command that changes picked files one by one: the
// lock (rt_begin_change), the directory read again and each file found
// again (rt_refresh_picked), then `change` for each of them as it is now,
// in order; the lock is given back at the end.  A refusal has had its box.
// 1 in any case: the directory was read, so the panels are to be
// reloaded.
int rt_change_each(const char* title, const std::vector<RtLine>& picked,
                   const std::function<void(const RtLine&)>& change);

// The box text when the picked files no longer match the volume.
inline constexpr const char* kRtVolumeChanged = " The RT-11 disk has changed: nothing was written ";
// The box text when another program holds the image.
inline constexpr const char* kRtImageBusy = " The RT-11 disk-image file is in use by another program ";
