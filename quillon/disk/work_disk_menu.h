// Choosing the work disk - drive A:, drive B: or an RT-11 disk-image file
// - in the small "Drive" menu, and loading the RT panel from it: the one
// road by which the RT panel is (re)loaded.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/disk/work_disk.h"

// The menu's items.
inline constexpr int kWorkDiskItemCount = 4;
extern const char* const kWorkDiskItems[kWorkDiskItemCount];

// The prompt written on row 25 while the menu is up.
inline constexpr char kWorkDiskPrompt[] = "Select RT-11 work disk or image-disk file:";
inline constexpr char kCantOpenImage[] = " Can't open RT-11 disk-image file ";

// The "Drive" window (column 14, centred rows, 12 x 6) with its four
// items.  Up, Down (both wrapping), Home and End move; Enter chooses; ESC
// leaves with the work disk that was in use when the menu opened; any
// other key buzzes.  A floppy chosen gets its drive's geometry and layout;
// an image file is asked for by name and opened (work_disk_choose_image),
// with Retry/Abort when it cannot be; ESC in the partition menu goes back
// to the Drive menu with the name in use before.  "-SetOpt-" runs the options window with drive A: as the
// work disk and goes on.  Its choice is left in work_disk.
void work_disk_menu();

// How choosing an image file as the work disk ended.
enum class ImageChoice { opened, failed, cancelled };

// The image file `name` becomes the work disk as "--File--" makes it once
// that name is typed: the file opened as its container (or the one the
// user chose in the options), a partitioned disk's partition asked for in
// the partition menu (the one used last offered first), image_name :=
// name, kind 2, a mounted logical disk given up.  `failed`: the file does
// not open, and `problem` is the box text (kCantOpenImage, or the file's
// fault with its offset); `cancelled`: ESC in the partition menu.  Either
// way the work disk and its name stay as they were.  The caller loads the
// RT panel.
ImageChoice work_disk_choose_image(const std::string& name, std::string& problem);

// The same for a file already opened (disk_open_container).
ImageChoice work_disk_take_image(const std::string& name, OpenedImage opened);

// Loads the RT panel from the work disk, after the menu when `ask` is
// nonzero: a diskette reset, then the directory load, repeated (without
// another reset) for as long as the user answers the error box with
// Retry.  `result` receives the load's result: the number of lines, or -1
// after Abort, which also blanks the panel's summary line; on success the
// summary line is written.
void choose_work_disk(int16_t& result, int ask);
