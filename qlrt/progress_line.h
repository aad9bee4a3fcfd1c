// The progress line: on standard error, only when that is a terminal, and
// only for work that takes a while (half a second on).  It is redrawn in
// place at most ten times a second and cleared before any message and at
// the end.  Scripts, whose standard error is a file or a pipe, never see
// it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "rt11/rt_progress.h"

// Where a command stands: the file in hand (its number of `files`, from
// 1) and the blocks of it done.  Work on the whole volume has no file in
// hand and counts in its own unit (squeeze: the files that reached their
// place).
struct QlrtProgressState {
    std::string command;  // "get", "put"
    std::string file;     // the RT-11 name; empty for none
    uint32_t file_number = 0;
    uint32_t files = 0;
    uint32_t done = 0;
    uint32_t total = 0;
    std::string unit = "blocks";  // what done and total count
};

// The line as shown, at most `width` characters: "qlrt: put 3/40
// HELLO.SAV 120/400 blocks", "qlrt: squeeze 12/40 files".
std::string qlrt_progress_text(const QlrtProgressState& state, std::size_t width);

// The line's state: whether it is on (standard error is a terminal), when
// the work started, when the line was last drawn and how long it is now.
struct QlrtProgressLine {
    using Clock = std::chrono::steady_clock;
    bool on = false;
    Clock::time_point started;
    Clock::time_point drawn;
    std::size_t shown = 0;
};

// The bytes that draw the line for `state` at `now`: a carriage return,
// the text, blanks over what is left of a longer line.  "" when the line
// is off, the work is younger than half a second, or the line was drawn
// less than a tenth of a second ago.
std::string qlrt_progress_redraw(QlrtProgressLine& line, const QlrtProgressState& state,
                                 QlrtProgressLine::Clock::time_point now);

// The bytes that clear the line ("" when none is shown).
std::string qlrt_progress_wipe(QlrtProgressLine& line);

// The program's line: starts the clock and turns the line on when
// standard error is a terminal.
void qlrt_progress_start();

// The engine's progress for the file `state` names: advance redraws the
// line, stop asks whether a stop was requested (Ctrl-C).
RtProgress qlrt_progress_for(const QlrtProgressState& state);

// Redraws the line for `state` if it is on and due.
void qlrt_progress_show(const QlrtProgressState& state);

// Clears the line if one is shown.
void qlrt_progress_clear();
