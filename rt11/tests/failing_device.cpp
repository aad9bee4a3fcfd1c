/*
 * Builds test block devices. memory_device reads and writes straight into a shared byte vector,
 * and failing_device wraps another device in read and write closures that follow a plan and count
 * into a log. Each request is cut at the first block the plan makes fail: the blocks before it go
 * to the inner device, then fail() counts the failure and reports the plan's status. The plan, the
 * log and the inner device sit in shared_ptrs captured by the closures, so every copy of the
 * device sees the same ones and a test can change the plan between calls.
 */
#include "rt11/tests/failing_device.h"

#include <algorithm>
#include <cstring>

#include "rt11/tests/image_files.h"

namespace {

// The error is reset first so no field from an earlier error survives. It always returns -1, so
// the closures can return its result directly.
int fail(const FailingPlan& plan, FailingLog& log, int code, RtError& error)
{
    ++log.failures;
    error = RtError{};
    error.code = code;
    error.status = plan.status;
    return -1;
}

// Blocks of a run from `first` before the first one at or past `from`.
uint32_t before(uint32_t first, uint32_t count, uint32_t from)
{
    // E.g. first 3, count 3, from 5 gives min(3, 2) = 2, blocks 3 and 4. With from at kNeverFails
    // the whole run passes.
    if (from <= first)
        return 0;
    return std::min(count, from - first);
}

// Blocks of the next write of `count` that go through before the plan's
// failing attempt.
uint32_t writes_before_failure(const FailingPlan& plan, const FailingLog& log, uint32_t count)
{
    if (plan.fail_write == 0)
        return count;
    // 64 bits, so adding 1 cannot wrap at the uint32_t maximum.
    const uint64_t next = static_cast<uint64_t>(log.write_attempts) + 1;  // attempt number of the run's first block
    // Past the failing attempt, a one-off fault lets the whole run through, while a lasting one
    // lets nothing through.
    if (next > plan.fail_write)
        return plan.only_that_write ? count : 0;
    // E.g. fail_write 3 after one attempt: next is 2, so a run of 2 writes min(2, 1) = 1 block,
    // and its second block is attempt 3, which fails.
    return static_cast<uint32_t>(std::min<uint64_t>(count, plan.fail_write - next));
}

}  // namespace

FailingDevice failing_device(RtBlockDevice inner, const FailingPlan& plan)
{
    FailingDevice failing;
    failing.plan = std::make_shared<FailingPlan>(plan);
    failing.log = std::make_shared<FailingLog>();
    failing.device.name = inner.name;
    failing.device.blocks = inner.blocks;
    failing.device.limit = inner.limit;
    failing.device.read_only = inner.read_only;
    failing.device.lock = inner.lock;
    failing.device.unlock = inner.unlock;
    failing.device.flush = inner.flush;
    failing.device.sync = inner.sync;
    // inner's other members were copied above before it is moved here.
    const auto below = std::make_shared<RtBlockDevice>(std::move(inner));

    const std::shared_ptr<FailingPlan> shared_plan = failing.plan;
    const std::shared_ptr<FailingLog> log = failing.log;

    failing.device.read = [shared_plan, log, below](uint32_t first, uint32_t count, std::span<uint8_t> out,
                                                    RtError& error) {
        const uint32_t good = before(first, count, shared_plan->reads_fail_from);
        // Only the good blocks are read. An inner error is returned as it is, without fail(), so
        // it is not counted in failures.
        if (good > 0 && rt_device_read(*below, first, good, out, error) != 0)
            return -1;
        log->blocks_read += good;
        return good < count ? fail(*shared_plan, *log, kRtErrRead, error) : 0;
    };
    failing.device.write = [shared_plan, log, below](uint32_t first, uint32_t count, std::span<const uint8_t> in,
                                                     RtError& error) {
        // Whichever limit cuts the run first decides how many blocks pass.
        const uint32_t good = std::min(before(first, count, shared_plan->writes_fail_from),
                                       writes_before_failure(*shared_plan, *log, count));
        // The failing block counts as an attempt; the ones after it in the
        // run are never tried.
        log->write_attempts += good < count ? good + 1 : good;
        // Attempts were already counted, so an inner write error still leaves them in the log.
        if (good > 0 && rt_device_write(*below, first, good, in, error) != 0)
            return -1;
        log->blocks_written += good;
        return good < count ? fail(*shared_plan, *log, kRtErrWrite, error) : 0;
    };
    return failing;
}

RtBlockDevice memory_device(std::shared_ptr<std::vector<uint8_t>> bytes)
{
    RtBlockDevice device;
    device.name = "memory";
    // Division drops a partial block at the end of the buffer.
    device.blocks = static_cast<uint32_t>(bytes->size() / kRtBlockBytes);
    device.limit = device.blocks;
    device.read = [bytes](uint32_t first, uint32_t count, std::span<uint8_t> out, RtError&) {
        std::memcpy(out.data(), bytes->data() + static_cast<std::size_t>(first) * kRtBlockBytes,
                    static_cast<std::size_t>(count) * kRtBlockBytes);
        return 0;
    };
    device.write = [bytes](uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError&) {
        std::memcpy(bytes->data() + static_cast<std::size_t>(first) * kRtBlockBytes, in.data(),
                    static_cast<std::size_t>(count) * kRtBlockBytes);
        return 0;
    };
    return device;
}

std::shared_ptr<std::vector<uint8_t>> numbered_bytes(uint32_t blocks)
{
    // Every byte of block b holds b + 1 modulo 256, so any read shows which block it came from.
    return std::make_shared<std::vector<uint8_t>>(numbered_blocks(blocks));
}
