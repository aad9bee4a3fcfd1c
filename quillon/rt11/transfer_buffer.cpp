/*
 * Defines the shared ten-block transfer buffer, zeroed at program start.
 */
#include "quillon/rt11/transfer_buffer.h"

std::array<uint8_t, kTransferBytes> transfer_buffer{};
