/*
 * Builds floppy images by hand and reads volumes back out of them. rx_test_place and
 * rx50_test_place map a volume's logical sectors to a cylinder and a 1-based sector number, and
 * every builder and reader goes through them. A volume is either laid into a flat physical RX
 * image or into ImageDisk tracks made by blank_track. imd_file serializes a TestFloppy as a text
 * header ended by 0x1A, then per track a five-byte header, the sector map, the optional cylinder
 * and head maps, and one record per sector; read_imd_file parses that same layout back. Sector
 * lookups match a cylinder on head 0, and a miss is reported as a test failure.
 */
#include "rt11/tests/container_builders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kRxCylinders = 77;
constexpr int kRxSectors = 26;
constexpr int kRx50Cylinders = 80;
constexpr int kRx50Sectors = 10;

// Returns the smallest code whose 128 << code is at least `bytes`: 128 gives 0, 256 gives 1, 512
// gives 2, and a size between two powers rounds up.
uint8_t size_code_of(uint32_t bytes)
{
    uint8_t code = 0;
    while ((128u << code) < bytes)
        ++code;
    return code;
}

// An empty vector counts as all alike, because all_of never reads data[0] then.
bool all_alike(const std::vector<uint8_t>& data)
{
    return std::all_of(data.begin(), data.end(), [&](uint8_t b) { return b == data[0]; });
}

// A track of `count` sectors of `bytes`, all 0xE5, its sector map starting
// at a sector that moves with the cylinder.
TestTrack blank_track(uint8_t mode, int cylinder, int count, uint32_t bytes)
{
    TestTrack track;
    track.mode = mode;
    track.cylinder = static_cast<uint8_t>(cylinder);
    track.size_code = size_code_of(bytes);
    // The sector map starts at a place that moves seven places per cylinder. With 26 sectors on
    // cylinder 3, first is 21, so the map reads 22..26 and then 1..21.
    const int first = (cylinder * 7) % count;
    for (int k = 0; k < count; ++k) {
        TestSector sector;
        sector.number = static_cast<uint8_t>((first + k) % count + 1);
        sector.data.assign(bytes, 0xE5);
        track.sectors.push_back(sector);
    }
    return track;
}

}  // namespace

TestPlace rx_test_place(uint32_t logical)
{
    // Tracks 1..76 hold the volume.  On each, the first thirteen logical
    // sectors take every second place from the track's starting place, the
    // other thirteen the places between; the start moves six places a
    // track.
    const int track = static_cast<int>(logical / kRxSectors) + 1;
    // Logical 27 gives track 2, index 1, start 6 and step 2, which is sector 9. Logical 13 gives
    // track 1, index 13 and step 1, which is sector 2.
    const int index = static_cast<int>(logical % kRxSectors);
    const int start = (6 * (track - 1)) % kRxSectors;
    const int step = index < 13 ? 2 * index : 2 * (index - 13) + 1;
    return TestPlace{track, (start + step) % kRxSectors + 1};
}

TestPlace rx50_test_place(uint32_t block)
{
    // Logical cylinder c lies on physical cylinder c + 1 (the last on 0).
    // Its sectors 1-5 take the odd places, 6-10 the even ones, the run
    // starting two places later on each cylinder.
    const int cylinder = static_cast<int>(block / kRx50Sectors);
    // Block 25 gives logical cylinder 2 and index 5, so step is 1 and it lands at (1 + 4) % 10 + 1
    // = 6 on physical cylinder 3. Block 799 wraps to physical cylinder 0, sector 8.
    const int index = static_cast<int>(block % kRx50Sectors);
    const int step = index < 5 ? 2 * index : 2 * (index - 5) + 1;
    return TestPlace{(cylinder + 1) % kRx50Cylinders, (step + 2 * cylinder) % kRx50Sectors + 1};
}

std::vector<uint8_t> rx_physical_image(const std::vector<uint8_t>& volume, uint32_t sector_bytes)
{
    // Places no volume sector touches, including all of track 0, stay 0xE5. Only whole sectors of
    // the volume are copied, and a trailing partial sector is dropped.
    std::vector<uint8_t> image(static_cast<std::size_t>(kRxCylinders * kRxSectors) * sector_bytes, 0xE5);
    const uint32_t sectors = static_cast<uint32_t>(volume.size() / sector_bytes);
    for (uint32_t logical = 0; logical < sectors; ++logical) {
        const TestPlace place = rx_test_place(logical);
        std::copy_n(volume.begin() + static_cast<std::ptrdiff_t>(logical * sector_bytes), sector_bytes,
                    image.begin() + static_cast<std::ptrdiff_t>((place.cylinder * kRxSectors + place.sector - 1) *
                                                                 sector_bytes));
    }
    return image;
}

std::vector<uint8_t> rx_volume_of(const std::vector<uint8_t>& image, uint32_t sector_bytes)
{
    // Always reads 76 tracks of 26 sectors whatever the image holds: 494 blocks at 128 bytes a
    // sector, 988 at 256.
    const uint32_t sectors = (kRxCylinders - 1) * kRxSectors;
    std::vector<uint8_t> volume(static_cast<std::size_t>(sectors) * sector_bytes);
    for (uint32_t logical = 0; logical < sectors; ++logical) {
        const TestPlace place = rx_test_place(logical);
        const std::size_t at = static_cast<std::size_t>(place.cylinder * kRxSectors + place.sector - 1) * sector_bytes;
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at), sector_bytes,
                    volume.begin() + static_cast<std::ptrdiff_t>(logical * sector_bytes));
    }
    return volume;
}

std::vector<uint8_t> imd_file(const TestFloppy& floppy)
{
    std::vector<uint8_t> out(floppy.text.begin(), floppy.text.end());
    out.push_back(0x1A);
    for (const TestTrack& track : floppy.tracks) {
        out.push_back(track.mode);
        out.push_back(track.cylinder);
        // The head byte carries flags: 0x80 says a cylinder map follows the sector map, and 0x40
        // says a head map follows.
        out.push_back(static_cast<uint8_t>(track.head | (track.cylinder_map.empty() ? 0 : 0x80) |
                                           (track.head_map.empty() ? 0 : 0x40)));
        out.push_back(static_cast<uint8_t>(track.sectors.size()));
        out.push_back(track.size_code);
        for (const TestSector& sector : track.sectors)
            out.push_back(sector.number);
        out.insert(out.end(), track.cylinder_map.begin(), track.cylinder_map.end());
        out.insert(out.end(), track.head_map.begin(), track.head_map.end());
        for (const TestSector& sector : track.sectors) {
            uint8_t type = sector.type;
            // A plain data record whose bytes are all equal is written as a compressed record
            // instead; any other type is written as given.
            if (type == 1 && all_alike(sector.data))
                type = 2;
            out.push_back(type);
            // Type 0 has no data bytes after it.
            if (type == 0)
                continue;
            // An even type is written as the single fill byte, and an odd type as the whole
            // sector.
            if (type % 2 == 0)
                out.push_back(sector.data[0]);
            else
                out.insert(out.end(), sector.data.begin(), sector.data.end());
        }
    }
    return out;
}

TestFloppy read_imd_file(const std::vector<uint8_t>& bytes)
{
    TestFloppy floppy;
    // The text header ends at the first 0x1A, and track records start right after it.
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0x1A});
    EXPECT_NE(end, bytes.end());
    if (end == bytes.end())
        return floppy;
    floppy.text.assign(bytes.begin(), end);
    std::size_t at = static_cast<std::size_t>(end - bytes.begin()) + 1;
    // Past the end, `next` yields 0 and `at` stays at the end, so a truncated file never reads
    // outside `bytes`.
    auto next = [&]() -> uint8_t { return at < bytes.size() ? bytes[at++] : 0; };
    while (at < bytes.size()) {
        TestTrack track;
        track.mode = next();
        track.cylinder = next();
        const uint8_t head = next();
        // The two map flags are stripped off, leaving only the head number.
        track.head = head & 0x3F;
        const uint8_t count = next();
        track.size_code = next();
        // The sector size comes from the code: code 2 gives 512 bytes.
        const uint32_t size = 128u << track.size_code;
        track.sectors.resize(count);
        for (TestSector& sector : track.sectors)
            sector.number = next();
        for (int map = 0; map < 2; ++map) {
            if ((head & (map == 0 ? 0x80 : 0x40)) == 0)
                continue;
            std::vector<uint8_t>& values = map == 0 ? track.cylinder_map : track.head_map;
            for (uint8_t i = 0; i < count; ++i)
                values.push_back(next());
        }
        for (TestSector& sector : track.sectors) {
            sector.type = next();
            if (sector.type == 0)
                continue;
            if (sector.type % 2 == 0) {
                // A fill record is expanded to the whole sector, so callers see full sector data
                // whatever the record type.
                sector.data.assign(size, next());
            } else {
                for (uint32_t i = 0; i < size; ++i)
                    sector.data.push_back(next());
            }
        }
        EXPECT_LE(at, bytes.size()) << "a track record runs past the end";
        floppy.tracks.push_back(track);
    }
    return floppy;
}

std::vector<uint8_t> test_sector_bytes(const TestFloppy& floppy, int cylinder, int number, uint32_t size)
{
    // The size has to match too, so a sector of the wrong size is passed over as if it were
    // missing.
    for (const TestTrack& track : floppy.tracks)
        if (track.cylinder == cylinder && track.head == 0)
            for (const TestSector& sector : track.sectors)
                if (sector.number == number && sector.data.size() == size)
                    return sector.data;
    ADD_FAILURE() << "no sector " << number << " on cylinder " << cylinder;
    // After the failure, zeros of the asked size are returned so the caller can carry on.
    return std::vector<uint8_t>(size, 0);
}

TestSector& test_sector(TestFloppy& floppy, int cylinder, int number)
{
    for (TestTrack& track : floppy.tracks)
        if (track.cylinder == cylinder && track.head == 0)
            for (TestSector& sector : track.sectors)
                if (sector.number == number)
                    return sector;
    ADD_FAILURE() << "no sector " << number << " on cylinder " << cylinder;
    // A static sector is returned so that the reference stays valid after a failure. Every failed
    // lookup shares it, so writes into it pile up.
    static TestSector none;
    return none;
}

TestFloppy rx_floppy(const std::vector<uint8_t>& volume, uint32_t sector_bytes)
{
    TestFloppy floppy;
    // Single density is recorded FM, double density MFM, both at 500 kbps.
    const uint8_t mode = sector_bytes == 128 ? 0 : 3;
    // All 77 cylinders get a blank track first, so track 0 and any unused sector keep the 0xE5
    // fill.
    for (int cylinder = 0; cylinder < kRxCylinders; ++cylinder)
        floppy.tracks.push_back(blank_track(mode, cylinder, kRxSectors, sector_bytes));
    const uint32_t sectors = static_cast<uint32_t>(volume.size() / sector_bytes);
    for (uint32_t logical = 0; logical < sectors; ++logical) {
        const TestPlace place = rx_test_place(logical);
        std::vector<uint8_t>& data = test_sector(floppy, place.cylinder, place.sector).data;
        std::copy_n(volume.begin() + static_cast<std::ptrdiff_t>(logical * sector_bytes), sector_bytes, data.begin());
    }
    return floppy;
}

TestFloppy rx50_floppy(const std::vector<uint8_t>& volume)
{
    TestFloppy floppy;
    // RX50 tracks use mode 5 and hold ten 512-byte sectors on each of the 80 cylinders.
    for (int cylinder = 0; cylinder < kRx50Cylinders; ++cylinder)
        floppy.tracks.push_back(blank_track(5, cylinder, kRx50Sectors, 512));
    for (uint32_t block = 0; block < volume.size() / 512; ++block) {
        const TestPlace place = rx50_test_place(block);
        std::vector<uint8_t>& data = test_sector(floppy, place.cylinder, place.sector).data;
        std::copy_n(volume.begin() + static_cast<std::ptrdiff_t>(block * 512), 512, data.begin());
    }
    return floppy;
}

std::vector<uint8_t> rx_volume_of(const TestFloppy& floppy, uint32_t sector_bytes)
{
    std::vector<uint8_t> volume;
    // Reads back the fixed 1976 logical sectors of tracks 1..76, one lookup each.
    for (uint32_t logical = 0; logical < (kRxCylinders - 1) * kRxSectors; ++logical) {
        const TestPlace place = rx_test_place(logical);
        const std::vector<uint8_t> data = test_sector_bytes(floppy, place.cylinder, place.sector, sector_bytes);
        volume.insert(volume.end(), data.begin(), data.end());
    }
    return volume;
}

std::vector<uint8_t> rx50_volume_of(const TestFloppy& floppy)
{
    std::vector<uint8_t> volume;
    // Reads all 800 blocks, covering every cylinder because the last logical cylinder lies on
    // physical cylinder 0.
    for (uint32_t block = 0; block < kRx50Cylinders * kRx50Sectors; ++block) {
        const TestPlace place = rx50_test_place(block);
        const std::vector<uint8_t> data = test_sector_bytes(floppy, place.cylinder, place.sector, 512);
        volume.insert(volume.end(), data.begin(), data.end());
    }
    return volume;
}
