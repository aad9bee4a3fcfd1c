// Key codes shared by the two panel key loops.
#pragma once

inline constexpr int kKeyTab = '\t';
inline constexpr int kKeyEnter = '\r';
inline constexpr int kKeyEsc = 0x1B;

// What a panel loop returns to the main loop.
inline constexpr int kLeaveForOtherPanel = 1;  // Tab
inline constexpr int kLeaveToQuit = 0;         // F10
