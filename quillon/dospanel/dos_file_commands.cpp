#include "quillon/dospanel/dos_file_commands.h"

#include <string>

#include "platform/drives.h"
#include "platform/files.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_selection.h"
#include "quillon/rt11/rt_batch_names.h"
#include "quillon/rt11/rt_change_guard.h"
#include "quillon/rt11/rt_copy_in.h"
#include "uikit/clock.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kCopyTitle = " Copy/Move ";
constexpr const char* kDeleteTitle = " Delete ";
constexpr std::size_t kDirectoryNameChars = 20;

// The F7 name, kept between uses.
std::string directory_name;

const DosEntry* entry_at(int index, int count)
{
    if (index < 0 || index >= count || static_cast<std::size_t>(index) >= dos_panel.entries.size())
        return nullptr;
    return &dos_panel.entries[static_cast<std::size_t>(index)];
}

bool is_directory(const DosEntry& entry)
{
    return (entry.attributes & platform::kAttrDirectory) != 0;
}

// Deletes a file; true when it is gone, whatever the call said.
bool delete_file(const DosEntry& entry)
{
    platform::file_delete(entry.real_name);
    return !platform::file_exists(entry.real_name);
}

// Copies one file of the batch inside its status box; after a move,
// deletes it once the copy is in.  The copy's result (rt_copy_in.h).
int copy_one(const DosEntry& entry, int move, RtCopyBatch& batch)
{
    Window status;
    ui_status(-1, 8, kCopyTitle,
              "              " + std::string(move ? "Moving" : "Copying") + " file '" + entry.name +
                  "'              ",
              status);
    const int copied = rt_copy_from_dos(entry.real_name, batch);
    if (copied == kRtCopied && move && !delete_file(entry))
        ui_alert(-1, 11, " Move ", "Unable to delete file '" + entry.name + "'");
    window_close(status);
    return copied;
}

}  // namespace

int dos_make_directory()
{
    if (ui_input(48, -1, "Enter directory name", static_cast<int>(kDirectoryNameChars), directory_name) == 0)
        return 0;
    if (platform::make_directory(directory_name) != 0) {
        ui_alert(-1, -1, " Error ", "Unable to create directory '" + directory_name + "'");
        return 0;
    }
    return 1;
}

int dos_delete(int cursor, int count)
{
    const int target = dos_selection_target(cursor, count);
    if (target != -1) {
        const DosEntry* entry = entry_at(target, count);
        if (entry == nullptr)
            return 0;
        const std::string kind = is_directory(*entry) ? "directory" : "file";
        const std::string text = "Deleting " + kind + " '" + entry->name + "'";
        if (ui_ask(-1, -1, kDeleteTitle, text) != 0)
            return 0;
        Window status;
        ui_status(-1, 8, kDeleteTitle, text, status);
        const bool gone = is_directory(*entry) ? platform::remove_directory(entry->real_name) == 0 : delete_file(*entry);
        if (!gone)
            ui_alert(-1, 11, kDeleteTitle, "Unable to delete " + kind + ": '" + entry->name + "'");
        window_close(status);
        return 1;
    }

    if (ui_ask(-1, -1, kDeleteTitle, "   " + std::to_string(dos_panel.selected_count) + " file(s) selected   ") != 0)
        return 0;
    for (int i = 0; i < count; ++i) {
        const DosEntry* entry = entry_at(i, count);
        // Only files are ever selected; a directory here would be a stale flag.
        if (entry == nullptr || !dos_is_selected(i) || is_directory(*entry))
            continue;
        Window status;
        ui_status(-1, 8, kDeleteTitle, "Delete file '" + entry->name + "'", status);
        if (!delete_file(*entry))
            ui_alert(-1, 11, kDeleteTitle, "Unable to delete file '" + entry->name + "'");
        window_close(status);
    }
    return 1;
}

int dos_copy_to_rt(int cursor, int count, int move)
{
    const int target = dos_selection_target(cursor, count);
    if (target != -1) {
        const DosEntry* entry = entry_at(target, count);
        if (entry == nullptr || is_directory(*entry) || rt_refuse_read_only(kCopyTitle))
            return 0;
        RtChangeScope change(kCopyTitle);
        RtCopyBatch batch;
        batch.reload_each = false;  // the key loop reloads the panel after the command
        if (change.result == 0 && rt_reload_for_change(kCopyTitle) == 0)
            copy_one(*entry, move, batch);
        return 1;
    }

    if (rt_refuse_read_only(kCopyTitle))
        return 0;
    const std::string question = std::string(move ? "Move" : "Copy") + ": " +
                                 std::to_string(dos_panel.selected_count) + " file(s) selected";
    if (ui_ask(-1, -1, kCopyTitle, question) != 0)
        return 0;
    // The volume is read afresh: the panel's picture may be older than
    // what is on the disk now.
    RtChangeScope change(kCopyTitle);
    if (change.result != 0 || rt_reload_for_change(kCopyTitle) != 0)
        return 1;
    RtCopyBatch batch;
    batch.reload_each = false;  // the key loop reloads the panel after the command
    for (int i = 0; i < count; ++i) {
        clock_update();
        const DosEntry* entry = entry_at(i, count);
        if (entry == nullptr || !dos_is_selected(i) || is_directory(*entry))
            continue;
        // A name that gives no RT-11 name skips its file only.
        if (copy_one(*entry, move, batch) == kRtNotCopied)
            break;
    }
    return 1;
}
