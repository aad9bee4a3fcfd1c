// DOS date and time of day (local time).  The headless backend lets tests
// set them (headless.h).
#pragma once

namespace platform {

struct DateTime {
    int year;    // in full; from date_time_now 1980..2099 as DOS keeps it
                 // (host years outside are clamped)
    int month;   // 1..12
    int day;     // 1..31
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..59
};

DateTime date_time_now();

// Milliseconds until the minute of date_time_now changes: how long a clock
// of hours and minutes may sleep.
int ms_to_next_minute();

}  // namespace platform
