// The execution phase of the floppy controller's data commands (READ
// DATA, WRITE DATA, FORMAT TRACK): finding the sector IDs on the track
// under the head, moving the bytes through DMA channel 2, and the seven
// result bytes (ST0, ST1, ST2, C, H, R, N) with the time the work took.
//
// Internal to the platform layer.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct FdcOutcome {
    std::array<uint8_t, 7> result{};
    uint64_t duration_ns = 0;
};

// One rotation of a 360 rpm drive.
inline constexpr uint64_t kRotationNanoseconds = 166666667;

// command: the command bytes as received; drive: the physical drive the
// digital output register selects (its medium is turning); rate_kbps: the
// data rate the controller is set to.
FdcOutcome fdc_execute_transfer(const std::array<uint8_t, 9>& command, int drive,
                                int rate_kbps);

}  // namespace platform
