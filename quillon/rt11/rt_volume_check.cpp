#include "quillon/rt11/rt_volume_check.h"

#include <string>

#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_change_guard.h"
#include "quillon/rt11/rt_repair_preview.h"
#include "rt11/rt_repair.h"
#include "rt11/rt_volume.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kCheckTitle = " Check ";
constexpr const char* kRepairTitle = " Repair ";
constexpr const char* kChecking = "   Checking the volume   ";
constexpr const char* kRepairing = "   Repairing the volume   ";

// The volume on the work disk as it stands, of the work disk's size: the
// check weighs the entries against the device's end, and a short image
// against the volume its directory describes.  The panel's own volume
// knows no size; it writes through the block layer that keeps the fence.
RtVolume work_volume()
{
    RtVolume volume;
    volume.device = work_device();
    volume.device.lock = nullptr;
    volume.device.unlock = nullptr;
    volume.device.flush = nullptr;
    return volume;
}

std::string counted(std::size_t count, const char* what)
{
    return std::to_string(count) + " " + what + "(s)";
}

// Whether a repair would write anything; a volume whose blocks cannot
// even be read for that gets no offer.
bool repairable(const RtVolume& volume)
{
    std::vector<std::string> repairs;
    RtError error;
    return rt_preview_repairs(volume.device, repairs, error) == 0 && !repairs.empty();
}

// The repair, under the change guard.  0 when it ran (its report then
// holds what it wrote and what the check finds afterwards).
int repair(RtCheckReport& report)
{
    RtChangeScope change(kRepairTitle);
    if (change.result != 0)
        return -1;
    RtVolume volume = work_volume();
    Window status;
    ui_status(-1, 8, kRepairTitle, kRepairing, status);
    RtError error;
    const int result = rt_repair_volume(volume, report, error);
    window_close(status);
    if (result != 0)
        rt_alert_error(kRepairTitle, error);
    return result;
}

}  // namespace

std::vector<RtReportLine> rt_report_lines(const RtCheckReport& report)
{
    std::size_t errors = 0;
    for (const RtFinding& finding : report.findings)
        errors += finding.level == RtCheckLevel::error ? 1 : 0;
    std::vector<RtReportLine> lines;
    for (const std::string& repair : report.repairs)
        lines.push_back({RtReportKind::repair, "repaired: " + repair});
    lines.push_back({RtReportKind::plain, counted(errors, "error") + ", " +
                                              counted(report.findings.size() - errors, "warning")});
    for (const RtFinding& finding : report.findings)
        lines.push_back({finding.level == RtCheckLevel::error ? RtReportKind::error : RtReportKind::warning,
                         rt_finding_text(finding)});
    return lines;
}

int rt_check_volume_command()
{
    const RtVolume volume = work_volume();
    RtCheckReport report;
    RtError error;
    Window status;
    ui_status(-1, 8, kCheckTitle, kChecking, status);
    const int checked = rt_check_volume(volume, report, error);
    const bool offer = checked == 0 && !report.findings.empty() && !disk_is_read_only() && repairable(volume);
    window_close(status);
    if (checked != 0) {
        rt_alert_error(kCheckTitle, error);
        return 0;
    }
    if (report.findings.empty()) {
        ui_alert(-1, 11, kCheckTitle, kRtVolumeSound);
        return 0;
    }
    rt_show_report(kCheckTitle, rt_report_lines(report));
    if (!offer || ui_ask(-1, -1, kRepairTitle, kRtRepairQuestion) != 0)
        return 0;
    if (repair(report) == 0)
        rt_show_report(kRepairTitle, rt_report_lines(report));
    return 1;
}
