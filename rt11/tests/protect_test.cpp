// Protecting and unprotecting files with the engine alone: bit 15 of the
// status word and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt11/rt_protect.h"
#include "rt11/tests/upkeep_fixture.h"

namespace {

TestVolume sample()
{
    return one_segment({file("A.A", 2), free_area(3), protected_file("P.SAV", 1), file("C.C", 1)});
}

TEST(Protect, SetsOrClearsTheProtectionBitOnly)
{
    struct Case {
        const char* file;
        bool protect;
        uint16_t status;      // the file's status word after
        uint32_t writes;      // blocks written
    };
    const Case cases[] = {
        {"A.A", true, 0x8400, 1},
        {"P.SAV", false, 0x0400, 1},
        // Already so: nothing to write.
        {"P.SAV", true, 0x8400, 0},
        {"C.C", false, 0x0400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.protect ? " protect" : " unprotect"));
        MemoryVolume memory = memory_volume(sample());
        std::vector<uint8_t> expected = *memory.bytes;
        RtError error;
        ASSERT_EQ(rt_set_protection(memory.volume, file_named(memory, c.file), c.protect, error), 0);
        EXPECT_EQ(memory.writes(), c.writes);
        // Only the file's status word may differ from before.
        const VolumeCheck check = memory.checked();
        for (const CheckedEntry& entry : check.entries) {
            if (entry.name != c.file)
                continue;
            EXPECT_EQ(entry.status, c.status);
            const std::size_t at = 6 * 512 + (5 + 7 * (&entry - check.entries.data())) * 2;
            expected[at] = static_cast<uint8_t>(c.status & 0xFF);
            expected[at + 1] = static_cast<uint8_t>(c.status >> 8);
        }
        EXPECT_EQ(*memory.bytes, expected);
    }
}

TEST(Protect, AFileNoLongerThereOrAFailedWriteChangesNothing)
{
    MemoryVolume memory = memory_volume(sample());
    const std::vector<uint8_t> before = *memory.bytes;
    RtError error;
    RtFileRef moved = file_named(memory, "A.A");
    ++moved.length;
    EXPECT_EQ(rt_set_protection(memory.volume, moved, true, error), -1);
    EXPECT_EQ(error.code, kRtErrDirectory);

    memory.failing.plan->fail_write = 1;
    EXPECT_EQ(rt_set_protection(memory.volume, file_named(memory, "A.A"), true, error), -1);
    EXPECT_EQ(error.code, kRtErrWrite);
    EXPECT_EQ(*memory.bytes, before);
    // The loaded directory was given back its old word: clearing the bit
    // of the unprotected file writes nothing.
    memory.failing.plan->fail_write = 0;
    const uint32_t writes = memory.writes();
    EXPECT_EQ(rt_set_protection(memory.volume, RtFileRef{"A", "A", 14, 2}, false, error), 0);
    EXPECT_EQ(memory.writes(), writes);
}

}  // namespace
