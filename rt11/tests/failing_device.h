// Test devices: a device over a memory buffer, and a wrapper that makes
// any device fail on purpose, for the tests of what a failed write or read
// leaves behind.
//
// The wrapper counts every block it is asked to write.  The plan says
// which attempt fails (the n-th block written, and from then on every one,
// as on a medium that is gone; or that one alone, as on a transient
// fault), and from which block number on reads or writes fail (a medium
// that ends there).  A request that meets a failing block has the blocks
// before it done, as a real device would.  Plan and log are shared by all
// copies of the device, so a test changes the plan between requests and
// reads the log afterwards.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "rt11/block_device.h"

inline constexpr uint32_t kNeverFails = std::numeric_limits<uint32_t>::max();

struct FailingPlan {
    uint32_t fail_write = 0;      // the n-th block write (1 = the first) fails; 0: none
    bool only_that_write = false; // false: every write after it fails too
    uint32_t reads_fail_from = kNeverFails;   // reads of this block and beyond fail
    uint32_t writes_fail_from = kNeverFails;  // writes of this block and beyond fail
    uint16_t status = kRtStatusSectorNotFound;  // what a failure reports
};

struct FailingLog {
    uint32_t write_attempts = 0;  // blocks the device was asked to write, the failing ones included
    uint32_t blocks_written = 0;  // blocks that reached the device underneath
    uint32_t blocks_read = 0;
    uint32_t failures = 0;        // requests that failed here
};

struct FailingDevice {
    std::shared_ptr<FailingPlan> plan;
    std::shared_ptr<FailingLog> log;
    RtBlockDevice device;
};

// `inner` behind the plan; size, limit, read-only flag, lock, flush and
// sync are inner's.
FailingDevice failing_device(RtBlockDevice inner, const FailingPlan& plan = {});

// A device whose blocks are `bytes` (blocks = limit = bytes / 512), read
// and written in place.
RtBlockDevice memory_device(std::shared_ptr<std::vector<uint8_t>> bytes);

// `blocks` blocks, every byte of block b holding b + 1 (mod 256).
std::shared_ptr<std::vector<uint8_t>> numbered_bytes(uint32_t blocks);
