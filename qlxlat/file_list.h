// The file list: every pattern expanded, in order, before the first file
// is touched, so that the files the run creates (side files, temporary
// files) are never picked up.
#pragma once

#include "qlxlat/xlat_run.h"

namespace xlat {

// Fills run.files from run.options.patterns.  0, or -1 with the closing
// message set: a pattern that matches no file, or more than kMaxFiles.
int build_file_list(XlatRun& run);

}  // namespace xlat
