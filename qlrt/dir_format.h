// The listing as people read it, in the columns of RT-11's DIR:
//
//   SWAP  .SYS     27P 05-Jan-87     14
//   HELLO .MAC      2  12-Mar-26     41
//   < UNUSED >    790                43
//    2 Files, 29 Blocks
//    790 Free blocks
//
// name and type, blocks, P for a protected file, the date (blank for
// none), the start block; free areas (ls -a) as "< UNUSED >".
#pragma once

#include <cstdint>
#include <string>

#include "rt11/rt_walker.h"

// "05-Jan-87"; "" for no date.
std::string qlrt_dir_date(uint16_t date);

// One line, without its newline.
std::string qlrt_dir_line(const RtEntryView& entry);

// The two summary lines, each ended by a newline.
std::string qlrt_dir_summary(int32_t files, int32_t blocks, int32_t free_blocks);
