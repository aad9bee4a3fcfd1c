// Where the progress display of one file changes.
//
// After each byte read the percentage done is bytes done * 100 / size
// (integer division).  The display, and the ESC test with it, runs at the
// byte where the percentage reaches an even value above 0 that has not been
// shown yet: at most 50 times for a file of the expected size.
#pragma once

#include <cstdint>

namespace xlat {

// The byte count (above `done`) at which the next even percentage above
// `last_shown` is reached, with that percentage in `percent`.  size must
// not be 0.  Percentages go on past 100 when a file grew after its size
// was taken.
uint64_t next_progress_byte(uint64_t done, uint64_t size, int last_shown, int& percent);

}  // namespace xlat
