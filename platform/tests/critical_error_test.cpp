// The critical-error hook: which failures reach it, with what, and that
// the caller still sees the cause in errno.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "platform/critical_error.h"

namespace {

using namespace platform;

struct Call {
    int code;
    uint16_t device;
};
std::vector<Call> calls;

// Installed as the handler; it records each call and then zeroes errno, so the tests can show that
// report_device_failure gives the caller back the errno it had before the handler ran.
void record(int code, uint16_t device) {
    calls.push_back({code, device});
    errno = 0;  // a handler may well disturb errno
}

// Each test starts with an empty record and the recording handler, and the handler is removed
// afterwards so that no later test adds to calls.
class CriticalErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        set_critical_error_handler(record);
    }
    void TearDown() override { set_critical_error_handler(nullptr); }
};

TEST_F(CriticalErrorTest, DeviceFailuresMapToDosCodes) {
    struct Case {
        int error;
        bool writing;
        int code;
    };
    // The code depends on errno and on the direction: EIO gives 10 when writing and 11 when
    // reading, and errors that are no device fault give -1.
    const Case cases[] = {
        {EROFS, true, 0},         // write protect
        {ENOMEDIUM, false, 2},    // drive not ready
        {ENXIO, false, 2},
        {EMEDIUMTYPE, false, 7},  // unknown media type
        {EIO, true, 10},          // write fault
        {EIO, false, 11},         // read fault
        {ESTALE, false, 12},      // general failure
        {ENOENT, false, -1},      // ordinary failures
        {EACCES, true, -1},
        {ENOSPC, true, -1},
        {EEXIST, true, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(critical_code_of(c.error, c.writing), c.code) << c.error;
    }
}

// EROFS on a write to drive 3 reaches the handler as code 0 with device 3, and errno is still
// EROFS afterwards although record cleared it.
TEST_F(CriticalErrorTest, HandlerGetsCodeAndDriveAndErrnoSurvives) {
    errno = EROFS;
    report_device_failure(3, true);
    EXPECT_EQ(errno, EROFS);
    errno = EIO;
    report_device_failure(0, false);
    EXPECT_EQ(errno, EIO);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].code, 0);
    EXPECT_EQ(calls[0].device, 3);
    EXPECT_EQ(calls[1].code, 11);
    EXPECT_EQ(calls[1].device, 0);
}

// ENOENT is no critical error: the handler is never called and errno is unchanged.
TEST_F(CriticalErrorTest, OrdinaryFailuresOnlyFail) {
    errno = ENOENT;
    report_device_failure(2, false);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(calls.empty());
}

// A drive number of -1 still reaches the handler, with bit 0x8000 set in device.
TEST_F(CriticalErrorTest, UnknownDriveIsReportedAsNoDisk) {
    errno = EIO;
    report_device_failure(-1, true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].device & 0x8000, 0x8000);
}

// With the handler removed, a device failure records nothing and errno stays as it was set.
TEST_F(CriticalErrorTest, NoHandlerInstalled) {
    set_critical_error_handler(nullptr);
    errno = EIO;
    report_device_failure(2, true);
    EXPECT_EQ(errno, EIO);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
