// Checking volumes: sound ones, the system's own and the engine's, have
// nothing to report; each kind of damage is found, at its segment and
// entry, with its level, and nothing else is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rt11/image_device.h"
#include "rt11/le_words.h"
#include "rt11/rt_check.h"
#include "rt11/rt_device_sizes.h"
#include "rt11/rt_initialize.h"
#include "rt11/tests/image_files.h"
#include "rt11/tests/reference_volumes.h"
#include "rt11/tests/upkeep_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Short names for the two levels the expected findings use.
constexpr RtCheckLevel kError = RtCheckLevel::error;
constexpr RtCheckLevel kWarning = RtCheckLevel::warning;

// Every finding as a text line, shown when an expectation fails.
std::string all_lines(const RtCheckReport& report)
{
    std::string text;
    for (const RtFinding& finding : report.findings)
        text += rt_finding_text(finding) + "\n";
    return text;
}

// The check itself must succeed whatever it finds; its findings are in the report.
RtCheckReport checked(const RtVolume& volume)
{
    RtCheckReport report;
    RtError error;
    EXPECT_EQ(rt_check_volume(volume, report, error), 0);
    return report;
}

// A.A 14-15, an empty area 16-18, B.B 19 in segment 1; C.C 20-23 and an
// empty area 24-28 in segment 2; four segments allotted.
TestVolume base()
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 2), free_area(3), file("B.B", 1)}),
                       segment({file("C.C", 4), free_area(5)})};
    return volume;
}

TestVolume changed(const std::function<void(TestVolume&)>& change)
{
    // Every damaged case starts from the same base and is changed only where the case says.
    TestVolume volume = base();
    change(volume);
    return volume;
}

std::vector<uint8_t> image_of(const TestVolume& volume,
                              const std::function<void(std::vector<uint8_t>&)>& patch = {})
{
    // patch edits the built bytes, for damage the fixture's fields cannot express.
    std::vector<uint8_t> image = build_volume_image(volume);
    if (patch)
        patch(image);
    return image;
}

// A home block word changed, its checksum kept right.
std::function<void(std::vector<uint8_t>&)> home_word(std::size_t offset, uint16_t value)
{
    return [offset, value](std::vector<uint8_t>& image) {
        // The home block is block 1, bytes 512 to 1023 of the image.
        std::span<uint8_t, 512> home(image.data() + 512, 512);
        le_put16(home, offset, value);
        // The checksum is recomputed, so the only finding is about the changed word and not about
        // a checksum mismatch.
        le_put16(home, kHomeChecksum, rt_home_block_checksum(home));
    };
}

std::function<void(std::vector<uint8_t>&)> word_at(std::size_t offset, uint16_t value)
{
    // A raw word with nothing recomputed. The offset is in bytes from the image's start: 6 * 512 +
    // kSegTotal is segment 1's word in block 6.
    return [offset, value](std::vector<uint8_t>& image) { le_put16(image, offset, value); };
}

TEST(Check, TheSystemsOwnVolumesHaveNothingToReport)
{
    // Volumes the system itself wrote.
    for (const char* name : {"rl01_init.dsk", "rx50_ref.dsk"}) {
        SCOPED_TRACE(name);
        // As an image file (which may grow), and as a device of exactly
        // its blocks.  The RL01 image is longer than the system's volume
        // on it, which is no fault.
        RtVolume image;
        RtError error;
        // The image device reads the file itself, where unloaded_volume below puts the same bytes
        // on a memory device.
        ASSERT_EQ(rt_open_image_device(reference_volume_path(name).string(), image.device, error), 0);
        const RtCheckReport as_image = checked(image);
        EXPECT_TRUE(as_image.findings.empty()) << all_lines(as_image);
        const MemoryVolume memory = unloaded_volume(reference_volume(name));
        const RtCheckReport as_device = checked(memory.volume);
        EXPECT_TRUE(as_device.findings.empty()) << all_lines(as_device);
    }
}

TEST(Check, SoundVolumesHaveNothingToReport)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
    };
    // An image of 40 blocks for a directory that describes 29.
    TestVolume longer = base();
    longer.image_blocks = 40;
    std::vector<Case> cases = {
        {"two segments", image_of(base())},
        {"an image longer than its volume", image_of(longer)},
        {"31 full segments chained out of physical order", image_of(largest_directory())},
    };
    // Fresh directories the engine writes, one on an RL01-sized image.
    for (const uint32_t blocks : {800u, 10240u}) {
        // A zeroed image of 800 or 10240 blocks. rt_volume_blocks_for_image gives the system's
        // volume size for it, which can be smaller than the image (10210 for 10240, as a later
        // case shows).
        MemoryVolume fresh = unloaded_volume(std::vector<uint8_t>(blocks * 512u, 0));
        RtError error;
        ASSERT_EQ(rt_initialize(fresh.volume, rt_volume_blocks_for_image(blocks), error), 0);
        // The image as it stands after initializing, copied into the case.
        cases.push_back({blocks == 800 ? "initialized RX50" : "initialized RL01", *fresh.bytes});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RtCheckReport report = checked(unloaded_volume(c.image).volume);
        EXPECT_TRUE(report.findings.empty()) << all_lines(report);
    }
}

// One expected finding: segment 0 means the home block or the volume as a whole, and entry 0 means
// the segment itself.
struct Expected {
    RtCheckLevel level;
    uint16_t segment;
    uint16_t entry;
    const char* text;  // a part of the finding's text
};

struct Damage {
    const char* what;
    std::vector<uint8_t> image;
    std::vector<Expected> findings;  // all of them, in order
    // The block from which the memory device's reads fail; by default no read fails.
    uint32_t reads_fail_from = kNeverFails;
};

std::vector<Damage> damages()
{
    // Data starts at 14, so TAIL.DAT starts at 14 + 10200 = 10214 and its 10 blocks run to 10223,
    // past 10209. The last area reaches block 10239.
    TestVolume rl01;
    rl01.segments = {segment({free_area(10200), file("TAIL.DAT", 10), free_area(16)})};
    // Eight segments allotted need blocks 6 to 21, yet the data begins at 14, so A.A (14 to 15)
    // and the chained segment 5 (also blocks 14 and 15) both lie among the data.
    TestVolume into_data;
    into_data.total = 8;
    into_data.first_data_block = 14;
    into_data.segments = {segment({file("A.A", 2)}), segment_at(5, {file("C.C", 4)})};
    // Segments of one entry each. A patched extra-bytes word makes segment 2's entries be read at
    // another size.
    TestVolume two_entries;
    two_entries.segments = {segment({file("A.A", 2)}), segment({file("C.C", 4)})};
    TestVolume nameless = base();
    // raw_name replaces the file's packed name with zero words.
    nameless.segments[0].entries[0].raw_name = std::array<uint16_t, 3>{0, 0, 0};
    TestVolume no_radix50 = base();
    // 64000 lies above the largest Radix-50 word, 40^3 - 1 = 63999; it is 0175000 in octal, as the
    // finding shows it.
    no_radix50.segments[0].entries[0].raw_name = std::array<uint16_t, 3>{64000, 0, 0};
    // The byte offset of segment 2, which lies in blocks 8 and 9.
    const std::size_t segment_2 = 8 * 512;

    return {
        // The home block.
        {"wrong home block checksum",
         image_of(base(), [](std::vector<uint8_t>& image) { ++image[512 + kHomeChecksum]; }),
         {{kWarning, 0, 0, "the home block's checksum is"}}},
        {"empty home block",
         image_of(base(), [](std::vector<uint8_t>& image) { std::fill_n(image.begin() + 512, 512, 0); }),
         {{kWarning, 0, 0, "the home block is empty"}}},
        {"home block id that is no text", image_of(base(), home_word(kHomeVolumeId, 0x0101)),
         {{kWarning, 0, 0, "volume identification holds bytes that are no text"}}},
        {"home block naming another directory block", image_of(base(), home_word(kHomeDirectoryStart, 7)),
         {{kWarning, 0, 0, "names block 7 as the directory's first"}}},
        {"home block cluster size", image_of(base(), home_word(kHomeClusterSize, 4)),
         {{kWarning, 0, 0, "pack cluster size is 4"}}},

        // Segment headers and the chain.
        {"segments allotted out of range", image_of(base(), word_at(6 * 512 + kSegTotal, 32)),
         {{kError, 1, 0, "allots 32 segments; a directory has 1 to 31"},
          {kWarning, 2, 0, "allots 4 segments where segment 1 allots 32"}}},
        {"data beginning inside the directory", image_of(changed([](TestVolume& v) { v.first_data_block = 10; })),
         {{kError, 1, 0, "the data begins at block 10, inside the directory (blocks 6 to 13)"},
          {kError, 1, 1, "lies over the boot block, home block or directory (blocks 10 to 11)"},
          {kError, 1, 2, "lies over the boot block, home block or directory (blocks 12 to 13)"}}},
        {"data beginning behind a gap", image_of(changed([](TestVolume& v) { v.first_data_block = 16; })),
         {{kWarning, 1, 0, "blocks 14 to 15, between the directory and the data, are in no entry"}}},
        {"odd extra bytes", image_of(changed([](TestVolume& v) { v.extra_bytes = 1; })),
         {{kError, 1, 0, "entries have 1 extra bytes, an odd number"}}},
        {"link beyond the allotment", image_of(changed([](TestVolume& v) { v.segments[0].next = 9; })),
         {{kError, 1, 0, "links to segment 9, beyond the 4 segments allotted"}}},
        {"link back into the chain", image_of(changed([](TestVolume& v) { v.segments[1].next = 1; })),
         {{kError, 2, 0, "links back to segment 1"}}},
        {"link to a segment among the data", image_of(into_data),
         {{kError, 1, 0, "the data begins at block 14, inside the directory (blocks 6 to 21)"},
          {kError, 1, 0, "links to segment 5, whose blocks lie among the data"},
          {kError, 1, 1, "lies over the boot block, home block or directory (blocks 14 to 15)"}}},
        {"chain in a slot above the segments in use", image_of(changed([](TestVolume& v) { v.segments[1].number = 4; })),
         {{kWarning, 4, 0, "lies above the 2 segments in use: squeeze the volume again to renumber the chain"}}},
        {"wrong highest segment in use", image_of(changed([](TestVolume& v) { v.highest = 3; })),
         {{kError, 1, 0, "says 3 segments are in use; the chain holds 2"}}},
        {"segment without an end mark",
         image_of(changed([](TestVolume& v) { v.segments[1] = without_end_mark(v.segments[1]); })),
         {{kError, 2, 0, "has no end-of-segment mark"}}},
        {"segment of other extra bytes", image_of(two_entries, word_at(segment_2 + kSegExtraBytes, 2)),
         {{kError, 2, 0, "has 2 extra bytes per entry where segment 1 has 0"},
          {kError, 2, 0, "has no end-of-segment mark"}}},
        {"segment that cannot be read", image_of(base()), {{kError, 2, 0, "cannot be read"}}, 8},

        // Entries.
        {"entry of no kind", image_of(changed([](TestVolume& v) { v.segments[0].entries[1] = with_status(0, 3); })),
         {{kError, 1, 2, "has no kind (status word 00)"}}},
        {"entry of two kinds",
         image_of(changed([](TestVolume& v) { v.segments[0].entries[1] = with_status(0x0600, 3); })),
         {{kError, 1, 2, "is marked as more than one kind (status word 03000)"}}},
        {"file without a name", image_of(nameless), {{kError, 1, 1, "is a file without a name"}}},
        {"bad date",
         image_of(changed([](TestVolume& v) { v.segments[0].entries[0].date = 13 << 10 | 1 << 5 | 10; })),
         {{kWarning, 1, 1, "A.A has a bad date (word 032052)"}}},
        {"tentative file",
         image_of(changed([](TestVolume& v) { v.segments[0].entries[1] = tentative("T.T", 3); })),
         {{kWarning, 1, 2, "is a tentative file (T.T)"}}},
        {"type with a leading blank",
         image_of(changed([](TestVolume& v) { v.segments[0].entries[0] = file("ATAN. CL", 2); })),
         {{kWarning, 1, 1, "ATAN. CL: the type begins with a blank"}}},
        {"name with a blank inside",
         image_of(changed([](TestVolume& v) { v.segments[0].entries[0] = file("A B.X", 2); })),
         {{kWarning, 1, 1, "A B.X: the name holds a blank between its characters"}}},
        {"name that is no Radix-50", image_of(no_radix50), {{kWarning, 1, 1, "the name word 0175000 is no Radix-50"}}},
        {"name with a character no command can type",
         image_of(changed([](TestVolume& v) { v.segments[0].entries[0] = file("A%B.C", 2); })),
         {{kWarning, 1, 1, "A@B.C: the name holds a character no file name has"}}},
        {"status bits no entry has",
         image_of(changed([](TestVolume& v) { v.segments[0].entries[0].status |= 0x1000; })),
         {{kWarning, 1, 1, "has bits no entry should have (status word 012000)"}}},
        {"protected empty area",
         image_of(changed([](TestVolume& v) { v.segments[0].entries[1].status |= kStatusProtected; })),
         {{kWarning, 1, 2, "is an empty area marked protected"}}},
        {"adjacent empty areas",
         image_of(changed([](TestVolume& v) { v.segments[0].entries.insert(v.segments[0].entries.begin() + 2, free_area(2)); })),
         {{kWarning, 1, 3, "is an empty area right behind another: the free space is split"}}},
        {"two files of one name",
         image_of(changed([](TestVolume& v) { v.segments[1].entries[0] = file("A.A", 4); })),
         {{kWarning, 2, 1, "A.A has the name of segment 1 entry 1"}}},

        // Space.
        {"segment counting from inside the one before",
         image_of(changed([](TestVolume& v) { v.segments[1].first_block = 18; })),
         {{kError, 2, 1, "block 18 is also in segment 1 entry 2"},
          {kError, 1, 3, "block 19 is also in segment 2 entry 1 (C.C)"}}},
        {"segment counting from past the one before",
         image_of(changed([](TestVolume& v) { v.segments[1].first_block = 22; })),
         {{kWarning, 2, 1, "blocks 20 to 21 are in front of it and in no entry"}}},
        {"entries past the end of the volume", image_of(changed([](TestVolume& v) { v.image_blocks = 25; })),
         {{kError, 2, 2, "passes the end of the volume (block 24 is its last)"}}},
        {"entry past block 65535",
         image_of(changed([](TestVolume& v) {
             // A.A covers 14 to 15, so the free area from 16 runs 65530 blocks to 65545, past
             // 65535.
             v.segments = {segment({file("A.A", 2), free_area(65530)})};
             v.image_blocks = 30;
         })),
         {{kError, 1, 2, "ends past block 65535"}}},
        {"file past the system's volume on an RL01", image_of(rl01),
         {{kError, 1, 2, "lies past block 10209, the last of the system's volume"},
          {kWarning, 0, 0, "the directory describes 10240 blocks; the system's volume on a device of this size has 10210"}}},
    };
}

TEST(Check, EachDamageIsFoundWhereItIsAndNothingElse)
{
    // Each case must give exactly the listed findings, in order, each at its level and place.
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        MemoryVolume memory = unloaded_volume(damage.image);
        // From this block on reads fail: 8 makes segment 2's first block unreadable.
        memory.failing.plan->reads_fail_from = damage.reads_fail_from;
        const RtCheckReport report = checked(memory.volume);
        ASSERT_EQ(report.findings.size(), damage.findings.size()) << all_lines(report);
        for (std::size_t i = 0; i < report.findings.size(); ++i) {
            const RtFinding& found = report.findings[i];
            const Expected& expected = damage.findings[i];
            EXPECT_EQ(found.level, expected.level) << found.text;
            EXPECT_EQ(found.segment, expected.segment) << found.text;
            EXPECT_EQ(found.entry, expected.entry) << found.text;
            // Only part of the text is compared, so the wording around it may vary.
            EXPECT_NE(found.text.find(expected.text), std::string::npos) << found.text;
        }
        // The report has errors exactly when some finding is at error level; warnings alone never
        // count.
        EXPECT_EQ(rt_check_has_errors(report),
                  std::any_of(damage.findings.begin(), damage.findings.end(),
                              [](const Expected& e) { return e.level == kError; }));
        // The check only reads.
        EXPECT_EQ(memory.writes(), 0u);
        EXPECT_EQ(*memory.bytes, damage.image);
    }
}

// An image file may be shorter than its volume (its missing blocks read as
// zeros): odd, but it reads.
TEST(Check, ImageShorterThanItsVolumeIsAWarning)
{
    // A real file is used because an image file may be shorter than its volume, while a memory
    // device is exactly its blocks.
    ScratchDir dir;
    const auto path = dir.path / "short.dsk";
    // 25 blocks against the 29 described, so the file stops inside segment 2's empty area.
    write_whole_file(path, image_of(changed([](TestVolume& v) { v.image_blocks = 25; })));
    RtVolume volume;
    RtError error;
    ASSERT_EQ(rt_open_image_device(path.string(), volume.device, error), 0);
    const RtCheckReport report = checked(volume);
    ASSERT_EQ(report.findings.size(), 1u) << all_lines(report);
    EXPECT_EQ(rt_finding_text(report.findings[0]),
              "warning: the image file holds 25 blocks, fewer than the volume of 29 blocks its directory describes");
}

TEST(Check, FindingLinesNameThePlace)
{
    struct Case {
        RtFinding finding;
        const char* line;
    };
    // Entry 0 leaves the entry out of the line, and segment 0 leaves out the place altogether.
    const Case cases[] = {
        {{kError, 2, 5, "runs away"}, "error: segment 2 entry 5: runs away"},
        {{kWarning, 3, 0, "allots 4"}, "warning: segment 3: allots 4"},
        {{kWarning, 0, 0, "the home block is empty (all zeros)"}, "warning: the home block is empty (all zeros)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt_finding_text(c.finding), c.line);
}

}  // namespace
