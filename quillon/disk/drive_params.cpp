#include "quillon/disk/drive_params.h"

DriveParams drive_params[2] = {
    {80, 2, 10, kLayoutSequential},  // A:
    {40, 2, 10, kLayoutSequential},  // B:
};

uint16_t bios_type = kBiosExternal;
uint16_t computer_type = kComputerXT;
