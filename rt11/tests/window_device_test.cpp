// Logical disks as windows into another device: the fence both ways, the
// sums that never wrap, and windows inside windows.
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <vector>

#include "rt11/tests/failing_device.h"
#include "rt11/window_device.h"

namespace {

// Fill for buffers, so a block the window did not deliver still reads this value.
constexpr uint8_t kUntouched = 0xEE;

// One access to a 5-block window: its first block and block count, the expected return value, and
// how many blocks actually moved.
struct FenceCase {
    uint32_t first;
    uint32_t count;
    int result;
    // For {4, 2}, window block 4 moves and block 5 is refused, so done is 1.
    uint32_t done;  // blocks of the run moved before it failed
};

// A window of blocks 10-14 of a 40-block device.
const FenceCase kFence[] = {
    {0, 1, 0, 1},
    {4, 1, 0, 1},
    {0, 5, 0, 5},
    {5, 1, -1, 0},
    {4, 2, -1, 1},
    {30, 1, -1, 0},
    {0xFFFFFFFFu, 1, -1, 0},
};

TEST(WindowDevice, ReadsStayInsideTheFence)
{
    for (const FenceCase& c : kFence) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.count);
        // A fresh device per case, so the read counters start at zero.
        FailingDevice below = failing_device(memory_device(numbered_bytes(40)));
        const RtBlockDevice window = rt_window_device(below.device, 10, 5);
        EXPECT_EQ(window.blocks, 5u);
        std::vector<uint8_t> buffer(c.count * kRtBlockBytes, kUntouched);
        RtError error;
        EXPECT_EQ(rt_device_read(window, c.first, c.count, buffer, error), c.result);
        // Only blocks inside the fence reach the device below, so its count equals `done`.
        EXPECT_EQ(below.log->blocks_read, c.done);
        for (uint32_t i = 0; i < c.count; ++i)
            EXPECT_EQ(buffer[i * kRtBlockBytes], i < c.done ? 10 + c.first + i + 1 : kUntouched) << i;
        if (c.result != 0) {
            EXPECT_EQ(error.code, kRtErrRead);
            EXPECT_EQ(error.status, kRtStatusOutsideDisk);
        }
    }
}

TEST(WindowDevice, WritesStayInsideTheFence)
{
    for (const FenceCase& c : kFence) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.count);
        const auto bytes = numbered_bytes(40);
        const RtBlockDevice window = rt_window_device(memory_device(bytes), 10, 5);
        const std::vector<uint8_t> data(c.count * kRtBlockBytes, 0x5A);
        RtError error;
        EXPECT_EQ(rt_device_write(window, c.first, c.count, data, error), c.result);
        for (uint32_t block = 0; block < 40; ++block) {
            // The written blocks below are 10+first up to 10+first+done-1; every other block must
            // keep its number b + 1.
            const bool inside_run = block >= 10 + c.first && block - (10 + c.first) < c.done;
            EXPECT_EQ((*bytes)[block * kRtBlockBytes], inside_run ? 0x5A : block + 1) << "block " << block;
        }
        if (c.result != 0) {
            EXPECT_EQ(error.code, kRtErrWrite);
            EXPECT_EQ(error.status, kRtStatusOutsideDisk);
        }
    }
}

TEST(WindowDevice, BeyondTheDeviceBelowItsOwnRefusalHolds)
{
    FailingPlan plan;
    // Below reads fail from block 39 with status 0x10; the window starts at 36 and claims 10
    // blocks, but the device has only 40.
    plan.reads_fail_from = 39;
    plan.status = 0x10;
    FailingDevice below = failing_device(memory_device(numbered_bytes(40)), plan);
    // A logical disk whose entry claims more than the disk has.
    const RtBlockDevice window = rt_window_device(below.device, 36, 10);
    std::vector<uint8_t> buffer(6 * kRtBlockBytes, kUntouched);
    RtError error;
    ASSERT_EQ(rt_device_read(window, 0, 3, buffer, error), 0);
    // Window block 2 is below block 38, whose first byte is 39.
    EXPECT_EQ(buffer[2 * kRtBlockBytes], 39);
    // Window blocks 2–3 are below blocks 38–39; the planned fault at 39 fails the read with the
    // status from below.
    EXPECT_EQ(rt_device_read(window, 2, 2, buffer, error), -1);
    EXPECT_EQ(error.status, 0x10) << "the status of the device below";
    // Window block 4 is inside the window but is below block 40, past the device; the status is
    // kRtStatusOutsideDisk, not the plan's 0x10.
    EXPECT_EQ(rt_device_read(window, 4, 1, buffer, error), -1);
    EXPECT_EQ(error.status, kRtStatusOutsideDisk);
}

TEST(WindowDevice, BaseArithmeticNeverWraps)
{
    FailingDevice below = failing_device(memory_device(numbered_bytes(40)));
    const struct {
        uint32_t first;
        uint32_t length;
        uint32_t block;
    } cases[] = {
        {0xFFFFFFF0u, 0x20, 0x10},      // the sum would be 0x1_0000_0000: block 0
        {0xFFFFFFF0u, 0x20, 0x15},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1},
        {65000, 65535, 536},            // inside the window, past anything below
    };
    // Each case must be refused, both reading and writing, and the buffer must not be touched.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.block);
        const RtBlockDevice window = rt_window_device(below.device, c.first, c.length);
        std::vector<uint8_t> buffer(kRtBlockBytes, kUntouched);
        RtError error;
        EXPECT_EQ(rt_device_read(window, c.block, 1, buffer, error), -1);
        EXPECT_EQ(error.status, kRtStatusOutsideDisk);
        EXPECT_EQ(rt_device_write(window, c.block, 1, buffer, error), -1);
        EXPECT_EQ(error.status, kRtStatusOutsideDisk);
        EXPECT_EQ(buffer[0], kUntouched);
    }
    // No case reached the device below at all.
    EXPECT_EQ(below.log->blocks_read, 0u);
    EXPECT_EQ(below.log->blocks_written, 0u);
}

TEST(WindowDevice, WindowsNest)
{
    const auto bytes = numbered_bytes(60);
    // Blocks 10-29 below; inside it, a logical disk of its blocks 5-12.
    const RtBlockDevice outer = rt_window_device(memory_device(bytes), 10, 20);
    const RtBlockDevice inner = rt_window_device(outer, 5, 8);
    EXPECT_EQ(inner.blocks, 8u);
    std::vector<uint8_t> buffer(2 * kRtBlockBytes, kUntouched);
    RtError error;
    ASSERT_EQ(rt_device_read(inner, 0, 2, buffer, error), 0);
    // Inner block 0 is outer block 5, which is below block 15, whose first byte is 16.
    EXPECT_EQ(buffer[0], 16);
    EXPECT_EQ(buffer[kRtBlockBytes], 17);
    // Block 8 equals the inner window's length, so it lies outside.
    EXPECT_EQ(rt_device_read(inner, 8, 1, buffer, error), -1);

    // An inner window that claims more than the outer one holds stops at
    // the outer fence.
    const RtBlockDevice greedy = rt_window_device(outer, 15, 30);
    // Greedy block 4 is outer block 19, which is below block 29, whose first byte is 30.
    ASSERT_EQ(rt_device_read(greedy, 4, 1, buffer, error), 0);
    EXPECT_EQ(buffer[0], 30);
    const std::vector<uint8_t> data(kRtBlockBytes, 0x5A);
    // Greedy block 5 would be outer block 20, past the outer window's 20 blocks, so the write is
    // refused.
    EXPECT_EQ(rt_device_write(greedy, 5, 1, data, error), -1);
    EXPECT_EQ(error.status, kRtStatusOutsideDisk);
    EXPECT_EQ((*bytes)[30 * kRtBlockBytes], 31) << "block 30 below lies outside the outer window";
}

TEST(WindowDevice, ReadOnlyFlagAndLockAreTheDeviceBelows)
{
    auto locks = std::make_shared<int>(0);
    RtBlockDevice below = memory_device(numbered_bytes(20));
    below.read_only = true;
    // The lock succeeds only when no one holds it, so a second lock through the window would fail.
    below.lock = [locks]() { return ++*locks == 1 ? 0 : -1; };
    below.unlock = [locks]() { --*locks; };
    const RtBlockDevice window = rt_window_device(rt_window_device(below, 2, 10), 1, 5);
    EXPECT_TRUE(window.read_only);
    const std::vector<uint8_t> data(kRtBlockBytes, 0);
    RtError error;
    EXPECT_EQ(rt_device_write(window, 0, 1, data, error), -1);
    EXPECT_EQ(error.status, kRtStatusWriteProtected);
    ASSERT_TRUE(window.lock);
    // Locking through two window layers changes the counter of the device below, so the window
    // calls that device's own lock.
    EXPECT_EQ(window.lock(), 0);
    EXPECT_EQ(*locks, 1);
    window.unlock();
    EXPECT_EQ(*locks, 0);
}

TEST(WindowDevice, FlushAndSyncAreTheDeviceBelows)
{
    using Call = int (*)(const RtBlockDevice&, RtError&);
    const struct {
        const char* what;
        // Pairs a device member with the free function that calls it, so one loop checks both
        // flush and sync.
        std::function<int(RtError&)> RtBlockDevice::*member;
        Call call;
    } cases[] = {
        {"flush", &RtBlockDevice::flush, rt_device_flush},
        {"sync", &RtBlockDevice::sync, rt_device_sync},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto calls = std::make_shared<int>(0);
        RtBlockDevice below = memory_device(numbered_bytes(20));
        // Succeeds on the first call and fails on every call after that.
        below.*c.member = [calls](RtError&) { return ++*calls == 1 ? 0 : -1; };
        const RtBlockDevice window = rt_window_device(rt_window_device(below, 2, 10), 1, 5);
        RtError error;
        // Each call through two window layers reaches the device below once, so the count is 2.
        EXPECT_EQ(c.call(window, error), 0);
        EXPECT_EQ(c.call(window, error), -1);
        EXPECT_EQ(*calls, 2);
        // The installed function never touches `error`, yet its failure reports kRtErrWrite.
        EXPECT_EQ(error.code, kRtErrWrite);
    }
}

}  // namespace
