#include "quillon/rt11/rt_file_commands.h"

#include <string>

#include "quillon/rt11/rt_batch_names.h"
#include "quillon/rt11/rt_copy_out.h"
#include "quillon/rt11/rt_delete.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "uikit/clock.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kCopyTitle = " Copy/Move ";
constexpr const char* kDeleteTitle = " Delete ";

const RtLine* line_at(int index)
{
    if (index < 0 || index >= rt_panel.line_count || static_cast<std::size_t>(index) >= rt_panel.lines.size())
        return nullptr;
    return &rt_panel.lines[static_cast<std::size_t>(index)];
}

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
    if (target != -1) {
        const RtLine* line = line_at(target);
        if (line == nullptr || line->free_area)
            return 0;
        RtCopyBatch batch;
        copy_one(*line, move, batch);
        return 1;
    }

    const std::string question = std::string(move ? "Move" : "Copy") + ": " +
                                 std::to_string(rt_selection.selected_count) + " file(s) selected";
    if (ui_ask(-1, -1, kCopyTitle, question) != 0)
        return 0;
    RtCopyBatch batch;
    for (int i = 0; i < count; ++i) {
        clock_update();
        const RtLine* line = line_at(i);
        if (line == nullptr || !rt_is_selected(i) || line->free_area)
            continue;
        if (copy_one(*line, move, batch) != 1)
            break;
    }
    return 1;
}

int rt_delete_files(int current, int count)
{
    const int target = rt_selection_target(current, count);
    if (target != -1) {
        const RtLine* line = line_at(target);
        if (line == nullptr || line->free_area)
            return 0;
        if (ui_ask(-1, -1, kDeleteTitle, "Delete file '" + line->display_name + "'") != 0)
            return 0;
        delete_one(*line);
        return 1;
    }

    if (ui_ask(-1, -1, kDeleteTitle, "   " + std::to_string(rt_selection.selected_count) + " file(s) selected   ") != 0)
        return 0;
    for (int i = 0; i < count; ++i) {
        const RtLine* line = line_at(i);
        if (line != nullptr && rt_is_selected(i) && !line->free_area)
            delete_one(*line);
    }
    return 1;
}
