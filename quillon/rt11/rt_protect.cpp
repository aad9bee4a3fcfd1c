/*
 * Runs the protect and unprotect commands. Lines are picked as the other file commands pick them,
 * a read-only disk is refused and a selection is confirmed. Each line then goes through
 * rt_change_each to change_one, and rt_change_each's answer is the command's.
 */
#include "quillon/rt11/rt_protect.h"

#include <string>
#include <vector>

#include "quillon/rt11/panel_volume.h"
#include "quillon/rt11/rt_change_guard.h"
#include "quillon/rt11/rt_picked_lines.h"
#include "quillon/rt11/rt_selection.h"
#include "rt11/rt_protect.h"
#include "uikit/dialogs.h"

namespace {

void change_one(const char* title, const std::string& verb, const RtLine& line, bool protect)
{
    // A status box stays open while the engine sets or clears the flag. On failure the engine's
    // error goes to rt_take_error before the alert, and the box is closed in either case so the
    // batch goes on.
    Window status;
    ui_status(-1, 8, title, verb + " file '" + line.display_name + "'", status);
    RtError error;
    if (rt_set_protection(rt_volume, rt_line_file(line), protect, error) != 0) {
        rt_take_error(error);
        ui_alert(-1, 11, title, "Unable to " + std::string(protect ? "protect" : "unprotect") + " file '" +
                                    line.display_name + "'");
    }
    window_close(status);
}

}  // namespace

int rt_protect_files(int current, int count, int protect)
{
    const char* title = protect ? " Protect " : " Unprotect ";
    const std::string verb = protect ? "Protect" : "Unprotect";
    const int target = rt_selection_target(current, count);
    const std::vector<RtLine> picked = rt_picked_lines(target, count);
    if (picked.empty() || rt_refuse_read_only(title))
        return 0;
    // Only a selection is confirmed; a file under the cursor is changed without a question.
    if (target == -1 &&
        ui_ask(-1, -1, title, verb + ": " + std::to_string(rt_selection.selected_count) + " file(s) selected") != 0)
        return 0;

    return rt_change_each(title, picked,
                          [&](const RtLine& line) { change_one(title, verb, line, protect != 0); });
}
