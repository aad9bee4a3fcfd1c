// The emulated BIOS data area: 256 bytes shared by everything that reads
// or writes the machine's own state bytes.
#include "platform/bios_data.h"

#include <array>

namespace platform {
namespace {

std::array<uint8_t, kBdaSize> area{};

// The model byte of PC/AT class machines, as their ROM holds it.
constexpr uint8_t kModelAt = 0xFC;

}  // namespace

uint8_t bda_read(uint16_t offset) { return offset < kBdaSize ? area[offset] : 0; }

void bda_write(uint16_t offset, uint8_t value) {
    if (offset < kBdaSize) area[offset] = value;
}

void bda_reset() { area.fill(0); }

uint8_t machine_model_byte() { return kModelAt; }

}  // namespace platform
