// The RT-11 date word.
//
//   bits 0-4    year - 1972, within a 32-year epoch
//   bits 5-9    day of the month, 1-31
//   bits 10-13  month, 1-12
//   bits 14-15  epoch ("age"): the year is 1972 + 32 * age + bits 0-4
//
// Two epoch bits carry the date word from 1972 to 2099.  A word of 0 means
// the file has no date.
#pragma once

#include <array>
#include <cstdint>

struct RtDateParts {
    int16_t day;
    int16_t month;
    int16_t year;  // counted from 1900: 1990 is 90, 2026 is 126
    std::array<char, 4> month_name;  // three letters and a zero byte
};

// Fills `parts` and returns 1 when the word holds a date.  A word of 0, or
// one whose month or day cannot be a calendar date (month 0 or above 12,
// day 0, a day beyond the month's end), gives day 0, month 0, year 72, an
// empty month name and 0: such a date shows as no date rather than a wrong
// one.
int rt_date_unpack(RtDateParts& parts, uint16_t word);

// The date word of a calendar date (year in full).  Dates that the word
// cannot hold (years outside 1972-2099, a month or day out of range) give
// 0, no date.
uint16_t rt_date_pack(int year, int month, int day);
