// Checking the RT panel's volume, and repairing what needs no guess.
//
// The check only reads: the home block, the segment chain, every entry and
// the blocks they describe, also when the panel could not load the
// directory.  A sound volume gets a box that says so; otherwise the
// findings are shown in the report window, errors apart from warnings.
// When a repair would change something (tried first on a copy of the
// blocks in memory, rt_repair_preview.h) and the disk may be written, the
// user is asked whether to make it; the repair goes through the change
// guard like every other change, and the report window then shows what it
// wrote and what the check finds afterwards.
#pragma once

#include <vector>

#include "quillon/rt11/rt_report_window.h"
#include "rt11/rt_check.h"

inline constexpr const char* kRtVolumeSound = "   The volume has no errors   ";
inline constexpr const char* kRtRepairQuestion = "  Repair what needs no guessing?  ";

// The report's lines: a count of errors and warnings, then each finding
// as the engine words it ("error: segment 1 entry 3: ..."); what a repair
// wrote comes first, each line after "repaired: ".
std::vector<RtReportLine> rt_report_lines(const RtCheckReport& report);

// The Check item of the Volume menu.  1 when a repair was made (the key
// loop then reloads both panels), else 0.
int rt_check_volume_command();
