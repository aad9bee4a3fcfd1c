/*
 * Links the selection keys to the selection table. The two keys for all lines change nothing
 * unless the question is answered Yes (ui_ask returning 0).
 */
#include "quillon/rt11/rt_selection_keys.h"

#include "quillon/rt11/rt_selection.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kSelectTitle = " Select ";
constexpr const char* kSelectText = "    Select all files?    ";
constexpr const char* kUnselectTitle = " Unselect ";
constexpr const char* kUnselectText = "   Unselect all files?   ";

}  // namespace

int rt_toggle_selection(int line, int count)
{
    // line >= count keeps the toggle to listed lines; rt_is_selectable rejects free areas and
    // indexes outside the table or the list.
    if (line >= count || !rt_is_selectable(line))
        return 0;
    if (rt_is_selected(line))
        rt_unselect(line);
    else
        rt_select(line);
    return 1;
}

int rt_ask_select_all(int count)
{
    if (ui_ask(-1, -1, kSelectTitle, kSelectText) != 0)
        return 0;
    rt_select_all(count);
    return 1;
}

int rt_ask_clear_selection()
{
    if (ui_ask(-1, -1, kUnselectTitle, kUnselectText) != 0)
        return 0;
    rt_clear_selection();
    return 1;
}
