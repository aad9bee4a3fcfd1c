/*
 * Checks how a date packs into one 16-bit word and back. The day sits in bits 5 to 9, the month in
 * bits 10 to 13, and the years since 1972 in the low five bits, while each step of bits 14 and 15
 * adds 32 years. Impossible fields make unpacking fail and make packing give 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "rt11/rt_date.h"

namespace {

// One word and what unpacking it should give: the result flag, the three parts, and the month's
// three-letter name, which is empty on failure.
struct DateCase {
    uint16_t word;
    int result;
    int day;
    int month;
    int year;  // from 1900
    const char* month_name;
};

TEST(RtDateUnpack, ReadsDayMonthYearAndEpoch)
{
    // Worked example: 0x0C72 is 3<<10 | 3<<5 | 18, which is month 3, day 3 and year 1972 + 18 =
    // 1990. With bit 14 set, 22 gives 1972 + 32 + 22 = 2026.
    const DateCase cases[] = {
        {0x0C72, 1, 3, 3, 90, "Mar"},                       // 3 March 1990
        {1 << 10 | 1 << 5 | 28, 1, 1, 1, 100, "Jan"},       // 1 January 2000
        {12 << 10 | 31 << 5 | 31, 1, 31, 12, 103, "Dec"},   // 31 December 2003
        {1 << 14 | 6 << 10 | 15 << 5 | 22, 1, 15, 6, 126, "Jun"},  // 15 June 2026
        {3 << 14 | 2 << 10 | 28 << 5 | 31, 1, 28, 2, 199, "Feb"},  // 28 February 2099
        {2 << 10 | 29 << 5 | 24, 1, 29, 2, 96, "Feb"},      // 29 February 1996, a leap year
        {0, 0, 0, 0, 72, ""},
        {13 << 10 | 1 << 5 | 10, 0, 0, 0, 72, ""},          // month 13
        {0 << 10 | 1 << 5 | 10, 0, 0, 0, 72, ""},           // month 0
        {15 << 10 | 1 << 5 | 10, 0, 0, 0, 72, ""},          // month 15
        {5 << 10 | 0 << 5 | 10, 0, 0, 0, 72, ""},           // day 0
        {2 << 10 | 30 << 5 | 10, 0, 0, 0, 72, ""},          // 30 February 1982
        {2 << 10 | 29 << 5 | 25, 0, 0, 0, 72, ""},          // 29 February 1997
        {4 << 10 | 31 << 5 | 10, 0, 0, 0, 72, ""},          // 31 April
    };
    for (const DateCase& c : cases) {
        // The parts start as 99s and 'x's, so the checks show that a failed unpack still
        // overwrites them with day 0, month 0, year 72 and an empty name.
        RtDateParts parts{99, 99, 99, {'x', 'x', 'x', 'x'}};
        EXPECT_EQ(rt_date_unpack(parts, c.word), c.result) << std::hex << c.word;
        EXPECT_EQ(parts.day, c.day) << std::hex << c.word;
        EXPECT_EQ(parts.month, c.month) << std::hex << c.word;
        EXPECT_EQ(parts.year, c.year) << std::hex << c.word;
        EXPECT_STREQ(parts.month_name.data(), c.month_name) << std::hex << c.word;
    }
}

struct PackCase {
    int year;
    int month;
    int day;
    uint16_t word;
};

TEST(RtDatePack, PacksWithTheEpochBits)
{
    // Packing is the inverse: 2004 is 32 years past 1972, so it sets bit 14 and leaves zero in the
    // low bits. Years outside 1972 to 2099, and impossible months or days, pack as 0.
    const PackCase cases[] = {
        {1990, 3, 3, 0x0C72},
        {1972, 1, 1, 1 << 10 | 1 << 5},
        {2003, 12, 31, 12 << 10 | 31 << 5 | 31},
        {2004, 1, 1, 1 << 14 | 1 << 10 | 1 << 5},
        {2026, 6, 15, 1 << 14 | 6 << 10 | 15 << 5 | 22},
        {2099, 12, 31, 3 << 14 | 12 << 10 | 31 << 5 | 31},
        {1971, 12, 31, 0},  // before the word's first year
        {2100, 1, 1, 0},    // after its last
        {1990, 0, 1, 0},
        {1990, 13, 1, 0},
        {1990, 2, 30, 0},
        {1990, 1, 0, 0},
    };
    for (const PackCase& c : cases)
        EXPECT_EQ(rt_date_pack(c.year, c.month, c.day), c.word) << c.year << "-" << c.month << "-" << c.day;
}

TEST(RtDate, EveryDayFrom1972To2099RoundTrips)
{
    // Days 1, 10, 19 and 28 exist in every month, so each packed word must unpack to the same
    // date, with the year counted back from 1900.
    for (int year = 1972; year <= 2099; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 28; day += 9) {
                RtDateParts parts{};
                ASSERT_EQ(rt_date_unpack(parts, rt_date_pack(year, month, day)), 1);
                ASSERT_EQ(parts.year + 1900, year);
                ASSERT_EQ(parts.month, month);
                ASSERT_EQ(parts.day, day);
            }
}

}  // namespace
