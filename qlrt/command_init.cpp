// qlrt init: a new, empty directory, on an image file made for it when
// there is none (a physical-order floppy for --device rx01 / rx02, an
// ImageDisk floppy for --format imd, else a flat image), or on one
// partition of a partitioned disk.  What the image holds is looked at
// first: a volume with files, or anything that is no RT-11 volume, is
// written over only with --force.
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/exact_paths.h"
#include "platform/files.h"
#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/help_text.h"
#include "qlrt/messages.h"
#include "qlrt/new_media.h"
#include "qlrt/volume_open.h"
#include "rt11/rt_change.h"
#include "rt11/rt_device_sizes.h"
#include "rt11/rt_initialize.h"

namespace {

// The blocks initializing writes: boot, home and the first segment.
constexpr std::array<uint32_t, 4> kWrittenBlocks = {0, kRtHomeBlock, kRtDirectoryBlock, kRtDirectoryBlock + 1};

// The volume's size and the least size its image file should have.
struct InitSize {
    uint32_t volume_blocks = 0;
    uint32_t file_blocks = 0;
};

// The size the command line asks for, 0 when it names none.
InitSize asked_size(const QlrtOptions& options)
{
    if (const RtDeviceSize* device = rt_device_named(options.device))
        return InitSize{device->volume_blocks, device->medium_blocks};
    if (options.blocks)
        return InitSize{*options.blocks, *options.blocks};
    return {};
}

// The floppy a physical-order or ImageDisk image holds ("rx01", "rx02",
// "rx50"), none for any other image or a drive.
std::optional<std::string> floppy_device_of(const QlrtVolume& opened)
{
    if (opened.floppy)
        return std::nullopt;
    switch (opened.container.kind) {
    case RtContainerKind::rx01:
        return "rx01";
    case RtContainerKind::rx02:
        return "rx02";
    case RtContainerKind::imd:
        for (const char* device : {"rx01", "rx02", "rx50"})
            if (qlrt_imd_layout_of(device) == opened.container.imd_layout)
                return device;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The size for the opened device.  0; or -1 with a message.
int choose_size(const QlrtOptions& options, const QlrtVolume& opened, InitSize& size, std::string& message)
{
    const bool logical_disk = !options.logical_disks.empty();
    // A floppy image holds the floppy it is: --device names that one or
    // none (a smaller volume on it would leave the rest of the floppy
    // out of every directory).
    const std::optional<std::string> floppy = floppy_device_of(opened);
    if (!logical_disk && floppy && !options.device.empty() && options.device != *floppy) {
        message = "the image is an " + *floppy + " floppy (" + std::to_string(opened.device_blocks) +
                  " blocks): --device " + options.device + " does not fit it";
        return -1;
    }
    size = asked_size(options);
    if (logical_disk) {
        size = InitSize{opened.blocks, 0};
    } else if (size.volume_blocks == 0) {
        // The panel's rule: the size the system gives a disk of the image's
        // size, or the image's own.
        const bool flat_image = !opened.floppy && opened.container.kind == RtContainerKind::flat;
        size.volume_blocks = flat_image ? rt_volume_blocks_for_image(opened.device_blocks) : opened.device_blocks;
    }
    // Only a whole flat image without a footer grows; a floppy, a
    // physical-order or ImageDisk floppy image, a partition and a logical
    // disk are as large as they are.
    const bool fixed = !opened.may_grow;
    const uint32_t room = fixed ? opened.blocks : kRtMaxVolumeBlocks;
    if (size.volume_blocks > room) {
        message = "a volume of " + std::to_string(size.volume_blocks) + " blocks does not fit: the " +
                  (logical_disk ? "logical disk" : opened.floppy ? "floppy" : opened.partition ? "partition" : "image") +
                  " holds " + std::to_string(room);
        return -1;
    }
    if (fixed)
        size.file_blocks = 0;
    if (size.volume_blocks < kRtSmallestVolume) {
        message = "The volume is too small for a directory";
        return -1;
    }
    return 0;
}

// Whether the volume may be written over without --force: no file in its
// directory, or, with no directory that can be read, nothing but zeros in
// the blocks a new one takes.  0 when it may; -1 with a message.
int check_contents(QlrtVolume& opened, uint32_t volume_blocks, std::string& message)
{
    RtListing listing;
    RtError error;
    if (rt_list_volume(opened.volume, volume_blocks, opened.may_grow, listing, error) == 0) {
        if (listing.files == 0)
            return 0;
        message = "holds " + std::to_string(listing.files) + " files; --force initializes it all the same";
        return -1;
    }
    std::array<uint8_t, kRtBlockBytes> block{};
    for (const uint32_t number : kWrittenBlocks) {
        if (rt_device_read(opened.volume.device, number, 1, block, error) != 0) {
            message = qlrt_error_words(error);
            return -1;
        }
        if (std::any_of(block.begin(), block.end(), [](uint8_t b) { return b != 0; })) {
            message = "holds something that is no RT-11 volume; --force initializes it all the same";
            return -1;
        }
    }
    return 0;
}

// Makes a short image file as long as the volume asks (it reads zeros
// until written, but a simulator wants the whole disk).
int grow_image(const QlrtVolume& opened, uint32_t file_blocks, RtError& error)
{
    if (file_blocks <= opened.device_blocks)
        return 0;
    const std::array<uint8_t, kRtBlockBytes> zeros{};
    return rt_device_write(opened.volume.device, file_blocks - 1, 1, zeros, error);
}

int initialize(const QlrtOptions& options, QlrtVolume& opened, bool created, std::string& message)
{
    InitSize size;
    if (choose_size(options, opened, size, message) != 0)
        return -1;
    if (options.init.segments > rt_max_segments_for(static_cast<uint16_t>(size.volume_blocks))) {
        message = "--segments " + std::to_string(options.init.segments) + " does not fit a volume of " +
                  std::to_string(size.volume_blocks) + " blocks (at most " +
                  std::to_string(rt_max_segments_for(static_cast<uint16_t>(size.volume_blocks))) + ")";
        return -1;
    }
    RtError error;
    if (rt_begin_change_unloaded(opened.volume, error) != 0) {
        message = qlrt_error_words(error);
        return -1;
    }
    int result = 0;
    if (!created && !options.force)
        result = check_contents(opened, size.volume_blocks, message);
    if (result == 0 && (grow_image(opened, size.file_blocks, error) != 0 ||
                        rt_initialize(opened.volume, static_cast<uint16_t>(size.volume_blocks), error,
                                      options.init) != 0)) {
        message = qlrt_error_words(error);
        result = -1;
    }
    if (rt_end_change(opened.volume, &error) != 0 && result == 0) {
        message = qlrt_error_words(error);
        result = -1;
    }
    return result;
}

// The container a missing image file is made as: the one --format names,
// a physical-order floppy for --device rx01 / rx02, else a flat image.
// 0; or -1 with a usage message.
int new_file_container(const QlrtOptions& options, RtContainerKind& kind, ImdLayout& layout, std::string& message)
{
    if (options.format)
        kind = *options.format;
    else if (options.device == "rx01")
        kind = RtContainerKind::rx01;
    else if (options.device == "rx02")
        kind = RtContainerKind::rx02;
    else
        kind = RtContainerKind::flat;
    if (kind == RtContainerKind::rx01 || kind == RtContainerKind::rx02) {
        const char* device = kind == RtContainerKind::rx01 ? "rx01" : "rx02";
        if (!options.device.empty() && options.device != device) {
            message = std::string("--format ") + rt_container_word(kind) + " makes an " + device +
                      " floppy: --device " + options.device + " does not fit it";
            return -1;
        }
    }
    if (kind == RtContainerKind::imd) {
        const std::optional<ImdLayout> floppy = qlrt_imd_layout_of(options.device);
        if (!floppy) {
            message = "--format imd makes a floppy: --device rx01, rx02 or rx50 says which";
            return -1;
        }
        layout = *floppy;
    }
    return 0;
}

// A usage error of init: said, and the exit status set.  -1.
int refuse_usage(const std::string& message, int& status)
{
    qlrt_report_usage(message, qlrt_usage_hint(QlrtCommand::init));
    status = kQlrtUsage;
    return -1;
}

// Makes the missing image file with what its container starts with.  0;
// or -1 after the message (the exit status in `status`).
int create_image(const QlrtOptions& options, RtContainerKind& kind, int& status)
{
    ImdLayout layout = ImdLayout::sequential;
    std::string message;
    if (new_file_container(options, kind, layout, message) != 0)
        return refuse_usage(message, status);
    if (kind == RtContainerKind::flat && asked_size(options).volume_blocks == 0)
        return refuse_usage(options.image + " does not exist: --device or --blocks gives a new image its size",
                            status);
    const platform::FileHandle file = platform::exact_file_create_new(options.image);
    if (file == platform::kNoFile) {
        qlrt_report(options.image, qlrt_file_error_words(kRtErrDosWrite, errno));
        status = kQlrtFailed;
        return -1;
    }
    const std::vector<uint8_t> bytes = qlrt_new_image_bytes(kind, layout);
    const bool written =
        bytes.empty() || platform::file_write(file, bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
    const int cause = errno;
    platform::file_close(file);
    if (written)
        return 0;
    platform::exact_file_delete(options.image);
    qlrt_report(options.image, qlrt_file_error_words(kRtErrDosWrite, cause));
    status = kQlrtFailed;
    return -1;
}

}  // namespace

int qlrt_run_init(const QlrtOptions& options)
{
    bool created = false;
    // A new file is opened as what it was made, not as what its zeros
    // would be told to be.
    QlrtOptions with = options;
    if (qlrt_floppy_drive(options.image) < 0 && options.logical_disks.empty() && !options.partition &&
        !platform::exact_path_exists(options.image)) {
        RtContainerKind kind = RtContainerKind::flat;
        int status = kQlrtDone;
        if (create_image(options, kind, status) != 0)
            return status;
        with.format = kind;
        created = true;
    }

    QlrtVolume opened;
    std::string message;
    if (qlrt_open_reported(with, opened) != 0) {
        if (created)
            platform::exact_file_delete(options.image);
        return kQlrtFailed;
    }
    if (initialize(with, opened, created, message) != 0) {
        qlrt_report(opened.volume.device.name, message);
        // A file made for the volume goes with the failure.
        opened = QlrtVolume{};
        if (created)
            platform::exact_file_delete(options.image);
        return kQlrtFailed;
    }
    return kQlrtDone;
}
