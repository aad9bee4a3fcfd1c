// qlrt check: a walk over the volume that only reads, saying what is
// wrong with it: errors (writing the volume as it is can lose data) and
// warnings (it reads, but something is odd), each with the segment and
// the entry.  --fix first repairs what needs no guess (the home block's
// checksum, tentative entries, adjacent empty areas) and says what it
// wrote; the findings are then those of the repaired volume.
//
// Exit status 0 when no error is left (warnings allowed), 1 when one is,
// or when the check or the repair failed.
#include <cstdio>
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/json_format.h"
#include "qlrt/messages.h"
#include "qlrt/volume_open.h"
#include "rt11/rt_change.h"
#include "rt11/rt_check.h"
#include "rt11/rt_repair.h"

namespace {

std::string json_line(const char* level, const std::string& segment, const std::string& entry,
                      const std::string& text)
{
    QlrtJsonObject object;
    qlrt_json_field(object, "level", qlrt_json_string(level));
    qlrt_json_field(object, "segment", segment);
    qlrt_json_field(object, "entry", entry);
    qlrt_json_field(object, "text", qlrt_json_string(text));
    return qlrt_json_close(object) + "\n";
}

// What a repair wrote, a line each.
std::string repair_lines(const std::vector<std::string>& repairs, bool json)
{
    std::string out;
    for (const std::string& repair : repairs)
        out += json ? json_line("repaired", "null", "null", repair) : "repaired: " + repair + "\n";
    return out;
}

// The repairs, then the findings, then (as text) the count of each.
std::string report_text(const RtCheckReport& report, bool json)
{
    std::string out = repair_lines(report.repairs, json);
    int errors = 0;
    int warnings = 0;
    for (const RtFinding& finding : report.findings) {
        const bool error = finding.level == RtCheckLevel::error;
        (error ? errors : warnings) += 1;
        out += json ? json_line(error ? "error" : "warning", std::to_string(finding.segment),
                                std::to_string(finding.entry), finding.text)
                    : rt_finding_text(finding) + "\n";
    }
    if (!json)
        out += std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
               (warnings == 1 ? " warning\n" : " warnings\n");
    return out;
}

// Repairs the volume inside a change.  0; or -1 after the message.
int repair(QlrtVolume& opened, bool json, RtCheckReport& report)
{
    RtError error;
    if (rt_begin_change_unloaded(opened.volume, error) != 0) {
        qlrt_report(opened.volume.device.name, qlrt_error_words(error));
        return -1;
    }
    const int repaired = rt_repair_volume(opened.volume, report, error);
    const int ended = qlrt_end_change_reported(opened);
    if (repaired != 0) {
        // What was written before the failure is said all the same.
        const std::string written = repair_lines(report.repairs, json);
        std::fwrite(written.data(), 1, written.size(), stdout);
        std::fflush(stdout);
        qlrt_report(opened.volume.device.name, "the repair failed: " + qlrt_error_words(error));
        return -1;
    }
    return ended;
}

}  // namespace

int qlrt_run_check(const QlrtOptions& options)
{
    QlrtVolume opened;
    if (qlrt_open_reported(options, opened) != 0)
        return kQlrtFailed;
    RtCheckReport report;
    if (options.fix) {
        if (repair(opened, options.json, report) != 0)
            return kQlrtFailed;
    } else {
        RtError error;
        if (rt_check_volume(opened.volume, report, error) != 0) {
            qlrt_report(opened.volume.device.name, qlrt_error_words(error));
            return kQlrtFailed;
        }
    }
    const std::string out = report_text(report, options.json);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    return rt_check_has_errors(report) ? kQlrtFailed : kQlrtDone;
}
