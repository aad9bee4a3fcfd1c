#include "qlrt/volume_open.h"

#include <cerrno>

#include "platform/diskette.h"
#include "platform/exact_paths.h"
#include "qlrt/messages.h"
#include "rt11/floppy_device.h"
#include "rt11/image_device.h"
#include "rt11/rt_change.h"
#include "rt11/rt_logical_disk.h"
#include "rt11/rt_names.h"

namespace {

int open_floppy(int drive, const QlrtOptions& options, QlrtVolume& opened, std::string& message)
{
    platform::DisketteGeometry geometry{};
    const char* drive_name = drive == 0 ? "A:" : "B:";
    if (platform::diskette_geometry(drive, geometry) != 0) {
        message = std::string("no diskette in ") + drive_name + " (" + platform::diskette_mapping_variable(drive) +
                  " maps the drive to an image or a device)";
        return -1;
    }
    RtFloppySetup setup;
    setup.drive = drive;
    setup.geometry = FloppyGeometry{geometry.tracks, geometry.heads, geometry.sectors, options.layout};
    setup.service = platform::diskette_service;
    setup.write_protected = platform::diskette_write_protected;
    opened.volume.device = rt_floppy_device(setup);
    opened.floppy = true;
    opened.device_blocks = opened.volume.device.blocks;
    opened.blocks = opened.device_blocks;
    opened.may_grow = false;
    return 0;
}

int open_image(const std::string& path, QlrtVolume& opened, std::string& message)
{
    RtError error;
    RtImageInfo info;
    // Exactly this file: never one whose name differs in case.
    if (!platform::exact_path_exists(path)) {
        error.code = kRtErrDosRead;
        error.sys_errno = ENOENT;
        message = qlrt_error_words(error);
        return -1;
    }
    if (rt_open_image_device(path, opened.volume.device, error, &info) != 0) {
        message = qlrt_error_words(error);
        return -1;
    }
    opened.footer = info.footer;
    opened.device_blocks = opened.volume.device.blocks;
    opened.blocks = opened.device_blocks;
    opened.may_grow = !info.footer;
    return 0;
}

// Enters the logical disk `name` (canonical) of the volume.
int enter(QlrtVolume& opened, const std::string& name, std::string& message)
{
    RtListing listing;
    if (qlrt_list(opened, listing, message) != 0)
        return -1;
    std::string wanted_name;
    std::string wanted_type;
    rt_split_name(name, wanted_name, wanted_type);
    for (const RtEntryView& entry : listing.entries) {
        if (entry.name_words[0] == 0 || entry.name != wanted_name || entry.extension != wanted_type)
            continue;
        RtVolume inner;
        RtError error;
        if (rt_open_logical_disk(opened.volume, listing.volume_blocks, entry, inner, error) != 0) {
            message = name + ": does not lie within the volume, so it cannot hold one";
            return -1;
        }
        opened.volume = std::move(inner);
        opened.blocks = entry.length;
        opened.may_grow = false;
        return 0;
    }
    message = name + ": no such file";
    return -1;
}

int open_device(const QlrtOptions& options, QlrtVolume& opened, std::string& message)
{
    opened = QlrtVolume{};
    const int drive = qlrt_floppy_drive(options.image);
    if (drive >= 0)
        return open_floppy(drive, options, opened, message);
    return open_image(options.image, opened, message);
}

// 0; or -1 with `subject` (what failed) and `message`.
int open_volume(const QlrtOptions& options, QlrtVolume& opened, std::string& subject, std::string& message)
{
    subject = options.image;
    if (open_device(options, opened, message) != 0)
        return -1;
    for (const std::string& name : options.logical_disks) {
        subject = opened.volume.device.name;
        if (enter(opened, name, message) != 0)
            return -1;
    }
    return 0;
}

}  // namespace

int qlrt_list(QlrtVolume& opened, RtListing& listing, std::string& message)
{
    RtError error;
    if (rt_list_volume(opened.volume, opened.blocks, opened.may_grow, listing, error) != 0) {
        message = qlrt_error_words(error);
        return -1;
    }
    return 0;
}

int qlrt_open_reported(const QlrtOptions& options, QlrtVolume& opened)
{
    std::string subject;
    std::string message;
    if (open_volume(options, opened, subject, message) == 0)
        return 0;
    qlrt_report(subject, message);
    return -1;
}

int qlrt_list_reported(QlrtVolume& opened, RtListing& listing)
{
    std::string message;
    if (qlrt_list(opened, listing, message) == 0)
        return 0;
    qlrt_report(opened.volume.device.name, message);
    return -1;
}

int qlrt_begin_change_reported(QlrtVolume& opened, RtListing& listing)
{
    RtError error;
    if (rt_begin_change(opened.volume, error) != 0) {
        qlrt_report(opened.volume.device.name, qlrt_error_words(error));
        return -1;
    }
    if (qlrt_list_reported(opened, listing) != 0) {
        rt_end_change(opened.volume);
        return -1;
    }
    return 0;
}
