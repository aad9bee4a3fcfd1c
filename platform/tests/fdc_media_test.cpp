// Diskette media in the emulated drives: mappings from the environment's
// form, geometry from image sizes, short images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/floppy_drive.h"
#include "platform/floppy_media.h"
#include "platform/tests/fdc_test_media.h"

namespace {

using fdc_test::Image;

// Both drives are emptied and the controller, clock and diskette BIOS bytes reset before and after
// every test, so a medium left in one test never reaches the next.
class FdcMedia : public ::testing::Test {
protected:
    void SetUp() override { fdc_test::reset_machine(); }
    void TearDown() override { fdc_test::reset_machine(); }

    // Passes track 0 to floppy_medium_under_head and returns its result; the tests read only
    // geometry, rate and protection from it.
    static const platform::FloppyMedium* medium(int drive) {
        int track = 0;
        return platform::floppy_medium_under_head(drive, track);
    }
};

TEST_F(FdcMedia, MappingsGiveGeometryAndRate) {
    struct Case {
        fdc_test::Geometry file;
        std::string suffix;
        int tracks, heads, sectors, rate;
    };
    // With no suffix the geometry follows from the file size, e.g. 80x2x15 sectors of 512 bytes is
    // 1228800 bytes. In the fourth case the suffix chooses between two geometries of one size:
    // 40x2x10 and 80x1x10 both come to 409600 bytes.
    const Case cases[] = {
        {{80, 1, 10}, "", 80, 1, 10, 300},
        {{80, 2, 15}, "", 80, 2, 15, 500},
        {{40, 2, 9}, "", 40, 2, 9, 300},
        {{80, 1, 10}, ":40,2,10", 40, 2, 10, 300},
        {{80, 2, 18}, ":80,2,18", 80, 2, 18, 500},
    };
    for (const Case& c : cases) {
        // Labels a failing case by its expected geometry, e.g. 80, 2, 15 shows as 80215.
        SCOPED_TRACE(c.tracks * 1000 + c.heads * 100 + c.sectors);
        Image image(c.file);
        ASSERT_EQ(platform::floppy_insert_mapping(1, image.path() + c.suffix), 0);
        const platform::FloppyMedium* m = medium(1);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->tracks, c.tracks);
        EXPECT_EQ(m->heads, c.heads);
        EXPECT_EQ(m->sectors, c.sectors);
        EXPECT_EQ(m->rate_kbps, c.rate);
        EXPECT_FALSE(m->write_protected);
        EXPECT_TRUE(platform::floppy_change_line(1));
    }
}

// Each text here is refused with -1 and leaves drive 0 empty: an empty text, zero tracks, three
// heads, 90 tracks, a 12-byte file and a path that does not exist.
TEST_F(FdcMedia, MappingsThatNameNoMediumLeaveDriveEmpty) {
    Image image({80, 1, 10});
    std::string odd_size = image.path() + ".odd";
    {
        std::ofstream out(odd_size, std::ios::binary);
        out << "not a floppy";
    }
    for (const std::string& text :
         {std::string(), image.path() + ":0,1,10", image.path() + ":80,3,10",
          image.path() + ":90,2,10", odd_size, image.path() + ".missing"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(platform::floppy_insert_mapping(0, text), -1);
        EXPECT_FALSE(platform::floppy_has_medium(0));
    }
    std::filesystem::remove(odd_size);
}

// The file holds only track 0 (10 sectors, 5120 bytes) while the medium claims two tracks.
TEST_F(FdcMedia, ShortImageReadsZerosAndGrowsOnWrite) {
    Image image({1, 1, 10});
    platform::FloppyMedium m;
    m.path = image.path();
    m.tracks = 2;
    m.heads = 1;
    m.sectors = 10;
    m.rate_kbps = 300;
    ASSERT_EQ(platform::medium_open(m), 0);
    uint8_t data[512];
    // Slots count from 0 and sectors from 1, so slot 9 of track 0 is sector 10; a slot beyond the
    // end of the file reads as zeros.
    ASSERT_EQ(platform::medium_read_slot(m, 1, 0, 4, data), 0);
    EXPECT_EQ(std::vector<uint8_t>(data, data + 512), std::vector<uint8_t>(512, 0));
    ASSERT_EQ(platform::medium_read_slot(m, 0, 0, 9, data), 0);
    EXPECT_EQ(std::vector<uint8_t>(data, data + 512), fdc_test::expected_sector(0, 0, 10));
    std::fill(data, data + 512, 0x42);
    // Writing slot 9 of track 1 extends the file to the full 2x1x10 geometry, 20 sectors or 10240
    // bytes.
    ASSERT_EQ(platform::medium_write_slot(m, 1, 0, 9, data), 0);
    platform::medium_close(m);
    EXPECT_EQ(std::filesystem::file_size(image.path()), 20u * 512);
    EXPECT_EQ(platform::medium_read_slot(m, 0, 0, 0, data), -1);  // closed
}

TEST_F(FdcMedia, SlotsOutsideTheGeometryAreRefused) {
    Image image({2, 1, 10});
    platform::FloppyMedium m;
    m.path = image.path();
    m.tracks = 2;
    m.heads = 1;
    m.sectors = 10;
    m.rate_kbps = 250;
    ASSERT_EQ(platform::medium_open(m), 0);
    uint8_t data[512] = {};
    // Track 2, head 1 and slot 10 each lie just outside the 2x1x10 geometry.
    EXPECT_EQ(platform::medium_read_slot(m, 2, 0, 0, data), -1);
    EXPECT_EQ(platform::medium_read_slot(m, 0, 1, 0, data), -1);
    EXPECT_EQ(platform::medium_write_slot(m, 0, 0, 10, data), -1);
    // Sector 0 matches no ID; on track 1 the ID cylinder 1, head 0, sector 10 with size code 2 is
    // found at slot 9, and the same ID with size code 3 matches nothing.
    EXPECT_EQ(platform::medium_find_id(m, 0, 0, 0, 0, 0, 2), -1);
    EXPECT_EQ(platform::medium_find_id(m, 1, 0, 1, 0, 10, 2), 9);
    EXPECT_EQ(platform::medium_find_id(m, 1, 0, 1, 0, 10, 3), -1);
    platform::medium_close(m);
}

}  // namespace
