// Stopping cleanly on Ctrl-C: SIGINT and SIGTERM are only noted when they
// come; the work asks between files and between chunks (the engine's
// RtProgress.stop) and ends there, never in the middle of a write.
#pragma once

// Installs the handlers for SIGINT and SIGTERM.
void qlrt_stop_install();

// Whether a stop was asked for.
bool qlrt_stop_requested();

// The exit status for a stopped command: 128 + the signal's number.
int qlrt_stop_status();
