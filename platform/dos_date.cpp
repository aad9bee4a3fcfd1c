// DOS packed date and time words and their Unix time.
//
// date: bits 15-9 year - 1980, bits 8-5 month, bits 4-0 day.
// time: bits 15-11 hour, bits 10-5 minute, bits 4-0 second / 2.
// Both words are in local time.  Times outside 1980-01-01 00:00:00 ..
// 2107-12-31 23:59:58 are clamped to the nearest end.
#include <ctime>

#include "platform/files.h"

namespace platform {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

uint16_t pack_date(int year, int month, int day) {
    return static_cast<uint16_t>(((year - kFirstYear) << 9) | (month << 5) | day);
}

uint16_t pack_time(int hour, int minute, int second) {
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap_year(year) ? 29 : kDays[month - 1];
}

int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

void pack_dos_date_time(int64_t unix_time, uint16_t& date, uint16_t& time) {
    std::tm local{};
    const std::time_t t = static_cast<std::time_t>(unix_time);
    const bool converted = localtime_r(&t, &local) != nullptr;
    const int year = converted ? local.tm_year + 1900 : (unix_time < 0 ? kFirstYear - 1 : kLastYear + 1);
    if (year < kFirstYear) {
        date = pack_date(kFirstYear, 1, 1);
        time = pack_time(0, 0, 0);
    } else if (year > kLastYear) {
        date = pack_date(kLastYear, 12, 31);
        time = pack_time(23, 59, 58);
    } else {
        date = pack_date(year, local.tm_mon + 1, local.tm_mday);
        // A leap second (60) would overflow the 5-bit field.
        time = pack_time(local.tm_hour, local.tm_min, clamp(local.tm_sec, 0, 59));
    }
}

int64_t unpack_dos_date_time(uint16_t date, uint16_t time) {
    // Words written by other systems may hold impossible fields (month 0
    // or 15, minute 63); each is pulled into its range rather than let
    // mktime roll it into a neighbouring day or year.
    const int year = kFirstYear + (date >> 9);
    const int month = clamp((date >> 5) & 0x0F, 1, 12);
    const int day = clamp(date & 0x1F, 1, days_in_month(year, month));
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = clamp(time >> 11, 0, 23);
    local.tm_min = clamp((time >> 5) & 0x3F, 0, 59);
    local.tm_sec = clamp((time & 0x1F) * 2, 0, 58);
    local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&local));
}

}  // namespace platform
