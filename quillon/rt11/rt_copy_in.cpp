#include "quillon/rt11/rt_copy_in.h"

#include <algorithm>

#include "platform/cp866.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_allocate.h"
#include "quillon/rt11/rt_batch_names.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/rt_insert.h"
#include "quillon/rt11/rt_lines.h"
#include "rt11/rt_names.h"
#include "quillon/rt11/rt_progress.h"
#include "quillon/rt11/rt_reload.h"
#include "quillon/rt11/transfer_buffer.h"
#include "quillon/rt11/user_stop.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kTitle = " Copy/Move ";

// Reads until the buffer is full or the file ends.  Bytes read; a read
// error ends the data like the end of the file does.
std::size_t read_chunk(platform::FileHandle file)
{
    std::size_t filled = 0;
    while (filled < transfer_buffer.size()) {
        const long got = platform::file_read(file, transfer_buffer.data() + filled, transfer_buffer.size() - filled);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

std::string work_disk_name()
{
    if (work_disk.kind == kDiskImage)
        return work_disk.image_name;
    return work_disk.kind == kDiskDriveB ? "B:" : "A:";
}

// A DOS name (UTF-8) as a box shows it: through the code page, control
// bytes (which the box would take for colour escapes) as "?", and cut so
// that the box stays on the screen.
std::string shown_name(const std::string& dos_name)
{
    constexpr std::size_t kShownNameChars = 40;
    std::string shown = platform::utf8_to_cp866(dos_name);
    for (char& c : shown)
        if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F)
            c = '?';
    if (shown.size() > kShownNameChars)
        shown = shown.substr(0, kShownNameChars - 3) + "...";
    return shown;
}

// The RT-11 name the file goes in as; empty, after a message, when none
// can be made of the DOS name.
std::string target_name(const std::string& dos_name, const RtCopyBatch& batch)
{
    const std::string name = rt_batch_name_in(batch, rt_name_from_dos(dos_name));
    if (name.empty())
        ui_alert(-1, 11, kTitle, " No RT-11 name can be made of '" + shown_name(dos_name) + "' ");
    return name;
}

}  // namespace

int rt_write_file_data(const RtAllocation& allocation, platform::FileHandle file)
{
    uint32_t block = allocation.start;
    StopPoll poll;
    while (block < allocation.end) {
        const std::size_t bytes = read_chunk(file);
        if (bytes == 0)
            break;
        if (rt_user_stop(poll)) {
            error_code = kErrNone;
            return 0;
        }
        const uint32_t blocks = std::min<uint32_t>(static_cast<uint32_t>((bytes + 511) / 512), allocation.end - block);
        // The file's last block is partly used: its rest goes out as zeros,
        // not as what an earlier chunk left in the buffer.
        const std::size_t used = static_cast<std::size_t>(blocks) * 512;
        if (bytes < used)
            std::fill(transfer_buffer.begin() + static_cast<std::ptrdiff_t>(bytes),
                      transfer_buffer.begin() + static_cast<std::ptrdiff_t>(used), uint8_t{0});
        if (disk_write_blocks(static_cast<uint16_t>(block), static_cast<int>(blocks), transfer_buffer) != 0) {
            error_code = kErrRtWrite;
            ui_alert(-1, 11, kTitle, error_text());
            return 0;
        }
        block += blocks;
    }
    if (block == allocation.end)
        return 1;
    ui_alert(-1, 11, kTitle, " Fatal internal I/O error ");
    return 0;
}

int rt_copy_from_dos(const std::string& dos_name)
{
    RtCopyBatch batch;
    return rt_copy_from_dos(dos_name, batch);
}

int rt_copy_from_dos(const std::string& dos_name, RtCopyBatch& batch)
{
    const std::string rt_name = target_name(dos_name, batch);
    if (rt_name.empty())
        return kRtNameRefused;
    rt_show_progress_target(work_disk_name() + "\\" + rt_name);

    const platform::FileHandle file = platform::file_open(dos_name, platform::OpenMode::read);
    if (file == platform::kNoFile) {
        ui_alert(-1, 11, " Error ", "Can't open file");
        return 0;
    }
    const int64_t length = platform::file_length(file);
    // The file's own calendar date: a year before the DOS ones (1972 to
    // 1979) stays.  One the date word cannot hold gives no date.
    platform::DateTime written{};
    const uint16_t date =
        platform::file_get_date_time(file, written) == 0 ? rt_date_pack(written.year, written.month, written.day) : 0;

    int result = 0;
    RtAllocation allocation;
    if (length >= 0 && rt_allocate(rt_name, static_cast<uint64_t>(length), allocation)) {
        result = rt_entry_fits(allocation) && rt_write_file_data(allocation, file) &&
                 rt_insert_entry(allocation, date);
    } else if (length < 0) {
        ui_alert(-1, 11, " Error ", "Can't open file");
    }
    platform::file_close(file);

    // Every file of a batch must see the free areas the previous one left.
    rt_reload_panel();
    if (result == kRtCopied)
        batch.written.insert(rt_name);
    return result;
}
