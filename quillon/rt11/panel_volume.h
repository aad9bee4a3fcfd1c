// The volume the RT panel shows, as the engine's value: the one RtVolume
// of the panel, on the work disk.
//
// Its device is the work disk as the block layer presents it (relative to
// a mounted logical disk's base, fenced to it), so every engine operation
// on it reaches exactly the blocks the panel's own commands reach.
#pragma once

#include "rt11/rt_error.h"
#include "rt11/rt_volume.h"

extern RtVolume rt_volume;

// Takes over an engine error as the panel's error_code (and the failing
// request's diskette status, which the error texts show).
void rt_take_error(const RtError& error);
