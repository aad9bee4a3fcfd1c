#include "quillon/rt11/rt_copy_in.h"

#include <span>
#include <vector>

#include "platform/cp866.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/panel_volume.h"
#include "quillon/rt11/rt_batch_names.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_progress.h"
#include "quillon/rt11/rt_reload.h"
#include "quillon/rt11/rt_sort.h"
#include "quillon/rt11/user_stop.h"
#include "rt11/rt_date.h"
#include "rt11/rt_file_io.h"
#include "rt11/rt_names.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kTitle = " Copy/Move ";

std::string work_disk_name()
{
    if (work_disk.kind == kDiskImage)
        return work_disk.image_name;
    return work_disk.kind == kDiskDriveB ? "B:" : "A:";
}

// A DOS name (UTF-8) as a box shows it: through the code page, control
// bytes (which the box would take for colour escapes) as "?", and cut so
// that the box stays on the screen.
std::string shown_name(const std::string& dos_name)
{
    constexpr std::size_t kShownNameChars = 40;
    std::string shown = platform::utf8_to_cp866(dos_name);
    for (char& c : shown)
        if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F)
            c = '?';
    if (shown.size() > kShownNameChars)
        shown = shown.substr(0, kShownNameChars - 3) + "...";
    return shown;
}

// The RT-11 name the file goes in as; empty, after a message, when none
// can be made of the DOS name.
std::string target_name(const std::string& dos_name, const RtCopyBatch& batch)
{
    const std::string name = rt_batch_name_in(batch, rt_name_from_dos(dos_name));
    if (name.empty())
        ui_alert(-1, 11, kTitle, " No RT-11 name can be made of '" + shown_name(dos_name) + "' ");
    return name;
}

// Asks about the file of the same name.  True when the copy may go on.
bool agree_to_replace(bool is_protected)
{
    if (ui_ask(11, -1, kTitle, " File already exist; Overwrite? ") != 0)
        return false;
    // Refusing to delete a protected file stops this copy: going on would
    // leave two files of one name in the directory.
    return !is_protected || ui_ask(11, -1, " Delete ", " File protected; Delete it? ") == 0;
}

// The panel's free areas, in its line order: the order they are tried in.
std::vector<RtFreeArea> panel_free_areas()
{
    std::vector<RtFreeArea> areas;
    for (int i = 0; i < rt_panel.line_count && i < static_cast<int>(rt_panel.lines.size()); ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        if (line.free_area)
            areas.push_back(RtFreeArea{line.start, line.end, line.segment, line.position});
    }
    return areas;
}

// The file's bytes from its current place; a read error ends the data like
// the end of the file does.
std::size_t read_from(platform::FileHandle file, std::span<uint8_t> into)
{
    const long got = platform::file_read(file, into.data(), into.size());
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

// The message for an add that failed.
void report(const RtError& error)
{
    switch (error.code) {
    case kRtErrNoRoom:
        ui_alert(-1, 11, kTitle, " Incufficient free space on RT-11 disk ");
        return;
    case kRtErrSegmentFull:
        ui_alert(-1, 11, kTitle, " RT-11 directory segment full ");
        return;
    case kRtErrSourceEnded:
        ui_alert(-1, 11, kTitle, " Fatal internal I/O error ");
        return;
    default:
        rt_take_error(error);
        ui_alert(-1, 11, kTitle, error_text());
    }
}

// Adds the open file to the panel's volume.  kRtCopied or kRtNotCopied.
int add_file(const std::string& rt_name, platform::FileHandle file, uint64_t size, uint16_t date)
{
    // Without a loaded directory there is no free area to speak of: the
    // load's own error says why.
    if (rt_panel.line_count < 0) {
        if (error_code == kErrNone)
            error_code = kErrRtDirectory;
        ui_alert(-1, 11, kTitle, error_text());
        return kRtNotCopied;
    }
    RtNewFile added;
    added.name = rt_name;
    added.size = size;
    added.date = date;
    added.read = [file](std::span<uint8_t> into) { return read_from(file, into); };
    // An unsorted panel lists the free areas in directory order, the
    // order the engine tries them in from its own directory, which each
    // add keeps current; a sorted one gives its line order.
    const std::vector<RtFreeArea> areas =
        rt_panel.sort_mode == kRtSortNone ? std::vector<RtFreeArea>{} : panel_free_areas();
    RtAddRules rules;
    rules.may_replace = agree_to_replace;
    rules.areas = areas;
    rules.volume_blocks = work_disk.volume_blocks;
    StopPoll poll;
    RtProgress progress;
    progress.stop = [&poll] { return rt_user_stop(poll); };

    RtError error;
    const int result = rt_add_file(rt_volume, added, rules, progress, error);
    if (result == 1)
        return kRtCopied;
    if (result < 0)
        report(error);
    else
        error_code = kErrNone;
    return kRtNotCopied;
}

}  // namespace

int rt_copy_from_dos(const std::string& dos_name)
{
    RtCopyBatch batch;
    return rt_copy_from_dos(dos_name, batch);
}

int rt_copy_from_dos(const std::string& dos_name, RtCopyBatch& batch)
{
    const std::string rt_name = target_name(dos_name, batch);
    if (rt_name.empty())
        return kRtNameRefused;
    rt_show_progress_target(work_disk_name() + "\\" + rt_name);

    const platform::FileHandle file = platform::file_open(dos_name, platform::OpenMode::read);
    if (file == platform::kNoFile) {
        ui_alert(-1, 11, " Error ", "Can't open file");
        return 0;
    }
    const int64_t length = platform::file_length(file);
    // The file's own calendar date: a year before the DOS ones (1972 to
    // 1979) stays.  One the date word cannot hold gives no date.
    platform::DateTime written{};
    const uint16_t date =
        platform::file_get_date_time(file, written) == 0 ? rt_date_pack(written.year, written.month, written.day) : 0;

    int result = kRtNotCopied;
    if (length >= 0)
        result = add_file(rt_name, file, static_cast<uint64_t>(length), date);
    else
        ui_alert(-1, 11, " Error ", "Can't open file");
    platform::file_close(file);

    // Every file of a batch must see the free areas the previous one left:
    // the panel's lines are read again, unless the batch leaves that to
    // its command and the engine's directory (current after a copy) gives
    // the same order.  A failure may have left the directory in memory
    // half changed, so it is read again then in any case.
    if (batch.reload_each || result != kRtCopied || rt_panel.sort_mode != kRtSortNone)
        rt_reload_panel();
    if (result == kRtCopied)
        batch.written.insert(rt_name);
    return result;
}
