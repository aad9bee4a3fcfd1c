/*
 * Converts between calendar dates and the packed RT-11 date word, in both directions, and refuses
 * any date outside 1972-2099 or one that is not on the calendar.
 */
#include "rt11/rt_date.h"

namespace {

constexpr int kBaseYear = 1972;
constexpr int kLastYear = kBaseYear + 4 * 32 - 1;  // 2099
constexpr char kMonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

int days_in_month(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
        return 29;
    return kDays[month - 1];
}

bool valid_date(int year, int month, int day)
{
    return year >= kBaseYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= days_in_month(year, month);
}

}  // namespace

int rt_date_unpack(RtDateParts& parts, uint16_t word)
{
    // Each epoch step adds 32 years: word 3570 gives 1972 + 18 = 1990, day 15, month 3.
    const int year = kBaseYear + (word & 0x1F) + 32 * (word >> 14);
    const int day = (word >> 5) & 0x1F;
    const int month = (word >> 10) & 0x0F;
    if (word == 0 || !valid_date(year, month, day)) {
        parts = RtDateParts{0, 0, 72, {'\0', '\0', '\0', '\0'}};
        return 0;
    }
    parts.day = static_cast<int16_t>(day);
    parts.month = static_cast<int16_t>(month);
    parts.year = static_cast<int16_t>(year - 1900);
    // Each name is three letters, so month 3 starts at offset 6.
    const char* name = kMonthNames + (month - 1) * 3;
    parts.month_name = {name[0], name[1], name[2], '\0'};
    return 1;
}

uint16_t rt_date_pack(int year, int month, int day)
{
    if (!valid_date(year, month, day))
        return 0;
    // For 1990-03-15 the offset is 18, which packs to 3 << 10 | 15 << 5 | 18 = 3570.
    const int offset = year - kBaseYear;
    return static_cast<uint16_t>((offset >> 5) << 14 | month << 10 | day << 5 | (offset & 0x1F));
}
