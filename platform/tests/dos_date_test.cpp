// DOS packed dates and times: packing, unpacking and clamping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/files.h"

namespace {

using namespace platform;

// Fixture that sets TZ to UTC before every test and calls tzset so the C library rereads it after
// setenv. Any local-time conversion in the code under test then works in UTC, and the expected
// Unix times below hold on any host.
class DosDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// Builds a DOS date word with years since 1980 in bits 9-15, the month in bits 5-8 and the day in
// bits 0-4. Example: 2000-02-29 gives (20 << 9) | (2 << 5) | 29 = 10240 + 64 + 29 = 10333.
constexpr uint16_t date_word(int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
// Builds a DOS time word with the hour in bits 11-15, the minute in bits 5-10 and half the seconds
// in bits 0-4. An odd second therefore lands on the even second below it, so 23:59:59 packs as
// 23:59:58.
constexpr uint16_t time_word(int hour, int minute, int second) {
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

// Each Unix time is packed and both words are compared. Times before 1980-01-01 clamp to its first
// second, and times after 2107 clamp to that year's last even second. INT64_MIN and INT64_MAX must
// clamp the same way. Example: 951782400 is 2000-02-29 00:00, so adding 86399 reaches 23:59:59,
// which packs as :58.
TEST_F(DosDateTest, PacksAndClamps) {
    struct Case {
        int64_t unix_time;
        uint16_t date;
        uint16_t time;
    };
    const Case cases[] = {
        {315532800, date_word(1980, 1, 1), time_word(0, 0, 0)},            // first DOS day
        {0, date_word(1980, 1, 1), time_word(0, 0, 0)},                    // 1970: clamped up
        {-5000000000LL, date_word(1980, 1, 1), time_word(0, 0, 0)},
        {951782400 + 86399, date_word(2000, 2, 29), time_word(23, 59, 58)},  // odd second halves
        {1781280015, date_word(2026, 6, 12), time_word(16, 0, 14)},
        {4354819199LL, date_word(2107, 12, 31), time_word(23, 59, 58)},    // last DOS second
        {4354819200LL, date_word(2107, 12, 31), time_word(23, 59, 58)},    // 2108: clamped down
        {INT64_MAX, date_word(2107, 12, 31), time_word(23, 59, 58)},
        {INT64_MIN, date_word(1980, 1, 1), time_word(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Zeroed first, so a word the call never writes shows up as a mismatch and not as an
        // indeterminate value.
        uint16_t date = 0;
        uint16_t time = 0;
        pack_dos_date_time(c.unix_time, date, time);
        EXPECT_EQ(date, c.date) << c.unix_time;
        EXPECT_EQ(time, c.time) << c.unix_time;
    }
}

// Fields out of range are pulled to the nearest valid value, not rejected. Example: 2000-02-29
// 23:59:58 unpacks to 951782400 + 86398 = 951868798.
TEST_F(DosDateTest, UnpacksAndPullsFieldsIntoRange) {
    struct Case {
        uint16_t date;
        uint16_t time;
        int64_t unix_time;
    };
    const Case cases[] = {
        {date_word(1980, 1, 1), time_word(0, 0, 0), 315532800},
        {date_word(2000, 2, 29), time_word(23, 59, 58), 951868798},
        {date_word(1990, 3, 15), time_word(13, 45, 30), 637508730},
        // Month 0 reads as January, day 0 as the first.
        {static_cast<uint16_t>((10 << 9) | (0 << 5) | 0), 0, 631152000},
        // Month 15 reads as December; day 31 of a 30-day month as the 30th.
        {static_cast<uint16_t>((10 << 9) | (15 << 5) | 5), 0, 660355200},
        {date_word(1990, 4, 31), 0, 641433600},
        // Hour 31, minute 63 and second 62 read as 23:59:58.
        {date_word(1990, 1, 1), 0xFFFF, 631238398},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unpack_dos_date_time(c.date, c.time), c.unix_time) << std::hex << c.date << " " << c.time;
    }
}

// Packing and then unpacking gives back the same time only for even seconds, because the time word
// stores seconds in units of two. Every sample here is even and lies between 1980 and the end of
// 2107.
TEST_F(DosDateTest, RoundTripKeepsEvenSeconds) {
    for (const int64_t t : {315532800LL, 637508730LL, 1700000000LL, 4354819198LL}) {
        uint16_t date = 0;
        uint16_t time = 0;
        pack_dos_date_time(t, date, time);
        EXPECT_EQ(unpack_dos_date_time(date, time), t);
    }
}

}  // namespace
