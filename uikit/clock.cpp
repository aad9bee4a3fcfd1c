// The clock's last drawing and its redraw.
#include "uikit/clock.h"

#include <cstdio>

#include "platform/clock.h"
#include "uikit/cells.h"
#include "uikit/colour_scheme.h"

namespace {

struct ClockState {
    bool drawn = false;
    int hour = 0;
    int minute = 0;
    char text[10] = {};  // "HH:MM" and its terminator
};

ClockState clock_state;

constexpr int kClockColumn0 = 73;  // 0-based; 1-based columns 74-78
constexpr int kClockRow0 = 1;      // 1-based row 2
constexpr int kColonColumn = 76;   // 1-based
constexpr int kBlink = 0x80;

}  // namespace

void clock_update() {
    platform::DateTime now = platform::date_time_now();
    // The hour is compared too: a caller that did not look for exactly an
    // hour would otherwise keep a clock that is an hour wrong.
    if (clock_state.drawn && now.minute == clock_state.minute &&
        now.hour == clock_state.hour) {
        return;
    }
    std::snprintf(clock_state.text, sizeof clock_state.text, "%02d:%02d",
                  now.hour % 100, now.minute % 100);
    uint8_t attr = attr_input_field();
    put_text_raw(kClockColumn0, kClockRow0, clock_state.text, attr);
    put_cell(kColonColumn, kClockRow0 + 1, ':', attr | kBlink);
    clock_state.drawn = true;
    clock_state.hour = now.hour;
    clock_state.minute = now.minute;
}

void clock_invalidate() {
    clock_state.drawn = false;
}
