// What qlrt squeeze says of the engine's report: as text, a line of
// counts and the free space left, a line for each file that stayed and
// why, and what was left undone; as JSON, one object with all of it.
#pragma once

#include <cstdint>
#include <string>

#include "rt11/rt_squeeze.h"

// The free space after the squeeze, as the directory read back lists it.
struct QlrtFreeSpace {
    bool known = false;  // the directory could be listed again
    int32_t blocks = 0;
    uint32_t areas = 0;
};

// "3 files moved, 1 in place, 1 stayed; 420 free blocks in 2 areas", then
// "NAME stays at block N: why" for each file that stayed for a reason
// other than being in place already, then "partly squeezed: ...".  A
// stopped squeeze counts the files it did not reach as not moved yet,
// without a line for each.
std::string qlrt_squeeze_text(const RtSqueezeReport& report, const QlrtFreeSpace& space);

// {"moved":[{"name","from","to","length","why"}...],"stayed":[...],
// "free_blocks","free_areas","rounds","commits","partial","stopped"} and
// a newline.
std::string qlrt_squeeze_json(const RtSqueezeReport& report, const QlrtFreeSpace& space);
