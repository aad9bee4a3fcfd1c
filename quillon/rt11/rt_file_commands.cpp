/*
 * Runs the RT panel's copy, move and delete commands. Each picks its lines from the selection or
 * the cursor line and asks the user to confirm. Copies then work on lines read again from the
 * directory, one file at a time inside a status box. A move holds one change scope for the whole
 * batch, set up before any file is read or written. Deletion hands the picked lines and delete_one
 * to rt_change_each.
 */
#include "quillon/rt11/rt_file_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "quillon/rt11/rt_batch_names.h"
#include "quillon/rt11/rt_change_guard.h"
#include "quillon/rt11/rt_copy_out.h"
#include "quillon/rt11/rt_delete.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_picked_lines.h"
#include "quillon/rt11/rt_selection.h"
#include "uikit/clock.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kCopyTitle = " Copy/Move ";
constexpr const char* kDeleteTitle = " Delete ";

// Copies one file of the batch inside its status box and deletes it
// after a move.  The copy's result.
int copy_one(const RtLine& line, int move, RtCopyBatch& batch)
{
    Window status;
    ui_status(-1, 8, kCopyTitle,
              "              " + std::string(move ? "Moving" : "Copying") + " file '" + line.display_name +
                  "'              ",
              status);
    const int copied = rt_copy_file_to_dos(line, batch);
    // The source is deleted only when the copy returned 1. A failed deletion is only reported; the
    // copy's result still decides whether the batch goes on.
    if (copied == 1 && move && rt_delete_entry(line) != 0)
        ui_alert(-1, 11, " Move ", "Unable to delete file '" + line.display_name + "'");
    window_close(status);
    return copied;
}

void delete_one(const RtLine& line)
{
    const std::string text = "Delete file '" + line.display_name + "'";
    Window status;
    ui_status(-1, 8, kDeleteTitle, text, status);
    if (rt_delete_entry(line) != 0)
        ui_alert(-1, 11, kDeleteTitle, "Unable to delete file '" + line.display_name + "'");
    window_close(status);
}

}  // namespace

int rt_copy_files_to_dos(int current, int count, int move)
{
    const int target = rt_selection_target(current, count);
    const std::vector<RtLine> picked = rt_picked_lines(target, count);
    if (picked.empty())
        return 0;
    if (move && rt_refuse_read_only(" Move "))
        return 0;
    // Target -1 means the selection is used, so only a batch is confirmed; a single cursor line is
    // copied without a question.
    if (target == -1) {
        const std::string question = std::string(move ? "Move" : "Copy") + ": " +
                                     std::to_string(rt_selection.selected_count) + " file(s) selected";
        if (ui_ask(-1, -1, kCopyTitle, question) != 0)
            return 0;
    }

    // A copy only reads, but from the blocks the directory gives now; a
    // move also deletes, so it may write.
    const char* title = move ? " Move " : kCopyTitle;
    std::optional<RtChangeScope> change;
    // The scope is built only for a move. A nonzero result ends the command with 1 before any file
    // is touched.
    if (move && change.emplace(title).result != 0)
        return 1;
    std::vector<RtLine> fresh;
    // Copies read from the fresh lines, since the picked ones may describe blocks the directory no
    // longer gives. A failure here still returns 1.
    if (rt_refresh_picked(title, picked, fresh) != 0)
        return 1;
    RtCopyBatch batch;
    for (const RtLine& line : fresh) {
        clock_update();
        // Any result other than 1 stops the batch, so a move deletes nothing after the first file
        // not copied.
        if (copy_one(line, move, batch) != 1)
            break;
    }
    // 1 also after a stopped batch, so the panels are read again.
    return 1;
}

int rt_delete_files(int current, int count)
{
    const int target = rt_selection_target(current, count);
    const std::vector<RtLine> picked = rt_picked_lines(target, count);
    if (picked.empty() || rt_refuse_read_only(kDeleteTitle))
        return 0;
    // A single line names its file; a selection shows only the count of selected files.
    const std::string question = target != -1 ? "Delete file '" + picked.front().display_name + "'"
                                              : "   " + std::to_string(rt_selection.selected_count) +
                                                    " file(s) selected   ";
    if (ui_ask(-1, -1, kDeleteTitle, question) != 0)
        return 0;

    return rt_change_each(kDeleteTitle, picked, delete_one);
}
