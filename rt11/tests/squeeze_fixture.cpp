/*
 * Supplies the squeeze tests with entries full of seeded bytes, a map of each file's bytes, date
 * and protection as the independent checker reads them, a soundness test that reloads the image
 * and runs the engine's own check, and a loop that fails each write of a squeeze in turn. Both
 * files_in and expect_sound fail the test on any problem check_volume reports.
 */
#include "rt11/tests/squeeze_fixture.h"

#include <gtest/gtest.h>

#include "rt11/rt_check.h"
#include "rt11/rt_segments.h"

TestEntry with_data(TestEntry entry, uint8_t seed)
{
    entry.data.resize(entry.length * 512u);
    // Each byte mixes the seed, its block index and its offset: with seed 1, byte 520 (block 1,
    // 520 % 13 = 0) is 1 + 7 + 0 = 8.
    for (std::size_t i = 0; i < entry.data.size(); ++i)
        entry.data[i] = static_cast<uint8_t>(seed + i / 512 * 7 + i % 13);
    return entry;
}

TestEntry data_file(const std::string& name, uint16_t length, uint8_t seed)
{
    return with_data(file(name, length, static_cast<uint16_t>(0x1000 + seed)), seed);
}

std::map<std::string, Facts> files_in(const std::vector<uint8_t>& image, uint32_t blocks)
{
    std::map<std::string, Facts> files;
    const VolumeCheck check = check_volume(image, blocks);
    EXPECT_EQ(check.problem, "");
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            files[entry.name] = Facts{image_blocks(image, entry.start, entry.length), entry.date, entry.is_protected};
    return files;
}

std::map<std::string, Facts> files_in(const MemoryVolume& memory)
{
    return files_in(*memory.bytes, memory.blocks);
}

void expect_sound(const std::vector<uint8_t>& image)
{
    // The block count is the image size over 512, so bytes of a partial last block are ignored.
    EXPECT_EQ(check_volume(image, static_cast<uint32_t>(image.size() / 512)).problem, "");
    MemoryVolume again = unloaded_volume(image);
    RtError error;
    EXPECT_EQ(rt_read_segments(again.volume, error), 0) << rt_error_text(error);
    RtCheckReport report;
    ASSERT_EQ(rt_check_volume(again.volume, report, error), 0);
    // Warnings and notes are allowed; only findings at error level fail the test.
    for (const RtFinding& finding : report.findings)
        EXPECT_NE(finding.level, RtCheckLevel::error) << rt_finding_text(finding);
}

void expect_sound(const MemoryVolume& memory)
{
    expect_sound(*memory.bytes);
}

RtSqueezeReport squeezed(MemoryVolume& memory, const RtProgress& progress)
{
    RtSqueezeReport report;
    RtError error;
    EXPECT_EQ(rt_squeeze_volume(memory.volume, progress, report, error, 3), 0) << rt_error_text(error);
    return report;
}

uint32_t expect_no_loss_at_any_write(MemoryVolume (*make)())
{
    uint32_t total = 0;
    for (const bool only_that_write : {false, true}) {
        for (uint32_t failing = 1;; ++failing) {
            SCOPED_TRACE("write " + std::to_string(failing) + (only_that_write ? " alone" : " and on"));
            MemoryVolume memory = make();
            const std::map<std::string, Facts> before = files_in(memory);
            // The count starts from the writes already made, so failing = 1 makes the squeeze's
            // own first write fail.
            memory.failing.plan->fail_write = memory.writes() + failing;
            memory.failing.plan->only_that_write = only_that_write;
            RtSqueezeReport report;
            RtError error;
            const int result = rt_squeeze_volume(memory.volume, {}, report, error, 1);
            EXPECT_EQ(files_in(memory), before);
            expect_sound(memory);
            if (result == 0) {
                // Reached once per pass, so total is the write count of the pass where only that
                // write fails.
                total = failing;
                break;
            }
            EXPECT_EQ(error.code, kRtErrWrite);
            // Any other error, or a fatal failure, ends this pass rather than looping on.
            if (error.code != kRtErrWrite || ::testing::Test::HasFatalFailure())
                break;
        }
    }
    return total;
}
