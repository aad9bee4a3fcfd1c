/*
 * Runs the check's steps in order over one findings list and holds the helpers those steps share.
 * rt_check_volume clears the findings, then checks the home block, the segment chain, the names
 * and the space; the directory that the segment step fills is what the name and space steps read.
 * Running out of memory in any step clears the findings and returns -1 with kRtErrMemory.
 */
#include "rt11/rt_check.h"

#include <algorithm>
#include <new>

#include "rt11/rad50.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_check_steps.h"

void rt_add_finding(std::vector<RtFinding>& findings, RtCheckLevel level, uint16_t segment, uint16_t entry,
                    std::string text)
{
    findings.push_back(RtFinding{level, segment, entry, std::move(text)});
}

std::string rt_octal(uint16_t word)
{
    std::string digits;
    // The do loop writes at least one digit, so 0 gives "00"; 8 gives the digits "10" and then
    // "010".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + (word & 7)));
        word = static_cast<uint16_t>(word >> 3);
    } while (word != 0);
    return "0" + digits;
}

std::string rt_checked_name(const RtCheckedEntry& entry)
{
    return rad50_unpack(std::span<const uint16_t>(entry.name.data(), 2)) + "." +
           rad50_unpack(std::span<const uint16_t>(entry.name.data() + 2, 1));
}

bool rt_checked_is_file(const RtCheckedEntry& entry)
{
    // The checked entry carries no fourth field, so 0 stands there.
    return rt_is_file(RtDirEntry{entry.status, entry.name, entry.length, 0, entry.date});
}

int rt_check_volume(const RtVolume& volume, RtCheckReport& report, RtError& error)
{
    report.findings.clear();
    try {
        rt_check_home_block(volume, report.findings);
        RtCheckedDirectory directory;
        rt_check_segments(volume, directory, report.findings);
        rt_check_names(directory.entries, report.findings);
        rt_check_space(volume, directory, report.findings);
    } catch (const std::bad_alloc&) {
        report.findings.clear();
        error.code = kRtErrMemory;
        return -1;
    }
    return 0;
}

bool rt_check_has_errors(const RtCheckReport& report)
{
    return std::any_of(report.findings.begin(), report.findings.end(),
                       [](const RtFinding& finding) { return finding.level == RtCheckLevel::error; });
}

std::string rt_finding_text(const RtFinding& finding)
{
    std::string line = finding.level == RtCheckLevel::error ? "error: " : "warning: ";
    // Segment 0 findings carry no place, since their texts say what they are about.
    if (finding.segment != 0) {
        line += "segment " + std::to_string(finding.segment);
        if (finding.entry != 0)
            line += " entry " + std::to_string(finding.entry);
        line += ": ";
    }
    return line + finding.text;
}
