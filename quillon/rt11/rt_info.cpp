/*
 * Shows the RT-INFO window. It first gets the container rows an image adds and moves the floppy
 * layout's lower rows down by that count. It then opens a framed window taller by the same count
 * and fills in the disk, total, selection, read-only and mount lines, the separators and the OK
 * button. After one key it closes the window. The row layout and the window height both come from
 * one rt_info_container_lines result, so they stay in step. The list area becomes the viewport
 * again at the end.
 */
#include "quillon/rt11/rt_info.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "quillon/disk/work_disk.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_draw.h"
#include "quillon/rt11/rt_selection.h"
#include "uikit/dialogs.h"

namespace {

constexpr int kInfoLeft = 2;
constexpr int kInfoWidth = 37;
constexpr int kInfoHeight = 12;
// The interior between the frame's two columns.
constexpr std::size_t kInfoInterior = kInfoWidth - 2;

constexpr const char* kTitle = " RT-INFO ";
constexpr const char* kImageLine = "RT-11 virtual disk name: ";
constexpr const char* kFloppyLine = " RT-11 floppy disk in \x1b\x0e%c:\x1b* ";
constexpr const char* kGeometryLine = "\x1b\x0e%d\x1b* Tracks \x1b\x0e%d\x1b* Head(s) \x1b\x0e%d\x1b* Sectors";
constexpr const char* kTotalLine = "Total size \x1b\x0e%u\x1b* Blocks";
constexpr const char* kNoSelectionLine = "No files selected";
constexpr const char* kSelectionLine = "Selected \x1b\x0e%u\x1b* file(s) [\x1b\x0e%u\x1b* KB]";
constexpr const char* kReadOnlyLine = "The volume is \x1b\x0eread-only\x1b*";
constexpr const char* kNoMountLine = "No logical disk mounted";
constexpr const char* kMountLine = " Mount logical disk \x1b\x0e%s\x1b* ";
constexpr const char* kPartitionLine = "Partition \x1b\x0e%u\x1b*";
// ╟───────────────────────────────────╢, joining the double frame.
constexpr const char* kSeparator =
    "\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6";

constexpr int kCentre = -1;

// The rows of a floppy's window; an image's has its container's rows
// (rt_info_container_lines) after the name, and every row below moves
// down by as many.
struct InfoRows {
    int kind = 2;
    int disk = 3;
    int total = 4;
    int selection = 6;
    int read_only = 7;
    int mount = 9;
    int button = 11;
    // The three separator rows move with the lines below them, the first one included.
    int separators[3] = {5, 8, 10};
};
constexpr InfoRows kFloppyRows{};

// The kind and disk rows stay put; every row from total down moves by extra. Example: a
// partitioned image gives extra 2, so total goes to 6, the button to 13 and the separators to 7,
// 10 and 12, and the window height becomes 14.
InfoRows info_rows(int extra)
{
    InfoRows rows = kFloppyRows;
    for (int* row : {&rows.total, &rows.selection, &rows.read_only, &rows.mount, &rows.button})
        *row += extra;
    for (int& row : rows.separators)
        row += extra;
    return rows;
}

// snprintf into 96 bytes cuts a longer result short rather than overrunning the buffer.
std::string format(const char* pattern, auto... values)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

void write_disk_lines(const InfoRows& rows, const std::vector<std::string>& container, int attr)
{
    if (work_disk.kind == kDiskImage) {
        ui_text(kCentre, rows.kind, kImageLine, attr);
        ui_text(kCentre, rows.disk, rt_info_image_name(work_disk.image_name),
                make_attr(colour_scheme.yellow, colour_scheme.dialog_bg));
        // Container rows go directly under the name, from row disk + 1, which is where info_rows
        // left room.
        for (std::size_t i = 0; i < container.size(); ++i)
            ui_text(kCentre, rows.disk + 1 + static_cast<int>(i), container[i], attr);
    } else {
        // Any floppy kind other than drive B shows as A.
        const char letter = work_disk.kind == kDiskDriveB ? 'B' : 'A';
        ui_text(kCentre, rows.kind, format(kFloppyLine, letter), attr);
        ui_text(kCentre, rows.disk, format(kGeometryLine, work_disk.tracks, work_disk.heads, work_disk.sectors),
                attr);
    }
    // The whole work disk, also while a logical disk is mounted.
    ui_text(kCentre, rows.total, format(kTotalLine, static_cast<unsigned>(work_disk.disk_blocks)), attr);
}

void write_selection_line(const InfoRows& rows, int count, int attr)
{
    const RtSelectionSize size = rt_selection_size(count);
    if (size.files == 0) {
        ui_text(kCentre, rows.selection, kNoSelectionLine, attr);
        return;
    }
    // Halving the block count gives the size in KB, rounded down: 5 blocks show as 2 KB.
    ui_text(kCentre, rows.selection,
            format(kSelectionLine, static_cast<unsigned>(size.files), static_cast<unsigned>(size.blocks / 2)),
            attr);
}

void write_mount_line(const InfoRows& rows, int attr)
{
    const std::string name = rt_logical_disk_name();
    // An empty name means no logical disk is mounted.
    if (name.empty())
        ui_text(kCentre, rows.mount, kNoMountLine, attr);
    else
        ui_text(kCentre, rows.mount, format(kMountLine, name.c_str()), attr);
}

}  // namespace

std::string rt_info_image_name(const std::string& name)
{
    std::string shown = name;
    for (char& c : shown) {
        const auto b = static_cast<uint8_t>(c);
        // Bytes below 0x20, and 0x7F, become '_'; bytes from 0x80 up are kept as they are.
        if (b < 0x20 || b == 0x7F)
            c = '_';
    }
    // A name longer than the 35-column interior keeps its last 32 characters behind "...", which
    // makes 35 in all; a 50-character name loses its first 18.
    if (shown.size() > kInfoInterior)
        shown = "..." + shown.substr(shown.size() - (kInfoInterior - 3));
    return shown;
}

std::vector<std::string> rt_info_container_lines()
{
    // A flat image is what an image has always been: its window stays as
    // it was.
    if (work_disk.kind != kDiskImage || disk_image_is_flat())
        return {};
    std::vector<std::string> lines{rt_container_name(work_disk.image_container)};
    // Only a partitioned container adds the second row, with the partition number.
    if (work_disk.image_container.kind == RtContainerKind::partitioned)
        lines.push_back(format(kPartitionLine, static_cast<unsigned>(work_disk.image_partition)));
    return lines;
}

void rt_show_info(int count)
{
    const std::vector<std::string> container = rt_info_container_lines();
    const InfoRows rows = info_rows(static_cast<int>(container.size()));
    const int attr = make_attr(colour_scheme.dialog_fg, colour_scheme.dialog_bg);
    Window window;
    window.x = kInfoLeft;
    window.y = -1;
    window.width = kInfoWidth;
    // The height grows by exactly as many rows as info_rows moved the lower rows down.
    window.height = kInfoHeight + static_cast<int>(container.size());
    window.shadow = 1;
    window.frame_style = 2;
    window.fill_attr = attr;
    window.frame_attr = attr;
    window.title_attr = make_attr(colour_scheme.black, colour_scheme.cyan);
    // If the window cannot open, nothing is drawn and no key is awaited, but the list area is
    // still made the viewport again.
    if (window_open(window, kTitle) == 0) {
        write_disk_lines(rows, container, attr);
        write_selection_line(rows, count, attr);
        if (disk_is_read_only())
            ui_text(kCentre, rows.read_only, kReadOnlyLine, attr);
        write_mount_line(rows, attr);
        for (const int row : rows.separators)
            ui_text(1, row, kSeparator, attr);
        ui_text(kCentre, rows.button, kOkButton, make_attr(colour_scheme.black, colour_scheme.cyan));
        if (ui_getkey() == 0)
            read_key();
        window_close(window);
    }
    rt_activate_list_area();
}
