// The copy loops' look at the keyboard: a waiting ESC asks whether to stop.
//
// A look never waits for a key, but it first shows on the terminal what
// was drawn, so a long copy looks at the first chunk and then at most four
// times a second rather than at every chunk; a key typed meanwhile waits
// in the buffer and is seen at the next look.  Work whose steps are whole
// files, each worth a look, sets no interval.
#pragma once

#include <chrono>

inline constexpr std::chrono::milliseconds kStopPollInterval{250};

struct StopPoll {
    bool polled = false;
    std::chrono::steady_clock::time_point last{};
    // The least time between two looks.
    std::chrono::milliseconds interval = kStopPollInterval;
    // The title of the question's box.
    const char* title = " Copy/Move ";
};

// True when the user pressed ESC and answered Yes to "   Stop this
// process?   " (the poll's title, row 11).  Other keys are read and
// dropped, an extended key with its scan code.
bool rt_user_stop(StopPoll& poll);
