// The DOS date and time of day from the current backend.
#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/backend.h"
#include "platform/clock.h"

namespace platform {

DateTime date_time_clamped(int year, int month, int day, int hour, int minute, int second) {
    // DOS dates run from 1980 to 2099; a host clock outside that range
    // shows the nearest end of it rather than a wrapped year.
    if (year < 1980) return DateTime{1980, 1, 1, 0, 0, 0};
    if (year > 2099) return DateTime{2099, 12, 31, 23, 59, 59};
    return DateTime{year, month, day, hour, minute, std::min(second, 59)};
}

DateTime date_time_host() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return date_time_clamped(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
}

int ms_to_next_minute_host() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto into_second = std::chrono::duration_cast<std::chrono::milliseconds>(
        now - std::chrono::system_clock::from_time_t(seconds));
    // A leap second (tm_sec 60) still leaves the minute to come.
    const int whole_seconds_left = std::max(60 - local.tm_sec, 1);
    return static_cast<int>(std::max<long long>(whole_seconds_left * 1000LL - into_second.count(), 1));
}

int ms_to_next_minute() {
    if (const Backend* b = backend_current()) return b->ms_to_next_minute();
    return ms_to_next_minute_host();
}

DateTime date_time_now() {
    if (const Backend* b = backend_current()) return b->now();
    return date_time_host();
}

}  // namespace platform
