// The recoder's closing messages and how their one argument is put in.
//
// Every run ends with one message: in the message window on the screen,
// and again on standard output (success) or standard error (failure) once
// the terminal is given back, so it stays readable in the shell.
#pragma once

#include <cstddef>
#include <string>

namespace xlat {

inline constexpr const char* kMsgNotFound = "File(s) '%s' not found!";
inline constexpr const char* kMsgTooMany = "Select too many files";
inline constexpr const char* kMsgCantOpen = "Can't open file '%s'";
inline constexpr const char* kMsgCantOpenOutput = "Can't open output file";
inline constexpr const char* kMsgTooSmall = "File '%s' too small";
inline constexpr const char* kMsgStopped = "Process terminated by user...";
inline constexpr const char* kMsgIoError = "Fatal I/O error!";
inline constexpr const char* kMsgCantReplace = "Can't replace file '%s'";
inline constexpr const char* kMsgDone = "Translate operation compleet!";

// Cells inside the message window's frame.
inline constexpr int kMessageRoom = 48;

struct XlatMessage {
    std::string screen;  // code page 866, fitted to the message window
    std::string stream;  // the argument as the user gave it (host bytes)
    bool failure = true;
};

// The format with its "%s" replaced by arg (a format without "%s" is
// taken as it stands).
std::string format_message(const char* format, const std::string& arg);

// Both forms of a message: the screen one with the argument in code page
// 866, control bytes shown as "?", shortened from the left ("...tail")
// when the text would not fit in `room` cells.
XlatMessage make_message(const char* format, const std::string& arg, bool failure,
                         std::size_t room = kMessageRoom);

}  // namespace xlat
