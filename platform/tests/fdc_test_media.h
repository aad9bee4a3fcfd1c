// Helpers for tests of the emulated floppy hardware and of the diskette
// driver: image files whose every byte tells where it lies, and the
// emulated machine brought back to its start state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/bios_data.h"
#include "platform/dma_memory.h"
#include "platform/fdc_controller.h"
#include "platform/floppy_drive.h"
#include "platform/machine_time.h"

namespace fdc_test {

struct Geometry {
    int tracks;
    int heads;
    int sectors;
};

// Byte i of sector s (1-based) on track t, side h of a fresh image.
inline uint8_t pattern(int t, int h, int s, int i) {
    return static_cast<uint8_t>(t * 7 + h * 101 + s * 13 + i * 3 + (i >> 8));
}

inline long sector_offset(const Geometry& g, int t, int h, int s) {
    return ((static_cast<long>(t) * g.heads + h) * g.sectors + (s - 1)) * 512;
}

// An image file in the temporary directory, removed with the object.
class Image {
public:
    explicit Image(const Geometry& g) : geometry_(g) {
        static std::mt19937_64 random{std::random_device{}()};
        path_ = (std::filesystem::temp_directory_path() /
                 ("quillon_fdc_" + std::to_string(random()) + ".img"))
                    .string();
        std::ofstream out(path_, std::ios::binary);
        for (int t = 0; t < g.tracks; ++t)
            for (int h = 0; h < g.heads; ++h)
                for (int s = 1; s <= g.sectors; ++s)
                    for (int i = 0; i < 512; ++i) out.put(static_cast<char>(pattern(t, h, s, i)));
    }
    ~Image() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    const std::string& path() const { return path_; }
    const Geometry& geometry() const { return geometry_; }

    std::vector<uint8_t> sector(int t, int h, int s) const {
        std::vector<uint8_t> data(512);
        std::ifstream in(path_, std::ios::binary);
        in.seekg(sector_offset(geometry_, t, h, s));
        in.read(reinterpret_cast<char*>(data.data()), 512);
        return data;
    }

    // Inserts the image into a drive as a medium read at the given rate.
    int insert(int drive, int rate_kbps, bool write_protected = false) const {
        return platform::floppy_insert(drive, path_, geometry_.tracks, geometry_.heads,
                                       geometry_.sectors, rate_kbps, write_protected);
    }

private:
    Geometry geometry_;
    std::string path_;
};

inline std::vector<uint8_t> expected_sector(int t, int h, int s) {
    std::vector<uint8_t> data(512);
    for (int i = 0; i < 512; ++i) data[static_cast<std::size_t>(i)] = pattern(t, h, s, i);
    return data;
}

// Empty drives, controller and clock at their start, the diskette bytes of
// the BIOS data area cleared.
inline void reset_machine() {
    platform::floppy_eject(0);
    platform::floppy_eject(1);
    platform::machine_reset();
    for (uint16_t offset = 0x3E; offset <= 0x48; ++offset) platform::bda_write(offset, 0);
    for (uint16_t offset : {0x8B, 0x8F, 0x90, 0x91, 0x92, 0x93})
        platform::bda_write(static_cast<uint16_t>(offset), 0);
    platform::dma_forget_buffers();
    platform::fdc_clear_command_log();
}

}  // namespace fdc_test
