// Window layouts and texts of the recoder, drawn through the UI kit.
#include "qlxlat/xlat_screen.h"

#include <cstdio>
#include <string>

#include "qlxlat/xlat_keys.h"
#include "uikit/text.h"
#include "uikit/video_state.h"
#include "uikit/viewport.h"

namespace xlat {

namespace {

constexpr int kBannerAttr = 0x3F;       // white on cyan
constexpr int kBannerTextAttr = 0x3E;   // yellow on cyan
constexpr int kBlueAttr = 0x1F;         // white on blue
constexpr int kBlueYellowAttr = 0x1E;   // yellow on blue
constexpr int kBlueGreyAttr = 0x17;     // light grey on blue
constexpr int kBlueRedAttr = 0x1C;      // light red on blue
constexpr int kMessageAttr = 0x4F;      // white on red
constexpr int kMessageTitleAttr = 0x4E; // yellow on red

constexpr char kDarkShade = '\xb2';  // ▓ the empty bar
constexpr uint8_t kFullBlock = 0xDB; // █ a done bar cell
constexpr int kBarColumn = 6;        // first bar cell, window-relative
constexpr int kFileWindowWidth = 60;

void set_window(Window& w, int y, int width, int height, int fill, int title)
{
    w.x = -1;
    w.y = y;
    w.width = width;
    w.height = height;
    w.shadow = 1;
    w.frame_style = 2;
    w.fill_attr = fill;
    w.frame_attr = fill;
    w.title_attr = title;
}

// Blanks the interior of one row of the file window, so that a shorter
// line does not leave the end of a longer one behind.
void blank_row(int row)
{
    ui_text(2, row, std::string(kFileWindowWidth - 2, ' '), kBlueAttr);
}

void restore_cursor(const XlatScreen& screen)
{
    cursor_shape_set(screen.saved_shape);
    cursor_set(screen.saved_column, screen.saved_row);
}

}  // namespace

void xlat_screen_start(XlatScreen& screen)
{
    if (!screen.on)
        return;
    screen.saved_shape = cursor_shape_get();
    cursor_shape_set(kCursorHidden);
    cursor_get(screen.saved_column, screen.saved_row);
    video_init();
    set_window(screen.banner, 6, 74, 6, kBannerAttr, kBannerTextAttr);
    window_open(screen.banner, " QLXLAT ");
    ui_text(-1, 3, "QLXLAT ver. 1.5 Cyrillic coder translate.", kBannerTextAttr);
    ui_text(-1, 4, "KOI8, KOI7-2, KOI7-SISO <-> ALT (code page 866)", kBannerAttr);
}

void xlat_open_file_window(XlatScreen& screen)
{
    if (!screen.on)
        return;
    set_window(screen.file_window, 10, kFileWindowWidth, 6, kBlueAttr, kBlueAttr);
    window_open(screen.file_window, "");
}

void xlat_show_listed(XlatScreen& screen, int number, const std::string& name)
{
    if (!screen.on)
        return;
    char line[96];
    std::snprintf(line, sizeof line, "     File: %03d Name: %s     ", number, name.c_str());
    blank_row(3);
    ui_text(-1, 3, line, kBlueGreyAttr);
}

void xlat_show_conversion(XlatScreen& screen, const std::string& name, const char* mode_name,
                          uint64_t size)
{
    screen.bar_cells = 0;
    if (!screen.on)
        return;
    for (int row = 2; row <= 5; ++row)
        blank_row(row);
    // " Conversion file '<name>' from <mode> ": the name yellow, the mode
    // bright white
    const std::string head = " Conversion file \x1b\x0e'" + name + "\x1b*' from \x1b\x0f" +
                             mode_name + "\x1b* ";
    ui_text(-1, 2, head, kBlueGreyAttr);
    ui_text(kBarColumn, 3, std::string(kBarCells, kDarkShade), kBlueGreyAttr);
    char total[64];
    std::snprintf(total, sizeof total, "Total file size: \x1b\x0f%llu\x1b*.",
                  static_cast<unsigned long long>(size));
    ui_text(7, 5, total, kBlueGreyAttr);
    ui_text(35, 5, "Press ESC to stop...", kBlueRedAttr);
}

void xlat_show_progress(XlatScreen& screen, int percent)
{
    // A file that grew after it was listed goes past 100%: the bar stops
    // at its last cell.
    if (screen.bar_cells < kBarCells)
        ++screen.bar_cells;
    else if (percent > 100)
        return;
    if (!screen.on)
        return;
    view_put_char(kBarColumn - 1 + screen.bar_cells, 3, kFullBlock, kBlueYellowAttr);
    char line[48];
    std::snprintf(line, sizeof line, "     %d%% Compleet     ", percent);
    ui_text(-1, 4, line, kBlueAttr);
}

void xlat_show_ready(XlatScreen& screen)
{
    if (!screen.on)
        return;
    ui_text(-1, 4, "    100% - Ready!    ", kBlueYellowAttr);
}

void xlat_show_usage(XlatScreen& screen, const char* reason)
{
    if (!screen.on)
        return;
    set_window(screen.usage, 10, 60, 11, kBlueAttr, kBlueYellowAttr);
    window_open(screen.usage, std::string(" Usage: ") + reason + " ");
    ui_text(-1, 3, "qlxlat -{78aks} file(s) [file(s) ...]", kBlueYellowAttr);
    ui_text(-1, 5, "Translate a cyrillic codes in selected file(s):", kBlueGreyAttr);
    ui_text(-1, 6, "-7  from KOI7-2 to ALT;     -8  from KOI8 to ALT;", kBlueGreyAttr);
    ui_text(-1, 7, "-a  from KOI7-SISO to ALT;  -k  from ALT to KOI8;", kBlueGreyAttr);
    ui_text(-1, 8, "-s  from ALT to KOI7-SISO;  -o  outfile: name.~ext", kBlueGreyAttr);
    ui_text(36, 10, "Press any key...", kBlueYellowAttr);
    xlat_wait_key();
    window_close(screen.usage);
    window_close(screen.banner);
    restore_cursor(screen);
}

void recode_fatal(XlatScreen& screen, const std::string& text)
{
    if (!screen.on)
        return;
    set_window(screen.message, 14, 50, 3, kMessageAttr, kMessageTitleAttr);
    window_open(screen.message, " Message window ");
    ui_text(-1, 2, text, kMessageAttr);
    xlat_wait_key();
    window_close(screen.message);
    window_close(screen.file_window);
    window_close(screen.banner);
    restore_cursor(screen);
}

}  // namespace xlat
