// The diskette drives' media-state bytes (BIOS data 0x90 + drive) as the
// program holds them: taken at start-up, pinned at 300 kbit/s on an
// AT-class machine while the program waits for keys, and given back at
// exit.
//
// An AT's 1.2M drive would otherwise search for the data rate of an RT-11
// floppy and may settle on the wrong one; the media state 0x54 tells both
// diskette services the rate is known.  Only drives A: and B: have such a
// byte: while the work disk is an image file nothing here writes any.
#pragma once

// Start-up: keeps drive A:'s media-state byte in saved_media_state, reads
// the options (restore_options), and treats a machine whose model byte is
// 0xFC (PC/AT class) as an AT whatever the options said.
void options_start_up();

// One idle pass of the key wait: while computer_type is AT, the work
// drive's media-state byte := 0x54.
void media_state_hold();

// Makes media_state_hold the UI kit's idle hook (the key wait runs it on
// every pass).
void install_media_state_hold();

// The media-state byte of the work drive after the "Controller type..."
// switch: 0x54 on an AT, the byte as the program found it on an XT.
void media_state_apply();

// Exit, also after Ctrl-Break: the machine's BIOS service takes the drives
// back - bios_type := EXTERNAL, a diskette reset, the work drive's
// media-state byte := the saved one, a reset again.
void release_diskettes();
