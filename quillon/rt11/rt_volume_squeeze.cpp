#include "quillon/rt11/rt_volume_squeeze.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillon/rt11/panel_volume.h"
#include "quillon/rt11/rt_change_guard.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_progress.h"
#include "quillon/rt11/user_stop.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kTitle = " Squeeze ";
constexpr const char* kSqueezing = "     Squeezing the volume     ";
// A file that was at its place before the squeeze.
constexpr std::string_view kAlreadyInPlace = kRtSqueezeInPlace;

enum class Run : uint8_t {
    refused,  // the guard refused (its box shown): nothing was read
    unread,   // the directory could not be read again (its box shown)
    ran,
};

// The squeeze under the change guard, in its progress box.  The lock is
// given back before the caller shows what came of it.
Run run_squeeze(int& result, RtSqueezeReport& report, RtError& error)
{
    RtChangeScope change(kTitle);
    if (change.result != 0)
        return Run::refused;
    if (rt_reload_for_change(kTitle) != 0)
        return Run::unread;
    Window status;
    ui_status(-1, 8, kTitle, kSqueezing, status);
    // Every file is worth a look at the keyboard: the engine asks only
    // between files.
    StopPoll poll;
    poll.interval = std::chrono::milliseconds(0);
    poll.title = kTitle;
    RtProgress progress;
    progress.advance = [](uint32_t done, uint32_t total) { rt_show_progress_count(done, total, "moved"); };
    progress.stop = [&poll] { return rt_user_stop(poll); };
    progress.item = [](std::string_view name) { rt_show_progress_name(std::string(name)); };
    result = rt_squeeze_volume(rt_volume, progress, report, error);
    window_close(status);
    return Run::ran;
}

RtFreeSpace panel_free_space()
{
    RtFreeSpace free;
    for (int i = 0; i < rt_panel.line_count && i < static_cast<int>(rt_panel.lines.size()); ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        if (line.free_area && line.end > line.start) {
            free.blocks += line.end - line.start;
            ++free.areas;
        }
    }
    return free;
}

bool kept_from_its_place(const RtSqueezeNote& note)
{
    return note.why != kAlreadyInPlace;
}

std::string moved_text(const RtSqueezeReport& report)
{
    return std::to_string(report.moved.size()) + " file(s) moved";
}

std::string free_text(const RtFreeSpace& free)
{
    if (free.areas == 0)
        return "no free blocks";
    return std::to_string(free.blocks) + " free blocks in " +
           (free.areas == 1 ? std::string("one area") : std::to_string(free.areas) + " areas");
}

}  // namespace

bool rt_squeeze_complete(const RtSqueezeReport& report, const RtFreeSpace& free)
{
    if (report.stopped || !report.partial.empty() || free.areas > 1)
        return false;
    for (const RtSqueezeNote& note : report.stayed)
        if (kept_from_its_place(note))
            return false;
    return true;
}

std::vector<RtReportLine> rt_squeeze_report_lines(const RtSqueezeReport& report, const RtFreeSpace& free)
{
    std::vector<RtReportLine> lines;
    if (report.stopped)
        lines.push_back({RtReportKind::plain, "Stopped: a squeeze again goes on from here"});
    lines.push_back({RtReportKind::plain, moved_text(report) + ", " + free_text(free)});
    if (!report.partial.empty())
        lines.push_back({RtReportKind::warning, "only part was done: " + report.partial});
    for (const RtSqueezeNote& note : report.stayed)
        if (kept_from_its_place(note))
            lines.push_back({RtReportKind::warning,
                             note.name + " stays at block " + std::to_string(note.from) + ": " + note.why});
    return lines;
}

int rt_squeeze_volume_command()
{
    if (rt_refuse_read_only(kTitle) || ui_ask(-1, -1, kTitle, kRtSqueezeQuestion) != 0)
        return 0;
    int result = 0;
    RtSqueezeReport report;
    RtError error;
    const Run run = run_squeeze(result, report, error);
    if (run == Run::refused)
        return 0;
    if (run == Run::unread)
        return 1;
    // A failure leaves every file complete in the directory last written;
    // the panels show that one.
    if (result != 0 && error.code != kRtErrNone) {
        rt_alert_error(kTitle, error);
        return 1;
    }
    if (rt_reload_for_change(kTitle) != 0)
        return 1;
    const RtFreeSpace free = panel_free_space();
    if (rt_squeeze_complete(report, free))
        ui_alert(-1, 11, kTitle, " " + moved_text(report) + ", " + free_text(free) + " ");
    else
        rt_show_report(kTitle, rt_squeeze_report_lines(report, free));
    return 1;
}
