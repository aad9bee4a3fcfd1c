// The end of a change: the device's flush runs while the lock is still
// held, its failure comes back, and the lock is given back either way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt11/rt_change.h"
#include "rt11/tests/failing_device.h"

namespace {

TEST(ChangeEnd, FlushesUnderTheLockThenGivesItBack)
{
    for (const bool flush_fails : {false, true}) {
        SCOPED_TRACE(flush_fails);
        auto steps = std::make_shared<std::string>();
        RtVolume volume;
        volume.device = memory_device(numbered_bytes(20));
        volume.device.lock = [steps]() {
            *steps += "lock ";
            return 0;
        };
        volume.device.unlock = [steps]() { *steps += "unlock "; };
        volume.device.flush = [steps, flush_fails](RtError& error) {
            *steps += "flush ";
            if (!flush_fails)
                return 0;
            error.code = kRtErrDosWrite;
            error.sys_errno = 28;
            return -1;
        };
        RtError error;
        ASSERT_EQ(rt_begin_change_unloaded(volume, error), 0);
        RtError ended;
        EXPECT_EQ(rt_end_change(volume, &ended), flush_fails ? -1 : 0);
        EXPECT_EQ(*steps, "lock flush unlock ");
        EXPECT_EQ(ended.code, flush_fails ? kRtErrDosWrite : kRtErrNone);
        EXPECT_EQ(ended.sys_errno, flush_fails ? 28 : 0);
        // A caller that does not ask for the error still learns of it.
        EXPECT_EQ(rt_end_change(volume), flush_fails ? -1 : 0);
    }
}

}  // namespace
