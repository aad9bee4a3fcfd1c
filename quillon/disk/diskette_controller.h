// The steps the diskette driver builds its requests from: drive selection
// and motor, controller reset, seeks, DMA set-up, the command and result
// handshake with the controller, the interrupt wait, and the parameter
// table bytes as the driver uses them.  Each step that can fail returns
// false after ORing its cause into the status byte (BIOS data 0x41).
//
// Internal to the diskette driver.
#pragma once

#include <cstdint>

#include "platform/bios_data.h"

// BIOS data area bytes (segment 0x40) the driver shares with the BIOS,
// named for what the driver keeps in them.
inline constexpr uint16_t kBdaRecalibrated = platform::kBdaRecalibrate;    // bits 0-3 drives, bit 7 interrupt
inline constexpr uint16_t kBdaMotors = platform::kBdaMotorStatus;          // bits 0-3 motors, 4-5 select, 7 write
inline constexpr uint16_t kBdaMotorOffCount = platform::kBdaMotorCount;
inline constexpr uint16_t kBdaStatus = platform::kBdaDisketteStatus;
inline constexpr uint16_t kBdaResults = platform::kBdaControllerStatus;    // ST0 ST1 ST2 C H R N
inline constexpr uint16_t kBdaRateFlags = platform::kBdaDataRate;          // dd250 flags, bit 7 busy hooks
inline constexpr uint16_t kBdaEotToggle = platform::kBdaDriveInfo;         // bit 0
inline constexpr uint16_t kBdaMediaState = platform::kBdaMediaStateA;      // + drive

// What the current request is doing, for the parameter bytes that depend
// on it.
struct DisketteAttempt {
    uint8_t function;
    uint8_t drive;
    uint8_t count;
    uint8_t sector;
};

uint8_t diskette_status();
void diskette_set_status(uint8_t status);
void diskette_or_status(uint8_t bits);
uint8_t diskette_media_state(uint8_t drive);
void diskette_set_media_state(uint8_t drive, uint8_t state);
bool diskette_writing();

// Byte n of the diskette parameter table, adjusted as described there, and
// sent to the controller when `send` is set (false when that fails).
uint8_t param_byte(const DisketteAttempt& attempt, int n);
bool param_byte_send(const DisketteAttempt& attempt, int n);

// Selects the drive and switches its motor on; true when its disk-change
// line is active.
bool select_drive(uint8_t drive);
// The digital output register value for the motors and drive select in
// BIOS data 0x3F, with the given low control bits.
uint8_t digital_output(uint8_t control);
void fdc_reset(const DisketteAttempt& attempt);
bool seek_cylinder(const DisketteAttempt& attempt, uint8_t cylinder);
// Programs DMA channel 2; false when the transfer would cross a 64 KB
// boundary.
bool dma_setup(const DisketteAttempt& attempt, uint8_t mode, uint8_t* buffer);
bool fdc_send(uint8_t byte);
bool fdc_results();
bool wait_interrupt();
bool sense_after_interrupt();
// True when the controller has result bytes waiting to be read.
bool fdc_has_results();
// Counted busy loop.
void busy_wait(uint32_t iterations);
