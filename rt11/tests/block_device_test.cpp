// The checks every device shares, made by rt_device_read and
// rt_device_write before and around the device's own functions.
#include <gtest/gtest.h>

#include <functional>

#include <vector>

#include "rt11/block_device.h"
#include "rt11/tests/failing_device.h"

namespace {

// The fill for buffer bytes that no read should touch.
constexpr uint8_t kUntouched = 0xEE;
constexpr uint32_t kBlocks = 8;

// One run, tried both as a read and as a write, with the blocks the device itself moved.
struct RunCase {
    uint32_t first;
    uint32_t count;
    std::size_t buffer_blocks;
    int result;
    uint16_t status;     // when it fails
    uint32_t done;       // blocks of the run that were moved
    const char* what;
};

// On an 8-block device, the run from 6 of 3 moves blocks 6 and 7 and stops at 8. 0xFFFFFFFF plus 2
// would wrap to 1 in 32 bits, yet it must be refused with nothing moved. A one-block buffer for a
// count of 2 is refused before any block moves.
const RunCase kRuns[] = {
    {2, 3, 3, 0, 0, 3, "a run inside the device"},
    {0, 8, 8, 0, 0, 8, "the whole device"},
    {6, 3, 3, -1, kRtStatusOutsideDisk, 2, "a run past the end keeps the blocks before it"},
    {8, 1, 1, -1, kRtStatusOutsideDisk, 0, "the block at the limit"},
    {0xFFFFFFFFu, 2, 2, -1, kRtStatusOutsideDisk, 0, "a run at the top of the numbers does not wrap"},
    {0, 2, 1, -1, kRtStatusBadRequest, 0, "a buffer too small for the count"},
    {3, 0, 0, 0, 0, 0, "nothing asked"},
};

TEST(BlockDevice, ReadsAreCheckedAndStopAtTheLimit)
{
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.what);
        // failing_device wraps the memory device and logs the blocks that pass through it.
        FailingDevice counted = failing_device(memory_device(numbered_bytes(kBlocks)));
        std::vector<uint8_t> buffer(c.buffer_blocks * kRtBlockBytes, kUntouched);
        RtError error;
        EXPECT_EQ(rt_device_read(counted.device, c.first, c.count, buffer, error), c.result);
        EXPECT_EQ(counted.log->blocks_read, c.done);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            const std::size_t block = i / kRtBlockBytes;
            // Each block's bytes hold its number plus one (block 7 reads 8 below), so the second
            // block of a run from 2 must hold 4. Bytes past the moved blocks keep the fill.
            const uint8_t expected = block < c.done ? static_cast<uint8_t>(c.first + block + 1) : kUntouched;
            ASSERT_EQ(buffer[i], expected) << "byte " << i;
        }
        if (c.result != 0) {
            EXPECT_EQ(error.code, kRtErrRead);
            EXPECT_EQ(error.status, c.status);
        }
    }
}

TEST(BlockDevice, WritesAreCheckedAndStopAtTheLimit)
{
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.what);
        const auto bytes = numbered_bytes(kBlocks);
        const std::vector<uint8_t> before = *bytes;
        FailingDevice counted = failing_device(memory_device(bytes));
        const std::vector<uint8_t> data(c.buffer_blocks * kRtBlockBytes, 0x5A);
        RtError error;
        EXPECT_EQ(rt_device_write(counted.device, c.first, c.count, data, error), c.result);
        EXPECT_EQ(counted.log->blocks_written, c.done);
        for (uint32_t block = 0; block < kBlocks; ++block) {
            // A block counts as written only inside the moved part of the run, and only each
            // block's first byte is compared.
            const bool written = block >= c.first && block - c.first < c.done;
            const uint8_t expected = written ? 0x5A : before[block * kRtBlockBytes];
            EXPECT_EQ((*bytes)[block * kRtBlockBytes], expected) << "block " << block;
        }
        if (c.result != 0) {
            EXPECT_EQ(error.code, kRtErrWrite);
            EXPECT_EQ(error.status, c.status);
        }
    }
}

TEST(BlockDevice, ReadOnlyDeviceRefusesEveryWriteBeforeTheDeviceIsAsked)
{
    const auto bytes = numbered_bytes(kBlocks);
    const std::vector<uint8_t> before = *bytes;
    FailingDevice counted = failing_device(memory_device(bytes));
    // read_only is set on the wrapped device, so the refusal has to come from rt_device_write
    // itself.
    counted.device.read_only = true;
    const std::vector<uint8_t> data(2 * kRtBlockBytes, 0);
    RtError error;
    EXPECT_EQ(rt_device_write(counted.device, 1, 2, data, error), -1);
    EXPECT_EQ(error.code, kRtErrWrite);
    EXPECT_EQ(error.status, kRtStatusWriteProtected);
    // write_attempts counts calls into the device's write, so zero shows it was never asked.
    EXPECT_EQ(counted.log->write_attempts, 0u);
    EXPECT_EQ(*bytes, before);
    // Reading goes on as ever.
    std::vector<uint8_t> block(kRtBlockBytes);
    EXPECT_EQ(rt_device_read(counted.device, 7, 1, block, error), 0);
    EXPECT_EQ(block[0], 8);
}

TEST(BlockDevice, DeviceWithoutFunctionsRefusesEverything)
{
    RtBlockDevice none;
    // No read or write function is set, so both calls must fail as bad requests and leave the
    // buffer alone.
    none.blocks = none.limit = kBlocks;
    std::vector<uint8_t> buffer(kRtBlockBytes, kUntouched);
    RtError error;
    EXPECT_EQ(rt_device_read(none, 0, 1, buffer, error), -1);
    EXPECT_EQ(error.code, kRtErrRead);
    EXPECT_EQ(error.status, kRtStatusBadRequest);
    error = RtError{};
    EXPECT_EQ(rt_device_write(none, 0, 1, buffer, error), -1);
    EXPECT_EQ(error.code, kRtErrWrite);
    EXPECT_EQ(error.status, kRtStatusBadRequest);
    EXPECT_EQ(buffer, std::vector<uint8_t>(kRtBlockBytes, kUntouched));
}

TEST(BlockDevice, DeviceFailureComesBackWithTheOperationsCode)
{
    RtBlockDevice silent;
    silent.blocks = silent.limit = kBlocks;
    // A device that fails without saying more than its status.
    silent.read = [](uint32_t, uint32_t, std::span<uint8_t>, RtError& error) {
        error.status = 0x10;
        return -1;
    };
    // The write fails without a status, so the 0 expected afterwards shows that the status the
    // read left does not survive into the write's error.
    silent.write = [](uint32_t, uint32_t, std::span<const uint8_t>, RtError&) { return -1; };
    std::vector<uint8_t> buffer(kRtBlockBytes);
    RtError error;
    // The expected codes below show that this stale code is overwritten by each operation's own
    // code.
    error.code = kRtErrDirectory;  // whatever an earlier failure left
    EXPECT_EQ(rt_device_read(silent, 0, 1, buffer, error), -1);
    EXPECT_EQ(error.code, kRtErrRead);
    EXPECT_EQ(error.status, 0x10);
    EXPECT_EQ(rt_device_write(silent, 0, 1, buffer, error), -1);
    EXPECT_EQ(error.code, kRtErrWrite);
    EXPECT_EQ(error.status, 0);
}

// Flush and sync: a device may have neither; the call then succeeds at
// once, and a failure comes back as a write's.
TEST(BlockDevice, FlushAndSyncAreOptionalAndFailAsAWrite)
{
    using Call = int (*)(const RtBlockDevice&, RtError&);
    const struct {
        const char* what;
        // A pointer to the member that holds the optional function, so one loop sets flush in one
        // case and sync in the other.
        std::function<int(RtError&)> RtBlockDevice::*member;
        Call call;
    } cases[] = {
        {"flush", &RtBlockDevice::flush, rt_device_flush},
        {"sync", &RtBlockDevice::sync, rt_device_sync},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RtBlockDevice device = memory_device(numbered_bytes(kBlocks));
        RtError error;
        error.code = kRtErrDirectory;
        EXPECT_EQ(c.call(device, error), 0) << "a device without the function has nothing to do";

        int calls = 0;
        uint16_t status = 0;
        // A status of 0 means success, and calls shows that each device call reaches the installed
        // function exactly once.
        device.*c.member = [&](RtError& failure) {
            ++calls;
            if (status == 0)
                return 0;
            failure.status = status;
            return -1;
        };
        EXPECT_EQ(c.call(device, error), 0);
        EXPECT_EQ(calls, 1);
        status = 0x20;
        // The function's status comes through, with the code set to kRtErrWrite for flush and sync
        // alike.
        EXPECT_EQ(c.call(device, error), -1);
        EXPECT_EQ(error.code, kRtErrWrite);
        EXPECT_EQ(error.status, 0x20);
        EXPECT_EQ(calls, 2);
    }
}

}  // namespace
