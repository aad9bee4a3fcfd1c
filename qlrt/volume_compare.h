// Whether two volumes hold the same files, for convert's look at what it
// wrote: the same entries with names, in directory order, each with the
// same name, status (so protection and whether it is tentative), date,
// length and bytes.
#pragma once

#include <string>

#include "qlrt/volume_open.h"

// 0 when they do; -1 with `difference` saying the first thing that
// differs, or what could not be read.
int qlrt_compare_volumes(QlrtVolume& expected, QlrtVolume& actual, std::string& difference);
