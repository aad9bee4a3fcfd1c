// Port input and output of the emulated PC, for the program's own diskette
// driver: the floppy controller at 0x3F2-0x3F7 and the DMA controller's
// ports 0x04, 0x05, 0x0A, 0x0B, 0x0C and 0x81.  Every access takes a
// little emulated time (machine_time.h).  Ports with nothing behind them
// read 0xFF and ignore writes.
//
// The floppy drives' media come from QUILLON_FDA / QUILLON_FDB the first
// time a port is touched (floppy_drive.h).
#pragma once

#include <cstdint>

namespace platform {

uint8_t port_in(uint16_t port);
void port_out(uint16_t port, uint8_t value);

}  // namespace platform
