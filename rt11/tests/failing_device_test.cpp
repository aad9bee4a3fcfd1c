// The test devices themselves: the memory device, and the failing wrapper
// failing exactly where its plan says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt11/tests/failing_device.h"

namespace {

// One call and the result it must return, 0 or -1.
struct Request {
    uint32_t first;
    uint32_t count;
    int result;
};

struct WriteCase {
    const char* what;
    FailingPlan plan;
    std::vector<Request> requests;
    // One character per block of the 8-block device.
    std::string written;  // per block of 8: W written, . untouched
    // The expected write_attempts after all requests.
    uint32_t attempts;
};

TEST(FailingDevice, WritesFailWhereThePlanSays)
{
    FailingPlan third;
    third.fail_write = 3;
    FailingPlan third_alone = third;
    third_alone.only_that_write = true;
    FailingPlan from_five;
    from_five.writes_fail_from = 5;
    // Trace of "the third block and all after it": {0,1} is attempt 1; {2,2} writes block 2 as
    // attempt 2 and fails on attempt 3; {6,1} is past the failure, passes nothing, yet counts as
    // attempt 4. With "from block 5 on", {3,3} writes 3 and 4 and fails on 5 (3 attempts); {0,1}
    // makes 4, and {7,1} fails at once as attempt 5.
    const WriteCase cases[] = {
        {"no plan", {}, {{0, 2, 0}, {2, 2, 0}}, "WWWW....", 4},
        {"the third block and all after it", third, {{0, 1, 0}, {2, 2, -1}, {6, 1, -1}}, "W.W.....", 4},
        {"the third block alone", third_alone, {{0, 1, 0}, {2, 2, -1}, {6, 2, 0}}, "W.W...WW", 5},
        {"the third block as the first of a run", third, {{0, 2, 0}, {2, 3, -1}}, "WW......", 3},
        {"from block 5 on", from_five, {{3, 3, -1}, {0, 1, 0}, {7, 1, -1}}, "W..WW...", 5},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh zeroed device per case, so untouched blocks read '.'.
        const auto bytes = std::make_shared<std::vector<uint8_t>>(8 * kRtBlockBytes, 0);
        FailingDevice failing = failing_device(memory_device(bytes), c.plan);
        // Three blocks of 0x57 cover the longest request.
        const std::vector<uint8_t> data(3 * kRtBlockBytes, 0x57);
        for (const Request& r : c.requests) {
            RtError error;
            EXPECT_EQ(rt_device_write(failing.device, r.first, r.count, data, error), r.result) << r.first;
            if (r.result != 0) {
                EXPECT_EQ(error.code, kRtErrWrite);
                EXPECT_EQ(error.status, c.plan.status);
            }
        }
        std::string written;
        for (uint32_t block = 0; block < 8; ++block)
            written += (*bytes)[block * kRtBlockBytes] == 0x57 ? 'W' : '.';
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(failing.log->write_attempts, c.attempts);
    }
}

TEST(FailingDevice, ReadsFailFromABlockOnAndThePlanMayChange)
{
    FailingPlan plan;
    plan.reads_fail_from = 4;
    plan.status = 0x10;
    // Block b holds b + 1, so block 2 reads 3, block 3 reads 4, and block 4 fails, leaving the
    // buffer's zero.
    FailingDevice failing = failing_device(memory_device(numbered_bytes(8)), plan);
    const RtBlockDevice copy = failing.device;  // copies share the plan

    std::vector<uint8_t> buffer(3 * kRtBlockBytes, 0);
    RtError error;
    EXPECT_EQ(rt_device_read(copy, 2, 3, buffer, error), -1);
    EXPECT_EQ(error.code, kRtErrRead);
    EXPECT_EQ(error.status, 0x10);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(buffer[kRtBlockBytes], 4);
    EXPECT_EQ(buffer[2 * kRtBlockBytes], 0);
    EXPECT_EQ(failing.log->blocks_read, 2u);
    EXPECT_EQ(failing.log->failures, 1u);

    // The medium comes back.
    failing.plan->reads_fail_from = kNeverFails;
    // The plan change made through failing.plan reaches the copy too, so its third block now reads
    // 5.
    EXPECT_EQ(rt_device_read(copy, 2, 3, buffer, error), 0);
    EXPECT_EQ(buffer[2 * kRtBlockBytes], 5);
}

TEST(FailingDevice, MemoryDeviceHasTheBuffersBlocks)
{
    // Five blocks plus a 100-byte tail that is not a block.
    const auto bytes = std::make_shared<std::vector<uint8_t>>(5 * kRtBlockBytes + 100, 0);
    const RtBlockDevice memory = memory_device(bytes);
    EXPECT_EQ(memory.blocks, 5u);
    EXPECT_EQ(memory.limit, 5u);
    EXPECT_FALSE(memory.read_only);
    const std::vector<uint8_t> data(kRtBlockBytes, 0x31);
    RtError error;
    ASSERT_EQ(rt_device_write(memory, 4, 1, data, error), 0);
    EXPECT_EQ((*bytes)[4 * kRtBlockBytes + 511], 0x31);
    EXPECT_EQ((*bytes)[5 * kRtBlockBytes], 0) << "the bytes after the last whole block";
    // Block 5 is past the last block (4), so the write is refused.
    EXPECT_EQ(rt_device_write(memory, 5, 1, data, error), -1);
}

}  // namespace
