// Repairing volumes: the home block's checksum, tentative entries and
// adjacent empty areas are mended and said; everything else is left, the
// directory wholly so when the check finds an error; a write that fails
// loses no file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rt11/le_words.h"
#include "rt11/rt_repair.h"
#include "rt11/tests/reference_volumes.h"
#include "rt11/tests/upkeep_fixture.h"

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string finding_lines(const RtCheckReport& report)
{
    std::string text;
    for (const RtFinding& finding : report.findings)
        text += rt_finding_text(finding) + "\n";
    return text;
}

// The bytes of blocks [first, first + count).
std::vector<uint8_t> blocks_of(const std::vector<uint8_t>& image, uint32_t first, uint32_t count)
{
    return std::vector<uint8_t>(image.begin() + first * 512, image.begin() + (first + count) * 512);
}

void wrong_checksum(std::vector<uint8_t>& image)
{
    image[512 + kHomeChecksum] ^= 0x55;
}

std::string octal(unsigned word)
{
    char text[16];
    std::snprintf(text, sizeof text, "0%o", word);
    return text;
}

struct Repairable {
    const char* what;
    std::vector<uint8_t> image;
    std::string repairs;
    const char* listing;  // after the repair
};

std::vector<Repairable> repairables()
{
    TestVolume tentatives;
    tentatives.segments = {
        segment({file("A.A", 2), tentative("T.T", 3), free_area(1), file("B.B", 1), tentative("U.U", 4)}),
        segment({free_area(2), free_area(3), file("C.C", 1), free_area(1), free_area(1), free_area(1)}),
    };
    std::vector<uint8_t> checksum = build_volume_image(one_segment({file("A.A", 2), free_area(3)}));
    const uint16_t sum = le_get16(checksum, 512 + kHomeChecksum);
    wrong_checksum(checksum);
    std::vector<uint8_t> everything = build_volume_image(tentatives);
    wrong_checksum(everything);
    const std::string checksum_line =
        "the home block's checksum set to " + octal(sum) + " (it was " + octal(sum ^ 0x55u) + ")\n";
    return {
        {"a wrong checksum", checksum, checksum_line, "A.A 2@14\n- 3@16\n"},
        {"tentative entries and adjacent areas, and a wrong checksum", everything,
         checksum_line +
             "segment 1 entry 2: the tentative file T.T made an empty area of 3 blocks\n"
             "segment 1 entry 5: the tentative file U.U made an empty area of 4 blocks\n"
             "segment 1: 1 empty area joined to the one before\n"
             "segment 2: 3 empty areas joined to the one before\n",
         "A.A 2@14\n- 4@16\nB.B 1@20\n- 4@21\n- 5@25\nC.C 1@30\n- 3@31\n"},
    };
}

TEST(Repair, MendsWhatNeedsNoGuessingAndSaysWhat)
{
    for (const Repairable& c : repairables()) {
        SCOPED_TRACE(c.what);
        MemoryVolume memory = unloaded_volume(c.image);
        RtCheckReport report;
        RtError error;
        ASSERT_EQ(rt_repair_volume(memory.volume, report, error), 0) << rt_error_text(error);
        EXPECT_EQ(joined(report.repairs), c.repairs);
        EXPECT_TRUE(report.findings.empty()) << finding_lines(report);
        EXPECT_EQ(memory.listing(), c.listing);
        // Only the home block and the directory were written.
        EXPECT_EQ(blocks_of(*memory.bytes, 0, 1), blocks_of(c.image, 0, 1));
        EXPECT_EQ(blocks_of(*memory.bytes, 2, 4), blocks_of(c.image, 2, 4));
        EXPECT_EQ(blocks_of(*memory.bytes, 14, memory.blocks - 14), blocks_of(c.image, 14, memory.blocks - 14));
        // Block 1 differs in its checksum word alone.
        std::vector<uint8_t> home = blocks_of(*memory.bytes, 1, 1);
        std::vector<uint8_t> old_home = blocks_of(c.image, 1, 1);
        le_put16(home, kHomeChecksum, 0);
        le_put16(old_home, kHomeChecksum, 0);
        EXPECT_EQ(home, old_home);
    }
}

TEST(Repair, SoundVolumesAreNotWritten)
{
    for (const char* name : {"rl01_init.dsk", "rx50_ref.dsk"}) {
        SCOPED_TRACE(name);
        MemoryVolume memory = unloaded_volume(reference_volume(name));
        RtCheckReport report;
        RtError error;
        ASSERT_EQ(rt_repair_volume(memory.volume, report, error), 0);
        EXPECT_TRUE(report.repairs.empty()) << joined(report.repairs);
        EXPECT_TRUE(report.findings.empty()) << finding_lines(report);
        EXPECT_EQ(memory.writes(), 0u);
    }
}

// Segment 2 counts from inside segment 1's blocks: with such an error no
// change to the directory is sure to be safe, so its tentative entry and
// adjacent areas stay; the home block's checksum is still mended.
TEST(Repair, ADirectoryWithAnErrorIsLeftAsItIs)
{
    TestVolume description;
    description.segments = {segment({file("A.A", 2), tentative("T.T", 3), free_area(1)}),
                            segment({file("C.C", 4), free_area(1), free_area(1)})};
    description.segments[1].first_block = 18;
    std::vector<uint8_t> image = build_volume_image(description);
    wrong_checksum(image);
    MemoryVolume memory = unloaded_volume(image);
    RtCheckReport report;
    RtError error;
    ASSERT_EQ(rt_repair_volume(memory.volume, report, error), 0);
    ASSERT_EQ(report.repairs.size(), 1u) << joined(report.repairs);
    EXPECT_NE(report.repairs[0].find("checksum"), std::string::npos);
    EXPECT_EQ(blocks_of(*memory.bytes, 6, memory.blocks - 6), blocks_of(image, 6, memory.blocks - 6));
    EXPECT_TRUE(rt_check_has_errors(report));
    const std::string lines = finding_lines(report);
    EXPECT_NE(lines.find("tentative"), std::string::npos) << lines;
    EXPECT_NE(lines.find("right behind another"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("checksum"), std::string::npos) << lines;
}

// Whichever write of a repair fails, the repair stops with the write
// error, lists only what was written before it, and every file is still
// there with its blocks.
TEST(Repair, AFailedWriteStopsTheRepairAndLosesNoFile)
{
    TestVolume description;
    description.segments = {segment({file("A.A", 2), tentative("T.T", 3), free_area(1), file("B.B", 1)}),
                            segment({free_area(2), free_area(3), file("C.C", 1)})};
    std::vector<uint8_t> image = build_volume_image(description);
    wrong_checksum(image);
    const std::string files = "A.A 2@14\nB.B 1@20\nC.C 1@26\n";
    auto files_of = [](const VolumeCheck& check) {
        std::string text;
        for (const CheckedEntry& entry : check.entries)
            if (entry.file)
                text += entry.name + " " + std::to_string(entry.length) + "@" + std::to_string(entry.start) + "\n";
        return text;
    };
    // Writes: the home block, segment 1's first block, segment 2's first
    // block; the lines each adds.
    const std::size_t lines_before[] = {0, 1, 3};
    for (uint32_t failing = 1;; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing));
        MemoryVolume memory = unloaded_volume(image);
        memory.failing.plan->fail_write = failing;
        RtCheckReport report;
        RtError error;
        const int result = rt_repair_volume(memory.volume, report, error);
        EXPECT_EQ(files_of(memory.checked()), files);
        EXPECT_EQ(memory.checked().problem, "");
        if (result == 0) {
            EXPECT_EQ(failing, 4u);
            EXPECT_EQ(report.repairs.size(), 4u);
            break;
        }
        ASSERT_LT(failing, 4u);
        EXPECT_EQ(error.code, kRtErrWrite);
        EXPECT_EQ(report.repairs.size(), lines_before[failing - 1]) << joined(report.repairs);
    }
}

}  // namespace
