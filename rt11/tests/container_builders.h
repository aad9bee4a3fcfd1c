// Floppy images written out by hand for the container tests, from the
// floppies' own description and not through the engine's mapping: an
// RX01 / RX02 image in physical order, and ImageDisk files of RX01, RX02
// and RX50 floppies, each made from a volume's bytes and read back into
// them.  If the engine's mapping and these agree, both follow the medium.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- Where the volume's sectors lie ----

struct TestPlace {
    int cylinder;
    int sector;  // 1-based, as the sector's address field numbers it
};

// RX01 / RX02: logical sector L (in sectors of the medium) of the volume.
TestPlace rx_test_place(uint32_t logical);
// RX50 ("DY/DZ" order, one side, ten sectors): block b of the volume.
TestPlace rx50_test_place(uint32_t block);

// ---- RX images in physical order ----

// 77 x 26 sectors of `sector_bytes`; track 0 filled with 0xE5, the volume
// (494 or 988 blocks) on tracks 1..76.
std::vector<uint8_t> rx_physical_image(const std::vector<uint8_t>& volume, uint32_t sector_bytes);
std::vector<uint8_t> rx_volume_of(const std::vector<uint8_t>& image, uint32_t sector_bytes);

// ---- ImageDisk files ----

struct TestSector {
    uint8_t number = 0;
    // The type written: 0 none; 1 or 2 data (chosen here: 2 when the bytes
    // are all alike); 3.. as given, whole or fill by parity.
    uint8_t type = 1;
    std::vector<uint8_t> data;  // the whole sector (one byte for a fill record)
};

struct TestTrack {
    uint8_t mode = 0;
    uint8_t cylinder = 0;
    uint8_t head = 0;
    uint8_t size_code = 0;
    std::vector<TestSector> sectors;  // in the order of the sector map
    std::vector<uint8_t> cylinder_map;  // empty: none written
    std::vector<uint8_t> head_map;
};

struct TestFloppy {
    std::string text = "IMD 1.18: 01/02/2024 10:20:30\r\nA test floppy\r\n";
    std::vector<TestTrack> tracks;
};

std::vector<uint8_t> imd_file(const TestFloppy& floppy);
// Reads a well-formed file back (a malformed one is a test failure).
TestFloppy read_imd_file(const std::vector<uint8_t>& bytes);

// The `size` bytes of sector `number` on a cylinder (head 0); a test
// failure when the floppy lacks it.  A fill record's bytes come back whole.
std::vector<uint8_t> test_sector_bytes(const TestFloppy& floppy, int cylinder, int number, uint32_t size);

// Floppies holding a volume: RX01 (128-byte sectors), RX02 (256) or RX50,
// every track's sector map starting at a different sector, so that a
// reader that ignores the map reads the wrong bytes.
TestFloppy rx_floppy(const std::vector<uint8_t>& volume, uint32_t sector_bytes);
TestFloppy rx50_floppy(const std::vector<uint8_t>& volume);
std::vector<uint8_t> rx_volume_of(const TestFloppy& floppy, uint32_t sector_bytes);
std::vector<uint8_t> rx50_volume_of(const TestFloppy& floppy);

// The sector `number` of the track on `cylinder` (head 0); a test failure
// when there is none.
TestSector& test_sector(TestFloppy& floppy, int cylinder, int number);
