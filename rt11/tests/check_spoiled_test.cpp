// The check and the repair on directories spoiled at random: whatever the
// bytes, the check only reads and says something about every broken
// chain; a repair writes the directory only when the check found no
// error, and then every file keeps its name and its blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rt11/rt_check.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_repair.h"
#include "rt11/rt_segments.h"
#include "rt11/tests/upkeep_fixture.h"

namespace {

std::vector<uint8_t> base_image()
{
    TestVolume volume;
    volume.total = 2;
    volume.segments = {
        segment({file("SWAP.SYS", 5), tentative("T.T", 2), free_area(10), protected_file("KEEP.SAV", 3),
                 free_area(2), free_area(1)}),
        segment({file("FUZZ.DAT", 2), free_area(30), free_area(4), file("A.MAC", 1)}),
    };
    return build_volume_image(volume);
}

// The files the engine lists: "NAME.EXT length@start" lines; "unlisted"
// when the directory does not list.
std::string listed_files(MemoryVolume& memory)
{
    RtListing listing;
    RtError error;
    if (rt_list_volume(memory.volume, memory.blocks, false, listing, error) != 0)
        return "unlisted";
    std::string text;
    for (const RtEntryView& entry : listing.entries)
        if (entry.name_words[0] != 0)
            text += entry.name + "." + entry.extension + " " + std::to_string(entry.length) + "@" +
                    std::to_string(entry.start) + "\n";
    return text;
}

TEST(CheckSpoiled, CheckOnlyReadsAndRepairKeepsEveryFile)
{
    const std::vector<uint8_t> base = base_image();
    std::mt19937 random(20240521);
    int repaired = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> image = base;
        const int flips = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < flips; ++i)
            image[6 * 512 + random() % (4 * 512)] ^= static_cast<uint8_t>(1u << (random() % 8));
        SCOPED_TRACE("round " + std::to_string(round));

        MemoryVolume memory = unloaded_volume(image);
        RtCheckReport report;
        RtError error;
        ASSERT_EQ(rt_check_volume(memory.volume, report, error), 0);
        ASSERT_EQ(*memory.bytes, image);
        // A directory the loader refuses always has an error to show.
        RtError load;
        if (rt_read_segments(memory.volume, load) != 0) {
            ASSERT_TRUE(rt_check_has_errors(report));
        }

        // And one without an error lists.
        const bool errors = rt_check_has_errors(report);
        const std::string files = listed_files(memory);
        if (!errors) {
            ASSERT_NE(files, "unlisted");
        }
        ASSERT_EQ(rt_repair_volume(memory.volume, report, error), 0) << rt_error_text(error);
        if (errors) {
            ++refused;
            EXPECT_EQ(std::vector<uint8_t>(memory.bytes->begin() + 6 * 512, memory.bytes->end()),
                      std::vector<uint8_t>(image.begin() + 6 * 512, image.end()));
        } else {
            ++repaired;
            EXPECT_EQ(listed_files(memory), files);
            EXPECT_FALSE(rt_check_has_errors(report));
        }
    }
    // Both ways were taken many times.
    EXPECT_GT(repaired, 100);
    EXPECT_GT(refused, 100);
}

}  // namespace
