// Small helpers for the block access tests: whole files, and
// physical-order floppy images whose every sector names its own place
// (the engine's test helpers for image files).  Temporary folders come
// from tests/support/scratch_dir.h.
#pragma once

#include "rt11/tests/image_files.h"
#include "tests/support/scratch_dir.h"
