/*
 * Opens the volume a command works on and says what failed. open_volume takes options.image as a
 * drive letter (open_floppy) or an image file (open_image). For a partitioned image,
 * choose_partition then picks one partition. Each name in options.logical_disks is then entered in
 * turn, and each one replaces opened.volume with the disk inside it. The *_reported functions pass
 * a subject and message to qlrt_report and return -1. After qlrt_begin_change_reported returns 0,
 * the caller must end the change with qlrt_end_change_reported.
 */
#include "qlrt/volume_open.h"

#include <algorithm>
#include <cerrno>

#include "platform/diskette.h"
#include "platform/exact_paths.h"
#include "qlrt/messages.h"
#include "qlrt/partition_text.h"
#include "rt11/floppy_device.h"
#include "rt11/image_device.h"
#include "rt11/rt_change.h"
#include "rt11/rt_logical_disk.h"
#include "rt11/rt_names.h"

namespace {

int open_floppy(int drive, const QlrtOptions& options, QlrtVolume& opened, std::string& message)
{
    platform::DisketteGeometry geometry{};
    // Any drive number other than 0 is called B: in the message.
    const char* drive_name = drive == 0 ? "A:" : "B:";
    if (platform::diskette_geometry(drive, geometry) != 0) {
        message = std::string("no diskette in ") + drive_name + " (" + platform::diskette_mapping_variable(drive) +
                  " maps the drive to an image or a device)";
        return -1;
    }
    RtFloppySetup setup;
    setup.drive = drive;
    // The physical geometry comes from the drive, but the sector layout comes from the options.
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

// The partition -p names, as the volume.  0; or -1 with a message.
int choose_partition(const QlrtOptions& options, QlrtWholeDisk whole_disk, QlrtVolume& opened,
                     std::string& message)
{
    const std::vector<RtPartition>& partitions = opened.container.partitions;
    // Without -p, only info (shown) with no -L accepts the whole disk. opened.volume then stays
    // the container's whole device that open_image set, and opened.partition stays empty.
    if (!options.partition) {
        if (whole_disk == QlrtWholeDisk::shown && options.logical_disks.empty())
            return 0;
        message = "a disk of " + std::to_string(partitions.size()) +
                  " partitions: -p N chooses one (0 is the first)\n" + qlrt_partition_lines(partitions);
        message.pop_back();
        return -1;
    }
    // The index is 0-based. With 3 partitions, -p 0 to 2 are accepted, and -p 3 reports "0 to 2"
    // followed by the list.
    if (*options.partition >= partitions.size()) {
        message = "no partition " + std::to_string(*options.partition) + ": the disk has " +
                  std::to_string(partitions.size()) + " (0 to " + std::to_string(partitions.size() - 1) + ")\n" +
                  qlrt_partition_lines(partitions);
        message.pop_back();
        return -1;
    }
    const RtPartition& partition = partitions[*options.partition];
    opened.volume.device = rt_partition_device(opened.container.device, partition);
    // This records the partition's own number, not the index that -p gave.
    opened.partition = partition.number;
    opened.device_blocks = partition.blocks;
    opened.blocks = partition.blocks;
    opened.may_grow = false;
    return 0;
}

int open_image(const QlrtOptions& options, QlrtWholeDisk whole_disk, QlrtVolume& opened, std::string& message)
{
    const std::string& path = options.image;
    RtError error;
    // Exactly this file: never one whose name differs in case.
    if (!platform::exact_path_exists(path)) {
        // A file that does not exist under exactly this name is worded like any DOS read failure,
        // with ENOENT as its reason.
        error.code = kRtErrDosRead;
        error.sys_errno = ENOENT;
        message = qlrt_error_words(error);
        return -1;
    }
    if (rt_open_container(path, options.format, opened.container, error) != 0) {
        message = error.code == kRtErrBadImage ? rt_container_error_text(opened.container, error)
                                               : qlrt_error_words(error);
        // A bad file's problem names the file itself; the report does.
        if (message.starts_with(path + ": "))
            message.erase(0, path.size() + 2);
        return -1;
    }
    // The volume starts as the whole container device, and choose_partition may replace it with
    // one partition.
    opened.volume.device = opened.container.device;
    opened.device_blocks = opened.volume.device.blocks;
    opened.blocks = opened.device_blocks;
    switch (opened.container.kind) {
    case RtContainerKind::flat: {
        // Opened again for what is behind its end: whether a simulator's
        // footer closes it (then it cannot grow).
        RtImageInfo info;
        // The probe device is used only for its info and is dropped when the function returns.
        RtBlockDevice probe;
        if (rt_open_image_device(path, probe, error, &info) != 0) {
            message = qlrt_error_words(error);
            return -1;
        }
        opened.footer = info.footer;
        // A flat image may be listed past its end only when no footer fixes its length.
        opened.may_grow = !info.footer;
        return 0;
    }
    case RtContainerKind::partitioned:
        return choose_partition(options, whole_disk, opened, message);
    case RtContainerKind::rx01:
    case RtContainerKind::rx02:
    case RtContainerKind::imd:
        // RX01, RX02 and IMD containers are exactly as long as their device.
        break;
    }
    opened.may_grow = false;
    return 0;
}

// Enters the logical disk `name` (canonical) of the volume.
int enter(QlrtVolume& opened, const std::string& name, std::string& message)
{
    // The current volume is listed with its own blocks and may_grow, so each -L level is searched
    // inside the level before it.
    RtListing listing;
    if (qlrt_list(opened, listing, message) != 0)
        return -1;
    std::string wanted_name;
    std::string wanted_type;
    rt_split_name(name, wanted_name, wanted_type);
    for (const RtEntryView& entry : listing.entries) {
        // Entries whose first name word is 0 are skipped. If two entries match, the first one in
        // directory order is entered.
        if (entry.name_words[0] == 0 || entry.name != wanted_name || entry.extension != wanted_type)
            continue;
        RtVolume inner;
        RtError error;
        // The logical disk must fit inside listing.volume_blocks, and a failure is reported only
        // as lying outside the volume.
        if (rt_open_logical_disk(opened.volume, listing.volume_blocks, entry, inner, error) != 0) {
            message = name + ": does not lie within the volume, so it cannot hold one";
            return -1;
        }
        opened.volume = std::move(inner);
        // From here on, the volume's length is the entry's length, and it can never reach past it.
        opened.blocks = entry.length;
        opened.may_grow = false;
        return 0;
    }
    message = name + ": no such file";
    return -1;
}

int open_device(const QlrtOptions& options, QlrtWholeDisk whole_disk, QlrtVolume& opened, std::string& message)
{
    // The volume is reset so nothing from an earlier open remains.
    opened = QlrtVolume{};
    // A negative drive number means the name is not a floppy drive, so it is opened as an image
    // file.
    const int drive = qlrt_floppy_drive(options.image);
    if (drive >= 0)
        return open_floppy(drive, options, opened, message);
    if (open_image(options, whole_disk, opened, message) != 0)
        return -1;
    // -p on a disk that is no partitioned one is a mistake worth saying,
    // not the whole image quietly taken.
    if (options.partition && opened.container.kind != RtContainerKind::partitioned) {
        message = "-p is for a partitioned disk (more than 65535 blocks); this image is " +
                  rt_container_name(opened.container);
        return -1;
    }
    return 0;
}

// 0; or -1 with `subject` (what failed) and `message`.
int open_volume(const QlrtOptions& options, QlrtWholeDisk whole_disk, QlrtVolume& opened, std::string& subject,
                std::string& message)
{
    subject = options.image;
    if (open_device(options, whole_disk, opened, message) != 0)
        return -1;
    for (const std::string& name : options.logical_disks) {
        // The subject is set before each enter, so a failure names the volume that was searched,
        // not the disk that was looked for.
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
    // Blocks and may_grow are passed so that a short flat image can still be listed up to what its
    // directory describes.
    if (rt_list_volume(opened.volume, opened.blocks, opened.may_grow, listing, error) != 0) {
        message = qlrt_error_words(error);
        return -1;
    }
    return 0;
}

uint32_t qlrt_directory_end(const RtListing& listing)
{
    // Starting from first_data_block gives that block for an empty directory. For example, entries
    // at 20 of length 10 and at 40 of length 5 give 45, provided first_data_block is 45 or less.
    uint32_t end = listing.first_data_block;
    for (const RtEntryView& entry : listing.entries)
        end = std::max<uint32_t>(end, static_cast<uint32_t>(entry.start) + entry.length);
    return end;
}

// By default whole_disk is refused, so a partitioned disk needs -p.
int qlrt_open_reported(const QlrtOptions& options, QlrtVolume& opened, QlrtWholeDisk whole_disk)
{
    std::string subject;
    std::string message;
    if (open_volume(options, whole_disk, opened, subject, message) == 0)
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
    // This step refuses a read-only device, takes the lock and reads the directory afresh.
    if (rt_begin_change(opened.volume, error) != 0) {
        qlrt_report(opened.volume.device.name, qlrt_error_words(error));
        return -1;
    }
    if (qlrt_list_reported(opened, listing) != 0) {
        // The lock is given back here, so a -1 never leaves it held.
        rt_end_change(opened.volume);
        return -1;
    }
    return 0;
}

int qlrt_end_change_reported(QlrtVolume& opened)
{
    RtError error;
    // An image held in memory is written to its file here, and a failed write is reported under
    // the device's name.
    if (rt_end_change(opened.volume, &error) == 0)
        return 0;
    qlrt_report(opened.volume.device.name, qlrt_error_words(error));
    return -1;
}
