/*
 * Copies an RT-11 file's blocks into a new DOS file. rt_copy_file_to_dos picks the batch's name,
 * asks before overwriting, and creates a temporary file. copy_chunks then moves the data a chunk
 * at a time through rt_copy_blocks_to_file, with Retry/Abort on a failed chunk. Only a complete
 * copy is dated, closed and renamed onto its final name. Every other way out deletes the
 * temporary.
 */
#include "quillon/rt11/rt_copy_out.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/clock.h"
#include "platform/drives.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_batch_names.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_names.h"
#include "quillon/rt11/rt_progress.h"
#include "quillon/rt11/panel_volume.h"
#include "rt11/rt_file_io.h"
#include "quillon/rt11/user_stop.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kCantCreate = " Can't create output DOS file ";
// A copy moves ten blocks at a time and looks at the keyboard between.
constexpr uint32_t kChunkBytes = kRtChunkBlocks * kRtBlockBytes;

// "C:\WORK\NAME.EXT": shown only; the file is addressed by its name in
// the current directory.
std::string destination_text(const std::string& name)
{
    const int drive = platform::current_drive();
    // Drive 2 gives "C:\" followed by that drive's current directory.
    std::string text = std::string(1, static_cast<char>('A' + drive)) + ":\\" + platform::current_directory(drive);
    // The separator is added only when the text does not already end in one.
    if (text.back() != '\\')
        text += '\\';
    return text + name;
}

// A new file beside the final one, under a name no other file has.
platform::FileHandle create_temporary(std::string& name)
{
    // Tries QLCOPY0.$$$ to QLCOPY999.$$$ in turn. `name` keeps the one opened for the later rename
    // or delete.
    for (int i = 0; i < 1000; ++i) {
        name = "QLCOPY" + std::to_string(i) + ".$$$";
        const platform::FileHandle file = platform::file_create_new(name);
        if (file != platform::kNoFile)
            return file;
    }
    return platform::kNoFile;
}

// Every chunk of the file, with Retry/Abort on a failed read or write.
// True when all were written.
bool copy_chunks(const RtLine& line, platform::FileHandle file)
{
    // A line with start 100 and end 105 gives 5 × 512 = 2560 bytes.
    uint32_t remaining = static_cast<uint32_t>(line.end - line.start) * 512u;
    uint16_t block = line.start;
    StopPoll poll;
    // The last chunk may be empty (a file of 0 blocks); it still looks at
    // the keyboard like the others.
    for (;;) {
        // A 12-block file with ten-block chunks goes as 5120 bytes, then 1024.
        const uint32_t bytes = std::min<uint32_t>(remaining, kChunkBytes);
        // Seeking to the chunk's own offset lets a retry write the same chunk again at the same
        // place.
        if (platform::file_seek(file, static_cast<int64_t>(block - line.start) * 512) != 0) {
            error_code = kErrDosWrite;
        } else if (rt_copy_blocks_to_file(file, block, bytes, poll) == 0) {
            remaining -= bytes;
            if (remaining == 0)
                return true;
            block = static_cast<uint16_t>(block + bytes / 512);
            continue;
        }
        // error_code 0 means the user stopped, so no retry is offered. A nonzero answer from
        // ui_retry ends the copy; zero repeats the same chunk.
        if (error_code == kErrNone || ui_retry(-1, -1, error_text()) != 0)
            return false;
    }
}

}  // namespace

int rt_copy_blocks_to_file(platform::FileHandle file, uint16_t block, uint32_t bytes, StopPoll& poll)
{
    // The chunk's own buffer: the operation's, not the program's.
    std::array<uint8_t, kChunkBytes> chunk{};
    // The cap keeps the fixed buffer from overflowing. With 0 bytes nothing is read or written;
    // only the stop check runs.
    const uint32_t blocks = std::min<uint32_t>(bytes, kChunkBytes) / 512;
    RtError error;
    if (blocks > 0 && rt_device_read(rt_volume.device, block, blocks, chunk, error) != 0) {
        rt_take_error(error);
        return -1;
    }
    // The check falls between the read and the write, so a stop leaves nothing of this chunk in
    // the file.
    if (rt_user_stop(poll)) {
        error_code = kErrNone;
        return -1;
    }
    if (blocks > 0 && platform::file_write(file, chunk.data(), blocks * 512) != static_cast<long>(blocks * 512)) {
        error_code = kErrDosWrite;
        return -1;
    }
    return 0;
}

void rt_set_dos_file_time(platform::FileHandle file, uint16_t date)
{
    RtDateParts parts{};
    // A date word that does not unpack leaves the stamp the file got from its writing.
    if (!rt_date_unpack(parts, date))
        return;
    const platform::DateTime now = platform::date_time_now();
    // parts.year counts from 1900.
    platform::file_set_date_time(file, platform::DateTime{1900 + parts.year, parts.month, parts.day, now.hour,
                                                          now.minute, now.second});
}

int rt_copy_file_to_dos(const RtLine& line)
{
    RtCopyBatch batch;
    return rt_copy_file_to_dos(line, batch);
}

int rt_copy_file_to_dos(const RtLine& line, RtCopyBatch& batch)
{
    if (line.free_area || line.end < line.start)
        return 0;
    // The DOS name comes from the display name, then past any name this batch already wrote.
    const std::string name = rt_batch_name_out(batch, rt_dos_name_for(line.display_name));
    rt_show_progress_target(destination_text(name.empty() ? line.display_name : name));
    if (name.empty()) {
        ui_alert(-1, 11, " Error ", kCantCreate);
        return 0;
    }
    const bool replacing = platform::file_exists(name);
    if (replacing && ui_ask(11, -1, " Copy/Move ", " File already exist; Overwrite? ") != 0)
        return 0;

    std::string temporary;
    const platform::FileHandle file = create_temporary(temporary);
    if (file == platform::kNoFile) {
        ui_alert(-1, 11, " Error ", kCantCreate);
        return 0;
    }
    const bool complete = copy_chunks(line, file);
    if (complete) {
        rt_set_dos_file_time(file, line.date);
        // Syncing before the rename puts the new data on disk before it takes the old file's name.
        if (replacing)
            platform::file_sync(file);
    }
    platform::file_close(file);
    if (complete && platform::file_rename(temporary, name) == 0) {
        // Recording the name makes a later file of the batch with the same name take a variant
        // instead.
        batch.written.insert(name);
        return 1;
    }
    // The temporary goes on every failure, including a failed rename.
    platform::file_delete(temporary);
    // A failed chunk copy has already had its Retry box or was a stop, so only a failed rename is
    // reported here.
    if (complete)
        ui_alert(-1, 11, " Error ", kCantCreate);
    return 0;
}
