// What qlrt's exit status tells a script.
#pragma once

inline constexpr int kQlrtDone = 0;     // everything asked was done
inline constexpr int kQlrtFailed = 1;   // a file or the volume failed; the other files were done
inline constexpr int kQlrtUsage = 2;    // the command line was wrong; nothing was done
// Stopped by a signal (Ctrl-C, kill): 128 + the signal's number, as a
// shell reports a program the signal ended.  The volume is whole: the stop
// comes between files or chunks.
inline constexpr int kQlrtStoppedBase = 128;
