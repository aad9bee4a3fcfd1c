// Routes port accesses to the emulated floppy and DMA controllers.
#include "platform/port_io.h"

#include "platform/dma_controller.h"
#include "platform/fdc_controller.h"
#include "platform/floppy_drive.h"
#include "platform/machine_time.h"

namespace platform {

uint8_t port_in(uint16_t port) {
    floppy_drives_load_environment();
    // Time advances before the switch, so every access costs emulated time, even one to a port
    // with nothing behind it that reads 0xFF.
    machine_advance_ns(kPortAccessNanoseconds);
    switch (port) {
        case 0x3F4: return fdc_read_main_status();
        case 0x3F5: return fdc_read_data();
        case 0x3F7: return fdc_read_digital_input();
        // Reads reach the DMA controller only at 0x04, 0x05 and 0x81; ports 0x0A-0x0C are taken
        // only by port_out and read 0xFF here.
        case 0x04: case 0x05: case 0x81: return dma_port_in(port);
        default: return 0xFF;
    }
}

void port_out(uint16_t port, uint8_t value) {
    floppy_drives_load_environment();
    machine_advance_ns(kPortAccessNanoseconds);
    switch (port) {
        case 0x3F2: fdc_write_digital_output(value); break;
        case 0x3F5: fdc_write_data(value); break;
        // The same port 0x3F7 reads the digital input but writes the rate.
        case 0x3F7: fdc_write_rate(value); break;
        case 0x04: case 0x05: case 0x0A: case 0x0B: case 0x0C: case 0x81:
            dma_port_out(port, value);
            break;
        default: break;
    }
}

}  // namespace platform
