// Key codes shared by the two panel key loops.
#pragma once

#include <cstdint>

inline constexpr int kKeyTab = '\t';
inline constexpr int kKeyEnter = '\r';
inline constexpr int kKeyEsc = 0x1B;

// Scan codes of the function keys both loops take (F1 and F10 come from
// platform/keyboard.h).
inline constexpr uint8_t kScanF2 = 0x3C;
inline constexpr uint8_t kScanF3 = 0x3D;
inline constexpr uint8_t kScanF4 = 0x3E;
inline constexpr uint8_t kScanF5 = 0x3F;
inline constexpr uint8_t kScanF6 = 0x40;
inline constexpr uint8_t kScanF7 = 0x41;
inline constexpr uint8_t kScanF8 = 0x42;
inline constexpr uint8_t kScanF9 = 0x43;

// What a panel loop returns to the main loop.
inline constexpr int kLeaveForOtherPanel = 1;  // Tab
inline constexpr int kLeaveToQuit = 0;         // F10
