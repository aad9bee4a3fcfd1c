// The PC text screen: 80 x 25 cells of (code page 866 byte, attribute),
// written directly by the UI kit as video memory, plus the BIOS video
// services the kit calls (mode query, cursor, scroll).
//
// Whichever backend is active (console.h: terminal or headless) owns the
// memory; writes become visible on the terminal at the next flush, which
// every key poll and key read performs, so nothing has to wait for a key
// to show progress.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kVideoBytes = kScreenColumns * kScreenRows * 2;  // 4000

// The video memory: kVideoBytes bytes, row after row, each cell its
// character byte then its attribute byte (bits 0-3 foreground, 4-6
// background, 7 blink).  Valid while a backend is open; the same address
// for the whole run.  Shared with a child program started from it (the
// help viewer draws over the caller's screen).
uint8_t* video_memory();

// BIOS video mode: 3 on a colour terminal (and headless by default), 7 on
// one without colours or when NO_COLOR is set.
int video_mode();

// Hardware cursor of page 0, 0-based column and row.
void cursor_get(int& column, int& row);
void cursor_set(int column, int row);
// Cursor shape as the BIOS keeps it (start line << 8 | end line); a shape
// with bit 13 set (0x2000) hides the cursor.  Starts as 0x0607.
uint16_t cursor_shape_get();
void cursor_shape_set(uint16_t shape);

// BIOS scroll of the rectangle [left..right] x [top..bottom] (0-based,
// inclusive) by `lines` rows, up or down; lines = 0 blanks the whole
// rectangle.  New rows are blanks in `attr`.
void scroll_up(int left, int top, int right, int bottom, int lines, uint8_t attr);
void scroll_down(int left, int top, int right, int bottom, int lines, uint8_t attr);

// Sends what changed in video memory and the cursor to the terminal now.
// Cheap when nothing changed.  The key services call it themselves.
void video_flush();

// Forgets what the terminal shows and repaints every cell at the next
// flush (after a child program or a shell drew on the terminal).
void video_repaint_all();

// The PC speaker's short buzz: the terminal bell.  Never blocks.
void speaker_beep();

}  // namespace platform
