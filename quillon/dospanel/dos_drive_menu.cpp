/*
 * Lets the user pick the DOS panel's current drive from a window that lists each drive letter
 * selection accepts. On Enter, dos_choose_drive selects the drive and reloads the listing through
 * dos_reload. The returned choice says whether a reload happened and gives its count. Both returns
 * after the window opens restore the list area's viewport.
 */
#include "quillon/dospanel/dos_drive_menu.h"

#include "platform/drives.h"
#include "platform/keyboard.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel_draw.h"
#include "uikit/cells.h"
#include "uikit/colour_scheme.h"
#include "uikit/dialogs.h"
#include "uikit/key_wait.h"
#include "uikit/text.h"
#include "uikit/viewport.h"

namespace {

constexpr int kKeyEnter = '\r';
constexpr int kKeyEsc = 0x1B;

// Items start at window row 2, one per letter; the highlighted index is drawn black on cyan.
void draw_items(const std::string& letters, int highlight)
{
    const int plain = make_attr(colour_scheme.dialog_fg, colour_scheme.dialog_bg);
    const int lit = make_attr(colour_scheme.black, colour_scheme.cyan);
    for (int k = 0; k < static_cast<int>(letters.size()); ++k)
        ui_text(3, k + 2, std::string("---") + letters[static_cast<std::size_t>(k)] + ":---",
                k == highlight ? lit : plain);
}

// The key bar row gives way to the menu's prompt.
void show_prompt()
{
    // Zero-based row 24 is blanked across 80 columns before the prompt goes at column 19.
    put_text_raw(0, 24, std::string(80, ' '), make_attr(colour_scheme.black, colour_scheme.black));
    put_text_raw(19, 24, "Select DOS work drive:", make_attr(colour_scheme.yellow, colour_scheme.black));
}

void back_to_list(Window& window)
{
    window_close(window);
    set_viewport(kDosListLeft, kDosListTop, kDosListRight, kDosListBottom);
}

}  // namespace

std::string dos_drive_letters()
{
    const int start = platform::current_drive();
    std::string letters;
    // A drive counts as present when selecting it really makes it current. The starting drive is
    // selected again afterwards, so probing leaves the current drive as it was.
    for (int drive = 0; drive < 26; ++drive) {
        platform::select_drive(drive);
        if (platform::current_drive() == drive)
            letters.push_back(static_cast<char>('A' + drive));
    }
    platform::select_drive(start);
    return letters;
}

DosDriveChoice dos_choose_drive()
{
    const int start = platform::current_drive();
    const std::string letters = dos_drive_letters();
    DosDriveChoice choice;
    if (letters.empty())
        return choice;

    Window window;
    window.x = 54;
    window.y = -1;
    window.width = 12;
    // The height has two extra rows for the frame: drives A, C and D give 5 rows.
    window.height = static_cast<int>(letters.size()) + 2;
    window.shadow = 1;
    window.frame_style = 1;
    window.fill_attr = make_attr(colour_scheme.dialog_fg, colour_scheme.dialog_bg);
    window.frame_attr = window.fill_attr;
    window.title_attr = make_attr(colour_scheme.black, colour_scheme.white);
    if (window_open(window, "Drive") != 0)
        return choice;

    const int last = static_cast<int>(letters.size()) - 1;
    // The highlight starts on the current drive's letter, or on the first item when that letter is
    // absent.
    int item = 0;
    for (int k = 0; k <= last; ++k)
        if (letters[static_cast<std::size_t>(k)] == 'A' + start)
            item = k;
    show_prompt();
    for (;;) {
        window_activate(window);
        draw_items(letters, item);
        const int key = ui_getkey();
        if (key == 0) {
            const uint8_t scan = read_key();
            if (scan == platform::kScanUp)
                item = item == 0 ? last : item - 1;
            else if (scan == platform::kScanDown)
                item = item == last ? 0 : item + 1;
            else if (scan == platform::kScanHome)
                item = 0;
            else if (scan == platform::kScanEnd)
                item = last;
            else
                ui_beep();
        } else if (key == kKeyEnter) {
            platform::select_drive(letters[static_cast<std::size_t>(item)] - 'A');
            int count = -1;
            dos_reload(count);
            choice.read = true;
            choice.count = count;
            // A count of -1 means the read was aborted. The choice still records the read, the new
            // drive stays current and the menu waits for another pick.
            if (count != -1) {
                back_to_list(window);
                return choice;
            }
        } else if (key == kKeyEsc) {
            // When an earlier aborted Enter left another drive current, the starting drive is
            // listed again. Otherwise nothing is reloaded and read stays false.
            if (platform::current_drive() != start) {
                platform::select_drive(start);
                int count = -1;
                dos_reload(count);
                choice.read = true;
                choice.count = count;
            }
            back_to_list(window);
            return choice;
        } else {
            ui_beep();
        }
    }
}
