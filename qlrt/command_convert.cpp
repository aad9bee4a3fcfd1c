// qlrt convert: the volume of one image file copied into a new image file
// of another container (flat, physical-order RX01 / RX02, ImageDisk).
//
// The copy is the whole volume block by block, so the new image holds the
// same directory with every file in the same place; only how the blocks
// lie in the file changes.  A flat image gets every block of the volume's
// device; a floppy gets as many as it holds, which must take in every
// block the directory describes.  The new image is written into a temporary
// file beside OUT, read back through the container's own reader and
// compared file by file with the volume it came from (names, status,
// dates, lengths, bytes), and only then renamed to OUT.  A failure or a
// stop leaves no OUT, or the old one as it was.
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/exact_paths.h"
#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/new_media.h"
#include "qlrt/out_file.h"
#include "qlrt/stop_request.h"
#include "qlrt/volume_compare.h"
#include "qlrt/volume_open.h"
#include "rt11/image_device.h"
#include "rt11/imd_device.h"
#include "rt11/rx_physical_device.h"

namespace {

// Blocks read and written at a time.
constexpr uint32_t kCopyBlocks = 256;

// What the new image is: its container, the floppy of an ImageDisk file,
// and the blocks it holds.
struct Target {
    RtContainerKind kind = RtContainerKind::flat;
    ImdLayout layout = ImdLayout::sequential;
    uint32_t blocks = 0;
};

// The ImageDisk floppy for a volume: the source's own floppy when it is
// one and the volume fits it, else the smallest that holds the volume.
std::optional<ImdLayout> imd_floppy_for(const QlrtOptions& options, const QlrtVolume& source,
                                       uint32_t volume_blocks)
{
    std::optional<ImdLayout> own;
    if (source.container.kind == RtContainerKind::imd && source.container.imd_layout != ImdLayout::sequential)
        own = source.container.imd_layout;
    else if (source.container.kind == RtContainerKind::rx01)
        own = ImdLayout::rx01;
    else if (source.container.kind == RtContainerKind::rx02)
        own = ImdLayout::rx02;
    // A logical disk inside a floppy is no floppy of its own.
    if (own && options.logical_disks.empty() && qlrt_imd_blocks(*own) >= volume_blocks)
        return own;
    for (const ImdLayout layout : {ImdLayout::rx01, ImdLayout::rx50, ImdLayout::rx02})
        if (qlrt_imd_blocks(layout) >= volume_blocks)
            return layout;
    return std::nullopt;
}

// The target for a volume whose device has `device_blocks` and whose
// directory describes `volume_blocks`; `copied` the blocks to copy.  0;
// or -1 with a message when the volume does not fit.
int plan(const QlrtOptions& options, const QlrtVolume& source, uint32_t device_blocks, uint32_t volume_blocks,
         Target& target, uint32_t& copied, std::string& message)
{
    copied = device_blocks;
    target.kind = *options.to;
    const auto too_large = [&](const std::string& what, uint32_t room) {
        message = "a volume of " + std::to_string(volume_blocks) + " blocks does not fit " + what + " (" +
                  std::to_string(room) + " blocks)";
        return -1;
    };
    switch (target.kind) {
    case RtContainerKind::rx01:
    case RtContainerKind::rx02: {
        const RxKind& kind = target.kind == RtContainerKind::rx01 ? kRx01 : kRx02;
        target.blocks = kind.volume_blocks;
        if (volume_blocks > target.blocks)
            return too_large(std::string("an ") + kind.name + " floppy", target.blocks);
        copied = std::min(device_blocks, target.blocks);
        return 0;
    }
    case RtContainerKind::imd: {
        const std::optional<ImdLayout> layout = imd_floppy_for(options, source, volume_blocks);
        if (!layout)
            return too_large("an ImageDisk floppy: the largest, an RX02,", qlrt_imd_blocks(ImdLayout::rx02));
        target.layout = *layout;
        target.blocks = qlrt_imd_blocks(*layout);
        copied = std::min(device_blocks, target.blocks);
        return 0;
    }
    case RtContainerKind::flat:
    case RtContainerKind::partitioned:
        break;
    }
    target.blocks = device_blocks;
    return 0;
}

// The device the volume is written on: the temporary file itself (flat,
// RX), or an ImageDisk floppy in memory whose file is written after.
int open_target(const Target& target, QlrtOutFile& out, RtBlockDevice& device,
                std::shared_ptr<RtImdMedium>& medium, RtError& error)
{
    switch (target.kind) {
    case RtContainerKind::imd:
        medium = rt_imd_medium(qlrt_blank_imd(target.layout));
        device = rt_imd_device(medium, out.path);
        return 0;
    case RtContainerKind::rx01:
    case RtContainerKind::rx02: {
        const std::vector<uint8_t> medium_bytes = qlrt_new_image_bytes(target.kind, target.layout);
        if (qlrt_out_write(out, medium_bytes) != 0) {
            error.code = kRtErrDosWrite;
            error.sys_errno = errno;
            return -1;
        }
        return rt_open_rx_physical_device(out.temporary, target.kind == RtContainerKind::rx01 ? kRx01 : kRx02,
                                          device, error);
    }
    case RtContainerKind::flat:
    case RtContainerKind::partitioned:
        break;
    }
    return rt_open_image_device(out.temporary, device, error);
}

// Copies blocks [0, volume_blocks) of the source onto the target.  0; -1
// with the error (code 0 when stopped).
int copy_blocks(const RtBlockDevice& source, uint32_t volume_blocks, const RtBlockDevice& target, RtError& error)
{
    std::vector<uint8_t> chunk(kCopyBlocks * kRtBlockBytes);
    for (uint32_t first = 0; first < volume_blocks; first += kCopyBlocks) {
        if (qlrt_stop_requested()) {
            error = RtError{};
            return -1;
        }
        const uint32_t count = std::min(kCopyBlocks, volume_blocks - first);
        const std::span<uint8_t> blocks(chunk.data(), count * kRtBlockBytes);
        if (rt_device_read(source, first, count, blocks, error) != 0 ||
            rt_device_write(target, first, count, blocks, error) != 0)
            return -1;
    }
    return 0;
}

struct Converting {
    QlrtVolume& source;
    uint32_t copied_blocks = 0;
    Target target;
    QlrtOutFile out;
};

// Writes the new image into the temporary file.  0; or -1 after the
// message (a stop says nothing).
int write_image(Converting& work)
{
    RtBlockDevice device;
    std::shared_ptr<RtImdMedium> medium;
    RtError error;
    const std::string& out_path = work.out.path;
    if (open_target(work.target, work.out, device, medium, error) != 0) {
        qlrt_report(out_path, qlrt_error_words(error));
        return -1;
    }
    if (copy_blocks(work.source.volume.device, work.copied_blocks, device, error) != 0) {
        if (error.code == kRtErrNone)
            return -1;
        const bool read_failed = error.code == kRtErrRead;
        qlrt_report(read_failed ? work.source.volume.device.name : out_path, qlrt_error_words(error));
        return -1;
    }
    if (medium) {
        const std::vector<uint8_t> bytes = imd_serialize(medium->image);
        if (qlrt_out_write(work.out, bytes) != 0) {
            qlrt_report(out_path, qlrt_file_error_words(kRtErrDosWrite, errno));
            return -1;
        }
    }
    return 0;
}

// Reads the temporary file back as the container it was written as and
// compares its files with the source's.  0; or -1 after the message.
int verify_image(Converting& work)
{
    QlrtVolume copy;
    RtError error;
    if (rt_open_container(work.out.temporary, work.target.kind, copy.container, error) != 0) {
        qlrt_report(work.out.path, "the new image cannot be read back: " +
                                       rt_container_error_text(copy.container, error));
        return -1;
    }
    copy.volume.device = copy.container.device;
    copy.device_blocks = copy.volume.device.blocks;
    copy.blocks = copy.device_blocks;
    std::string difference;
    if (qlrt_compare_volumes(work.source, copy, difference) != 0) {
        qlrt_report(work.out.path, "the new image does not hold the same files: " + difference);
        return -1;
    }
    return 0;
}

}  // namespace

int qlrt_run_convert(const QlrtOptions& options)
{
    const std::string& out_path = options.operands.front();
    if (platform::exact_path_exists(out_path) && !options.force) {
        qlrt_report(out_path, "already exists; --force replaces it");
        return kQlrtFailed;
    }
    QlrtVolume source;
    RtListing listing;
    if (qlrt_open_reported(options, source) != 0 || qlrt_list_reported(source, listing) != 0)
        return kQlrtFailed;
    Converting work{source, 0, {}, {}};
    std::string message;
    if (plan(options, source, listing.volume_blocks, qlrt_directory_end(listing), work.target, work.copied_blocks,
             message) != 0) {
        qlrt_report(source.volume.device.name, message);
        return kQlrtFailed;
    }
    if (qlrt_out_open(out_path, work.out) != 0) {
        qlrt_report(out_path, qlrt_file_error_words(kRtErrDosWrite, errno));
        return kQlrtFailed;
    }
    if (write_image(work) != 0 || verify_image(work) != 0) {
        qlrt_out_abandon(work.out);
        return qlrt_stop_requested() ? qlrt_stop_status() : kQlrtFailed;
    }
    if (qlrt_out_commit(work.out, 0) != 0) {
        qlrt_report(out_path, qlrt_file_error_words(kRtErrDosWrite, errno));
        return kQlrtFailed;
    }
    return kQlrtDone;
}
