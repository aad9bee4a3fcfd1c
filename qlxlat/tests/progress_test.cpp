// Where the progress display runs, against the byte-by-byte rule: after
// each byte, percent = done * 100 / size; show it when it is even, above 0
// and not shown yet.
#include <gtest/gtest.h>

#include <vector>

#include "qlxlat/progress.h"

namespace {

struct Stop {
    uint64_t at;
    int percent;
    bool operator==(const Stop&) const = default;
};

std::vector<Stop> byte_by_byte(uint64_t size, uint64_t length)
{
    std::vector<Stop> stops;
    int last = 0;
    for (uint64_t done = 1; done <= length; ++done) {
        const int percent = static_cast<int>(done * 100 / size);
        if (percent % 2 == 0 && percent > 0 && percent != last) {
            last = percent;
            stops.push_back({done, percent});
        }
    }
    return stops;
}

std::vector<Stop> jumping(uint64_t size, uint64_t length)
{
    std::vector<Stop> stops;
    uint64_t done = 0;
    int shown = 0;
    for (;;) {
        int percent = 0;
        done = xlat::next_progress_byte(done, size, shown, percent);
        if (done > length)
            return stops;
        shown = percent;
        stops.push_back({done, percent});
    }
}

TEST(Progress, MatchesTheByteRule)
{
    std::vector<uint64_t> sizes;
    for (uint64_t s = 10; s <= 400; ++s)
        sizes.push_back(s);
    for (uint64_t s : {999ull, 1000ull, 1001ull, 4097ull, 65536ull, 123457ull})
        sizes.push_back(s);
    for (uint64_t size : sizes) {
        ASSERT_EQ(jumping(size, size), byte_by_byte(size, size)) << size;
        // a file that grew by a third after it was listed
        ASSERT_EQ(jumping(size, size + size / 3), byte_by_byte(size, size + size / 3)) << size;
    }
}

TEST(Progress, StopsPerFile)
{
    EXPECT_EQ(jumping(100, 100).size(), 50u);
    EXPECT_EQ(jumping(10, 10).size(), 10u);
    EXPECT_EQ(jumping(1000000, 1000000).size(), 50u);
    EXPECT_EQ(jumping(10, 10).back().percent, 100);
}

TEST(Progress, LargeFilesDoNotOverflow)
{
    // 50 GB: done * 100 is far beyond 32 bits
    const uint64_t size = 50ull * 1000 * 1000 * 1000;
    int percent = 0;
    const uint64_t at = xlat::next_progress_byte(0, size, 0, percent);
    EXPECT_EQ(percent, 2);
    EXPECT_EQ(at, size / 50);
    EXPECT_EQ(xlat::next_progress_byte(size - 1, size, 98, percent), size);
    EXPECT_EQ(percent, 100);
}

}  // namespace
