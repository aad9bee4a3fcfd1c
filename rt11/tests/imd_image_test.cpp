// ImageDisk files read and written: every part of a record, the maps and
// sector types kept, uniform sectors written as fill records, and files
// that are not well formed refused with the offset of the fault.
#include <gtest/gtest.h>

#include <vector>

#include "rt11/imd_image.h"
#include "rt11/tests/container_builders.h"
#include "rt11/tests/test_volumes.h"

namespace {

// Two tracks of three 128-byte sectors, the first with both maps.
TestFloppy small_floppy()
{
    TestFloppy floppy;
    for (uint8_t cylinder = 0; cylinder < 2; ++cylinder) {
        TestTrack track;
        track.mode = 0;
        track.cylinder = cylinder;
        // Sectors go in as 3, 1, 2, so a reader that sorted them would fail the order checks
        // below. Each sector's bytes are seeded with cylinder * 3 + number: sector 1 of cylinder 0
        // is patterned_bytes(128, 1), and sector 2 of cylinder 1 is seeded 5.
        for (uint8_t n : {3, 1, 2}) {
            TestSector sector;
            sector.number = n;
            sector.data = patterned_bytes(128, static_cast<uint8_t>(cylinder * 3 + n));
            track.sectors.push_back(sector);
        }
        floppy.tracks.push_back(track);
    }
    // Only track 0 carries maps. Its third sector claims cylinder 9 and its second sector head 1,
    // values the track header alone could not give.
    floppy.tracks[0].cylinder_map = {0, 0, 9};
    floppy.tracks[0].head_map = {0, 1, 0};
    return floppy;
}

TEST(ImdImage, ReadsEveryPartOfTheFile)
{
    TestFloppy floppy = small_floppy();
    // Track 1 becomes head 1, mode 4, size code 1 (256-byte sectors), with one sector of each kind
    // the reader tells apart. The type 2 record's 256 equal bytes are kept as one fill byte, the
    // type 0 sector has no data, and the type 7 sector carries data read with an error.
    floppy.tracks[1].head = 1;
    floppy.tracks[1].mode = 4;
    floppy.tracks[1].size_code = 1;
    floppy.tracks[1].sectors[0] = TestSector{7, 2, std::vector<uint8_t>(256, 0x5A)};
    floppy.tracks[1].sectors[1] = TestSector{8, 0, {}};
    floppy.tracks[1].sectors[2] = TestSector{9, 7, patterned_bytes(256, 9)};

    ImdImage image;
    ImdProblem problem;
    ASSERT_EQ(imd_parse(imd_file(floppy), image, problem), 0) << problem.what;
    EXPECT_EQ(image.header, "IMD 1.18: 01/02/2024 10:20:30\r\n");
    EXPECT_EQ(image.comment, "A test floppy\r\n");
    ASSERT_EQ(image.tracks.size(), 2u);

    const ImdTrack& first = image.tracks[0];
    EXPECT_TRUE(first.cylinder_map);
    EXPECT_TRUE(first.head_map);
    ASSERT_EQ(first.sectors.size(), 3u);
    EXPECT_EQ(first.sectors[0].number, 3);
    EXPECT_EQ(first.sectors[2].cylinder, 9);
    EXPECT_EQ(first.sectors[1].head, 1);
    EXPECT_EQ(first.sectors[1].data, patterned_bytes(128, 1));

    const ImdTrack& second = image.tracks[1];
    EXPECT_EQ(second.mode, 4);
    EXPECT_EQ(second.head, 1);
    // Without maps, each sector takes its cylinder and head from the track header, here 1 and 1.
    EXPECT_FALSE(second.cylinder_map);
    EXPECT_EQ(second.size_code, 1);
    EXPECT_EQ(second.sectors[0].cylinder, 1);
    EXPECT_EQ(second.sectors[0].head, 1);
    EXPECT_TRUE(imd_is_fill(second.sectors[0]));
    EXPECT_EQ(second.sectors[0].fill, 0x5A);
    EXPECT_FALSE(imd_has_data(second.sectors[1]));
    EXPECT_EQ(second.sectors[2].type, 7);
    EXPECT_TRUE(imd_read_with_error(second.sectors[2]));
    EXPECT_EQ(second.sectors[2].data, patterned_bytes(256, 9));
}

TEST(ImdImage, WritesTheSameFileBack)
{
    // The bytes must round-trip exactly. A whole deleted sector, a sector with no data and a type
    // 8 record of one fill byte only pass if the writer leaves each record in the form it was
    // read.
    TestFloppy floppy = small_floppy();
    floppy.tracks[1].sectors[0].type = 3;  // deleted data
    floppy.tracks[1].sectors[1] = TestSector{1, 0, {}};
    floppy.tracks[1].sectors[2] = TestSector{2, 8, {0x42}};
    const std::vector<uint8_t> bytes = imd_file(floppy);
    ImdImage image;
    ImdProblem problem;
    ASSERT_EQ(imd_parse(bytes, image, problem), 0) << problem.what;
    EXPECT_EQ(imd_serialize(image), bytes);
}

TEST(ImdImage, UniformSectorsAreWrittenAsFillRecordsKeepingTheirMarks)
{
    TestFloppy floppy = small_floppy();
    floppy.tracks[1].sectors[0] = TestSector{3, 5, std::vector<uint8_t>(128, 0x99)};  // error mark, stored whole
    floppy.tracks[1].sectors[1] = TestSector{1, 3, std::vector<uint8_t>(128, 0x00)};  // deleted, stored whole
    ImdImage image;
    ImdProblem problem;
    ASSERT_EQ(imd_parse(imd_file(floppy), image, problem), 0) << problem.what;
    // A sector written whole in memory goes out as a fill record too.
    image.tracks[0].sectors[0].data.assign(128, 0x21);

    // read_imd_file decodes the written bytes again, so the types checked are the ones
    // imd_serialize chose. A uniform whole sector moves to the fill type of the same mark (1 to 2,
    // 5 to 6, 3 to 4), while track 0's patterned sector 1 stays type 1.
    const TestFloppy written = read_imd_file(imd_serialize(image));
    ASSERT_EQ(written.tracks.size(), 2u);
    EXPECT_EQ(written.tracks[0].sectors[0].type, 2);
    EXPECT_EQ(written.tracks[0].sectors[0].data, std::vector<uint8_t>(128, 0x21));
    EXPECT_EQ(written.tracks[0].sectors[1].type, 1);
    EXPECT_EQ(written.tracks[1].sectors[0].type, 6);
    EXPECT_EQ(written.tracks[1].sectors[0].data, std::vector<uint8_t>(128, 0x99));
    EXPECT_EQ(written.tracks[1].sectors[1].type, 4);
    EXPECT_EQ(written.tracks[0].cylinder_map, floppy.tracks[0].cylinder_map);
    EXPECT_EQ(written.tracks[0].head_map, floppy.tracks[0].head_map);
}

TEST(ImdImage, AFileWithoutTracksIsAnEmptyFloppy)
{
    ImdImage image;
    ImdProblem problem;
    // With no line break before the 0x1A, the whole text is the header and the comment is empty.
    // Nothing follows, so there are no tracks.
    const std::string text = "IMD 1.18\x1A";
    ASSERT_EQ(imd_parse(std::vector<uint8_t>(text.begin(), text.end()), image, problem), 0);
    EXPECT_EQ(image.header, "IMD 1.18");
    EXPECT_TRUE(image.comment.empty());
    EXPECT_TRUE(image.tracks.empty());
}

// Each case spoils a copy of a good file, given where the two track records start. It works out
// the offset the problem must report from the spoiled size and those starts, and names words the
// message must contain.
struct BadCase {
    const char* what;
    void (*spoil)(std::vector<uint8_t>& bytes, std::size_t track0, std::size_t track1);
    std::size_t (*offset)(std::size_t size, std::size_t track0, std::size_t track1);
    const char* words;
};

// Offsets inside a track record are mode at 0, cylinder at 1, head with map flags at 2 (0xC2 keeps
// track 0's two flags and asks for head 2), sector count at 3, size code at 4, and the sector
// number map from 5. Track 1 has no maps, so its first type byte is at 8. Size code 3 asks for
// 1024-byte sectors where only 128 bytes follow each type byte.
const BadCase kBadCases[] = {
    {"no header", [](auto& b, auto, auto) { b[0] = 'X'; }, [](auto, auto, auto) -> std::size_t { return 0; },
     "\"IMD \""},
    {"no end to the comment", [](auto& b, auto t0, auto) { b.resize(t0 - 1); },
     [](auto size, auto, auto) { return size; }, "0x1A"},
    {"cut inside a track header", [](auto& b, auto, auto t1) { b.resize(t1 + 3); },
     [](auto, auto, auto t1) { return t1; }, "ends inside a track header"},
    {"cut inside the maps", [](auto& b, auto, auto t1) { b.resize(t1 + 6); },
     [](auto, auto, auto t1) { return t1; }, "runs past the end"},
    {"cut inside a sector", [](auto& b, auto, auto t1) { b.resize(t1 + 5 + 3 + 1 + 50); },
     [](auto, auto, auto t1) { return t1; }, "cylinder 1 head 0 runs past the end"},
    {"sectors larger than the record holds", [](auto& b, auto, auto t1) { b[t1 + 4] = 3; },
     [](auto, auto, auto t1) { return t1; }, "runs past the end"},
    {"a sector size code of 7", [](auto& b, auto t0, auto) { b[t0 + 4] = 7; },
     [](auto, auto t0, auto) { return t0 + 4; }, "size code 7"},
    {"a sector size code of 255", [](auto& b, auto, auto t1) { b[t1 + 4] = 0xFF; },
     [](auto, auto, auto t1) { return t1 + 4; }, "size code 255"},
    {"a sector number twice", [](auto& b, auto, auto t1) { b[t1 + 7] = b[t1 + 5]; },
     [](auto, auto, auto t1) { return t1 + 7; }, "sector 3 appears twice on cylinder 1 head 0"},
    {"a sector type of 9", [](auto& b, auto, auto t1) { b[t1 + 8] = 9; },
     [](auto, auto, auto t1) { return t1 + 8; }, "sector type 9"},
    {"a head of 2", [](auto& b, auto t0, auto) { b[t0 + 2] = 0xC2; },
     [](auto, auto t0, auto) { return t0 + 2; }, "head 2"},
    {"a recording mode of 6", [](auto& b, auto t0, auto) { b[t0] = 6; },
     [](auto, auto t0, auto) { return t0; }, "mode 6"},
    {"one track twice", [](auto& b, auto, auto t1) { b[t1 + 1] = 0; },
     [](auto, auto, auto t1) { return t1; }, "cylinder 0 head 0 appears twice"},
};

TEST(ImdImage, AFileThatIsNotWellFormedIsRefusedWithTheOffset)
{
    const TestFloppy floppy = small_floppy();
    const std::vector<uint8_t> good = imd_file(floppy);
    // track0 skips the header and comment text and their 0x1A. track1 adds track 0's 5 header
    // bytes, its three 3-byte maps and three records of one type byte plus 128 data bytes: 5 + 9 +
    // 387 = 401.
    const std::size_t track0 = floppy.text.size() + 1;
    const std::size_t track1 = track0 + 5 + 3 * 3 + 3 * 129;
    // The cylinder byte at track1 must read 1, which confirms the offset arithmetic before any
    // case relies on it.
    ASSERT_EQ(good[track1 + 1], 1) << "the second track's record";
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes, track0, track1);
        ImdImage image;
        ImdProblem problem;
        ASSERT_EQ(imd_parse(bytes, image, problem), -1);
        EXPECT_EQ(problem.offset, c.offset(bytes.size(), track0, track1));
        EXPECT_NE(problem.what.find(c.words), std::string::npos) << problem.what;
        // A refused file leaves no partly read tracks behind.
        EXPECT_TRUE(image.tracks.empty());
    }
}

TEST(ImdImage, TheProblemTextNamesFileAndOffset)
{
    EXPECT_EQ(imd_problem_text("DISK.IMD", ImdProblem{1234, "impossible sector size code 7"}),
              "DISK.IMD: byte 1234: impossible sector size code 7");
}

}  // namespace
