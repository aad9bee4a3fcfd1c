/*
 * Checks three sources of a DOS date and time: the clamp that forces any host time into the years
 * 1980 through 2099, the host clock read through date_time_host, and the headless clock whose
 * value a test sets. ClampCase pairs a host time with the value the clamp must give, and same
 * compares all six fields one by one.
 */
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless.h"

namespace platform {
namespace {

struct ClampCase {
    DateTime host;
    DateTime dos;
};

bool same(const DateTime& a, const DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

TEST(Clock, HostTimesOutsideTheDosRangeAreClampedToItsEnds) {
    // Cases sit on both sides of each end: 1979-12-31 23:59:59 moves up to 1980-01-01 00:00:00,
    // 2100-01-01 00:00:00 moves down to 2099-12-31 23:59:59, and a leap second of 60 becomes 59.
    const ClampCase kCases[] = {
        {{2026, 3, 14, 15, 9, 26}, {2026, 3, 14, 15, 9, 26}},
        {{1980, 1, 1, 0, 0, 0}, {1980, 1, 1, 0, 0, 0}},
        {{1979, 12, 31, 23, 59, 59}, {1980, 1, 1, 0, 0, 0}},
        {{1970, 6, 1, 12, 0, 0}, {1980, 1, 1, 0, 0, 0}},
        {{2099, 12, 31, 23, 59, 59}, {2099, 12, 31, 23, 59, 59}},
        {{2100, 1, 1, 0, 0, 0}, {2099, 12, 31, 23, 59, 59}},
        {{2016, 12, 31, 23, 59, 60}, {2016, 12, 31, 23, 59, 59}},  // leap second
    };
    for (const ClampCase& c : kCases) {
        const DateTime& h = c.host;
        const DateTime got = date_time_clamped(h.year, h.month, h.day, h.hour, h.minute, h.second);
        EXPECT_TRUE(same(got, c.dos)) << h.year << "-" << h.month << "-" << h.day << " " << h.hour
                                      << ":" << h.minute << ":" << h.second;
    }
}

// The real time changes from run to run, so only ranges are checked; hour and minute are not
// checked.
TEST(Clock, HostClockIsWithinTheDosRange) {
    const DateTime now = date_time_host();
    EXPECT_GE(now.year, 1980);
    EXPECT_LE(now.year, 2099);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.second, 59);
}

// The headless backend is opened first, so date_time_now returns exactly the time the test sets.
TEST(Clock, HeadlessClockIsTheOneTheTestSets) {
    headless_open();
    headless_set_time(DateTime{2001, 2, 3, 4, 5, 6});
    EXPECT_TRUE(same(date_time_now(), DateTime{2001, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace platform
