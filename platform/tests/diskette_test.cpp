// The diskette service on physical-order floppy images.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/bios_data.h"
#include "platform/diskette.h"
#include "platform/tests/scratch_dir.h"

namespace platform_test {
namespace {

using namespace platform;

// Short names for the read and write function codes of the service.
constexpr int kRead = kDisketteRead;
constexpr int kWrite = kDisketteWrite;

// Every sector of the image carries its own index in physical order in
// its first two bytes and a fill byte derived from it after them.
std::string numbered_image(int sectors_total) {
    // Sector k holds k, low byte first, in bytes 0 and 1, and (k*7+1)&0xFF in bytes 2 to 511; for
    // example, sector 57 starts 0x39 0x00 and is filled with 0x90.
    std::string image(static_cast<std::size_t>(sectors_total) * 512, '\0');
    for (int k = 0; k < sectors_total; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * 512;
        image[at] = static_cast<char>(k & 0xFF);
        image[at + 1] = static_cast<char>(k >> 8);
        for (std::size_t i = 2; i < 512; ++i) image[at + i] = static_cast<char>((k * 7 + 1) & 0xFF);
    }
    return image;
}

// Reads back the index that numbered_image wrote, low byte first.
int sector_number(const uint8_t* sector) { return sector[0] | (sector[1] << 8); }

// SetUp saves QUILLON_FDA and QUILLON_FDB and points both at image files that do not exist, so
// each test starts with both drives empty. TearDown puts back the saved values, or unsets the
// variables, and closes all drives.
class DisketteTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        for (const char* name : {"QUILLON_FDA", "QUILLON_FDB"}) {
            const char* v = std::getenv(name);
            saved_.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
        }
        map("QUILLON_FDA", path("missing-a.img"));
        map("QUILLON_FDB", path("missing-b.img"));
    }
    void TearDown() override {
        const char* names[] = {"QUILLON_FDA", "QUILLON_FDB"};
        for (int i = 0; i < 2; ++i) {
            if (saved_[static_cast<std::size_t>(i)]) setenv(names[i], saved_[static_cast<std::size_t>(i)]->c_str(), 1);
            else unsetenv(names[i]);
        }
        diskette_close_all();
        ScratchDir::TearDown();
    }
    // Changes a drive mapping and closes all drives, so the next service call opens the drive with
    // the new value; setenv alone is not seen until a reset.
    void map(const char* variable, const std::string& value) {
        setenv(variable, value.c_str(), 1);
        diskette_close_all();
    }
    std::vector<std::optional<std::string>> saved_;
};

// Each known size fixes tracks, heads and sectors, and their product times 512 gives the size
// back, e.g. 1474560 = 80*2*18*512. Zero, one sector, 409600 plus or minus one and twice 819200
// all give -1.
TEST(DisketteSizes, KnownImageSizes) {
    struct Case {
        uint64_t bytes;
        int tracks, heads, sectors;
    };
    const Case cases[] = {
        {163840, 40, 1, 8},   {184320, 40, 1, 9},   {327680, 40, 2, 8},   {368640, 40, 2, 9},
        {409600, 80, 1, 10},  {655360, 80, 2, 8},   {737280, 80, 2, 9},   {819200, 80, 2, 10},
        {1228800, 80, 2, 15}, {1474560, 80, 2, 18}, {2949120, 80, 2, 36},
    };
    for (const Case& c : cases) {
        DisketteGeometry g{0, 0, 0};
        ASSERT_EQ(diskette_geometry_for_size(c.bytes, g), 0) << c.bytes;
        EXPECT_EQ(g.tracks, c.tracks) << c.bytes;
        EXPECT_EQ(g.heads, c.heads) << c.bytes;
        EXPECT_EQ(g.sectors, c.sectors) << c.bytes;
        EXPECT_EQ(static_cast<uint64_t>(g.tracks) * g.heads * g.sectors * 512, c.bytes);
    }
    DisketteGeometry g{0, 0, 0};
    for (const uint64_t bytes : {0ull, 512ull, 409599ull, 409601ull, 1000000ull, 819200ull * 2}) {
        EXPECT_EQ(diskette_geometry_for_size(bytes, g), -1) << bytes;
    }
}

TEST(DisketteMappingText, ParsesPathAndGeometry) {
    struct Case {
        const char* text;
        const char* path;
        bool has_geometry;
        bool valid;
        int tracks, heads, sectors;
    };
    // A trailing :tracks,heads,sectors is split off only when it is exactly three decimal numbers;
    // otherwise the whole text, colons and all, is the path. Three numbers out of range (3 heads,
    // 0 tracks, 64 sectors) still split off but leave geometry_valid false, and a number too large
    // to parse keeps the text whole.
    const Case cases[] = {
        {"/img/rt.dsk", "/img/rt.dsk", false, false, 0, 0, 0},
        {"/img/rt.dsk:80,2,10", "/img/rt.dsk", true, true, 80, 2, 10},
        {"/a:b/rt.dsk:40,1,9", "/a:b/rt.dsk", true, true, 40, 1, 9},
        {"/a:b/rt.dsk", "/a:b/rt.dsk", false, false, 0, 0, 0},
        {"/img/x:80,2", "/img/x:80,2", false, false, 0, 0, 0},
        {"/img/x:80,2,10,1", "/img/x:80,2,10,1", false, false, 0, 0, 0},
        {"/img/x:80,2,10z", "/img/x:80,2,10z", false, false, 0, 0, 0},
        {"/img/x:80,3,10", "/img/x", true, false, 80, 3, 10},
        {"/img/x:0,2,10", "/img/x", true, false, 0, 2, 10},
        {"/img/x:80,2,64", "/img/x", true, false, 80, 2, 64},
        {"/img/x:99999999999,2,10", "/img/x:99999999999,2,10", false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DisketteMapping m = parse_diskette_mapping(c.text);
        EXPECT_EQ(m.path, c.path) << c.text;
        EXPECT_EQ(m.has_geometry, c.has_geometry) << c.text;
        EXPECT_EQ(m.geometry_valid, c.valid) << c.text;
        if (c.has_geometry) {
            EXPECT_EQ(m.geometry.tracks, c.tracks) << c.text;
            EXPECT_EQ(m.geometry.heads, c.heads) << c.text;
            EXPECT_EQ(m.geometry.sectors, c.sectors) << c.text;
        }
    }
}

// An image of 1600 sectors is read as 80 tracks, 2 heads and 10 sectors. The physical index is
// (cylinder*2+head)*10+sector-1, so cylinder 1, head 1, sector 3 gives (2+1)*10+2 = 32.
TEST_F(DisketteTest, ReadsInPhysicalOrderWithGeometryFromSize) {
    write_file("rt.img", numbered_image(80 * 2 * 10));
    map("QUILLON_FDA", path("rt.img"));
    DisketteGeometry g{0, 0, 0};
    ASSERT_EQ(diskette_geometry(0, g), 0);
    EXPECT_EQ(g.tracks, 80);
    EXPECT_EQ(g.heads, 2);
    EXPECT_EQ(g.sectors, 10);
    struct Case {
        int cylinder, head, sector, index;
    };
    const Case cases[] = {
        {0, 0, 1, 0}, {0, 0, 10, 9}, {0, 1, 1, 10}, {1, 0, 1, 20}, {1, 1, 3, 32}, {79, 1, 10, 1599},
    };
    for (const Case& c : cases) {
        uint8_t sector[512] = {};
        EXPECT_EQ(diskette_service(kRead, 0, c.head, c.cylinder, c.sector, 1, sector), 0);
        EXPECT_EQ(sector_number(sector), c.index) << c.cylinder << "/" << c.head << "/" << c.sector;
        EXPECT_EQ(sector[511], static_cast<uint8_t>((c.index * 7 + 1) & 0xFF));
    }
    // Several sectors of one track at once.
    std::vector<uint8_t> three(3 * 512);
    // Three sectors from cylinder 2, head 1, sector 8 start at index (4+1)*10+7 = 57; the third
    // one, 1024 bytes in, is index 59.
    EXPECT_EQ(diskette_service(kRead, 0, 1, 2, 8, 3, three.data()), 0);
    EXPECT_EQ(sector_number(three.data()), 57);
    EXPECT_EQ(sector_number(three.data() + 1024), 59);
}

// 800 sectors make a single-sided image of 80 tracks and 10 sectors on drive B. Cylinder 5, head
// 0, sector 4 is index 5*10+3 = 53; head 1 does not exist and gives 0x04, while the unmapped drive
// A gives 0x80.
TEST_F(DisketteTest, SingleSidedRx50SizeAndDriveB) {
    write_file("rx50.img", numbered_image(80 * 1 * 10));
    map("QUILLON_FDB", path("rx50.img"));
    DisketteGeometry g{0, 0, 0};
    ASSERT_EQ(diskette_geometry(1, g), 0);
    EXPECT_EQ(g.heads, 1);
    uint8_t sector[512] = {};
    EXPECT_EQ(diskette_service(kRead, 1, 0, 5, 4, 1, sector), 0);
    EXPECT_EQ(sector_number(sector), 53);
    EXPECT_EQ(diskette_service(kRead, 1, 1, 5, 4, 1, sector), 0x04);
    // Drive A: is still missing.
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0x80);
}

// The mapped geometry 40,2,20 overrides the one from the size, even with a colon in the file name.
// Cylinder 1, head 1, sector 20 is (1*2+1)*20+19 = 79, and cylinder 40 lies past the last one, so
// it gives 0x04.
TEST_F(DisketteTest, GeometryFromTheMappingWins) {
    // 800K of data read as 40 cylinders, 2 heads, 20 sectors.
    write_file("odd:name.img", numbered_image(1600));
    map("QUILLON_FDA", path("odd:name.img") + ":40,2,20");
    DisketteGeometry g{0, 0, 0};
    ASSERT_EQ(diskette_geometry(0, g), 0);
    EXPECT_EQ(g.tracks, 40);
    EXPECT_EQ(g.sectors, 20);
    uint8_t sector[512] = {};
    EXPECT_EQ(diskette_service(kRead, 0, 1, 1, 20, 1, sector), 0);
    EXPECT_EQ(sector_number(sector), 79);
    EXPECT_EQ(diskette_service(kRead, 0, 0, 40, 1, 1, sector), 0x04);
}

// A 1000-byte file matches no known size, and 5 heads is out of range; either way the drive has no
// diskette, so calls give 0x80.
TEST_F(DisketteTest, UnknownSizeOrBadGeometryIsNoDiskette) {
    write_file("odd.img", std::string(1000, 'x'));
    map("QUILLON_FDA", path("odd.img"));
    DisketteGeometry g{0, 0, 0};
    EXPECT_EQ(diskette_geometry(0, g), -1);
    uint8_t sector[512] = {};
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0x80);
    map("QUILLON_FDA", path("odd.img") + ":80,5,10");
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0x80);
}

// Read, write and reset on an unmapped drive all return 0x80, and the file the drive is mapped to
// is never created.
TEST_F(DisketteTest, MissingDrive) {
    uint8_t sector[512] = {};
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0x80);
    EXPECT_EQ(diskette_service(kWrite, 1, 0, 0, 1, 1, sector), 0x80);
    EXPECT_EQ(diskette_service(kDisketteReset, 0, 0, 0, 0, 0, nullptr), 0x80);
    DisketteGeometry g{0, 0, 0};
    EXPECT_EQ(diskette_geometry(0, g), -1);
    EXPECT_FALSE(exists("missing-a.img"));  // nothing is created
}

// A FIFO, a character device and a directory are each refused with 0x80 even with a valid
// geometry, and all three together take less than two seconds.
TEST_F(DisketteTest, SpecialFilesAreNoDiskette) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    uint8_t sector[512] = {};
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& target : {path("fifo"), std::string("/dev/zero"), root_}) {
        map("QUILLON_FDA", target + ":80,2,10");
        EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0x80) << target;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(DisketteTest, SectorsOutsideTheMedium) {
    write_file("rt.img", numbered_image(1600));
    map("QUILLON_FDA", path("rt.img"));
    struct Case {
        int head, cylinder, sector, count;
    };
    // Sector 0, sector 11 on a 10-sector track, head 2 or -1, cylinder 80 or -1, and three sectors
    // from sector 9 all give 0x04, for reads and writes alike.
    const Case cases[] = {
        {0, 0, 0, 1}, {0, 0, 11, 1}, {2, 0, 1, 1}, {-1, 0, 1, 1},
        {0, 80, 1, 1}, {0, -1, 1, 1}, {0, 0, 9, 3},  // the last runs off the track
    };
    for (const Case& c : cases) {
        uint8_t buffer[3 * 512] = {};
        EXPECT_EQ(diskette_service(kRead, 0, c.head, c.cylinder, c.sector, c.count, buffer), 0x04)
            << c.head << "/" << c.cylinder << "/" << c.sector << "x" << c.count;
        EXPECT_EQ(diskette_service(kWrite, 0, c.head, c.cylinder, c.sector, c.count, buffer), 0x04);
    }
    // None of the refused writes has changed the file.
    EXPECT_EQ(read_file("rt.img"), numbered_image(1600));
}

// With mapped geometry 80,2,10, a 15-sector file still serves what it holds: cylinder 0, head 1,
// sector 5 is index 14, the last one, and sector 6 past the end gives 0x04.
TEST_F(DisketteTest, ShortImageWithMappedGeometry) {
    write_file("short.img", numbered_image(15));
    map("QUILLON_FDA", path("short.img") + ":80,2,10");
    uint8_t sector[512] = {};
    EXPECT_EQ(diskette_service(kRead, 0, 1, 0, 5, 1, sector), 0);
    EXPECT_EQ(sector_number(sector), 14);
    EXPECT_EQ(diskette_service(kRead, 0, 1, 0, 6, 1, sector), 0x04);
}

TEST_F(DisketteTest, WriteLandsAtThePhysicalOffset) {
    write_file("rt.img", numbered_image(1600));
    map("QUILLON_FDA", path("rt.img"));
    uint8_t sector[512];
    for (int i = 0; i < 512; ++i) sector[i] = static_cast<uint8_t>(0xA5 ^ i);
    EXPECT_EQ(diskette_service(kWrite, 0, 1, 3, 7, 1, sector), 0);
    std::string expected = numbered_image(1600);
    // Cylinder 3, head 1, sector 7 is index (3*2+1)*10+6 = 76, at byte offset 38912; only those
    // 512 bytes may change.
    const std::size_t at = static_cast<std::size_t>((3 * 2 + 1) * 10 + 6) * 512;
    for (int i = 0; i < 512; ++i) expected[at + static_cast<std::size_t>(i)] = static_cast<char>(0xA5 ^ i);
    EXPECT_EQ(read_file("rt.img"), expected);
    uint8_t back[512] = {};
    EXPECT_EQ(diskette_service(kRead, 0, 1, 3, 7, 1, back), 0);
    EXPECT_EQ(std::string(back, back + 512), std::string(sector, sector + 512));
}

// A file without write permission still reads, but a write gives 0x03, leaves the file unchanged
// and leaves 0x03 as the status byte in the BIOS data area.
TEST_F(DisketteTest, ReadOnlyMediumIsWriteProtected) {
    write_file("ro.img", numbered_image(1600));
    ASSERT_EQ(chmod(path("ro.img").c_str(), 0444), 0);
    map("QUILLON_FDA", path("ro.img"));
    uint8_t sector[512] = {};
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 2, 1, sector), 0);
    EXPECT_EQ(sector_number(sector), 1);
    EXPECT_EQ(diskette_service(kWrite, 0, 0, 0, 2, 1, sector), 0x03);
    EXPECT_EQ(bda_read(kBdaDisketteStatus), 0x03);
    EXPECT_EQ(read_file("ro.img"), numbered_image(1600));
}

// Functions 1 and 4, drives 2 and -1, a null buffer and a zero count each give 0x01. The status
// byte in the BIOS data area follows every call and goes back to 0 after a good read.
TEST_F(DisketteTest, BadRequests) {
    write_file("rt.img", numbered_image(1600));
    map("QUILLON_FDA", path("rt.img"));
    uint8_t sector[512] = {};
    EXPECT_EQ(diskette_service(1, 0, 0, 0, 1, 1, sector), 0x01);
    EXPECT_EQ(diskette_service(4, 0, 0, 0, 1, 1, sector), 0x01);
    EXPECT_EQ(diskette_service(kRead, 2, 0, 0, 1, 1, sector), 0x01);
    EXPECT_EQ(diskette_service(kDisketteReset, 2, 0, 0, 0, 0, nullptr), 0x01);
    EXPECT_EQ(diskette_service(kRead, -1, 0, 0, 1, 1, sector), 0x01);
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, nullptr), 0x01);
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 0, sector), 0x01);
    EXPECT_EQ(bda_read(kBdaDisketteStatus), 0x01);
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0);
    EXPECT_EQ(bda_read(kBdaDisketteStatus), 0);
}

TEST_F(DisketteTest, ResetMapsTheDriveAgain) {
    write_file("one.img", numbered_image(1600));
    // 720 sectors, 368640 bytes, is the 40-track, 2-head, 9-sector size; a 'Z' in the first byte
    // tells this image apart from the first one.
    std::string other = numbered_image(720);  // 360K
    other[0] = 'Z';
    write_file("two.img", other);
    map("QUILLON_FDA", path("one.img"));
    uint8_t sector[512] = {};
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0);
    // The user changes the diskette: seen at the next reset, not before.
    setenv("QUILLON_FDA", path("two.img").c_str(), 1);
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0);
    EXPECT_EQ(sector[0], 0);
    EXPECT_EQ(diskette_service(kDisketteReset, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0);
    EXPECT_EQ(sector[0], 'Z');
    DisketteGeometry g{0, 0, 0};
    ASSERT_EQ(diskette_geometry(0, g), 0);
    EXPECT_EQ(g.tracks, 40);
    EXPECT_EQ(g.sectors, 9);
    // The diskette is taken out.
    setenv("QUILLON_FDA", path("none.img").c_str(), 1);
    // With the mapping pointing at a file that does not exist, the reset itself gives 0x80, and so
    // does the read after it.
    EXPECT_EQ(diskette_service(kDisketteReset, 0, 0, 0, 0, 0, nullptr), 0x80);
    EXPECT_EQ(diskette_service(kRead, 0, 0, 0, 1, 1, sector), 0x80);
}

}  // namespace
}  // namespace platform_test
