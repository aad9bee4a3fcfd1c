/*
 * Renames the cursor file: the name the panel shows is offered for editing, and the new name goes
 * to the engine through rt_change_each, whose answer is the command's.
 */
#include "quillon/rt11/rt_rename.h"

#include <string>
#include <vector>

#include "quillon/rt11/panel_volume.h"
#include "quillon/rt11/rt_change_guard.h"
#include "quillon/rt11/rt_picked_lines.h"
#include "rt11/rt_rename.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kTitle = " Rename ";
constexpr const char* kInputTitle = "Rename to";
// "NAME.EXT": six characters, the dot, three.
constexpr int kNameLength = 10;

}  // namespace

int rt_rename_cursor_file(int current, int count)
{
    const std::vector<RtLine> picked = rt_picked_lines(current, count);
    // current >= count means the cursor stands past the listed lines; a free area under it leaves
    // picked empty.
    if (current >= count || picked.empty() || rt_refuse_read_only(kTitle))
        return 0;
    std::string name = picked.front().display_name;
    if (ui_input(-1, -1, kInputTitle, kNameLength, name) == 0 || name == picked.front().display_name)
        return 0;

    return rt_change_each(kTitle, picked, [&name](const RtLine& line) {
        RtError error;
        // An engine refusal, such as a name already taken, is shown in the engine's own words
        // through rt_alert_error.
        if (rt_rename_file(rt_volume, rt_line_file(line), name, error) != 0)
            rt_alert_error(kTitle, error);
    });
}
