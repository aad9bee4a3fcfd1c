// What qlrt says on standard error: "qlrt: SUBJECT: what happened", the
// subject being the image (or the volume inside it) and, for one file,
// its name after it.  The engine's errors are worded as the panel words
// them.
#pragma once

#include <string>
#include <vector>

#include "rt11/rt_error.h"

// One line on standard error (the progress line cleared first).
void qlrt_report(const std::string& subject, const std::string& what);

// A usage error: "qlrt: what", and where the help is.
void qlrt_report_usage(const std::string& what, const std::string& hint);

// The words of an engine error, for every code the engine gives.
std::string qlrt_error_words(const RtError& error);

// The words of a failed Linux file request: `code` kRtErrDosRead or
// kRtErrDosWrite, with the system's errno ("DOS: File reading: No such
// file or directory").
std::string qlrt_file_error_words(int code, int sys_errno);

// "PATTERN: no such file" for each pattern that matched nothing.  The exit
// status that leaves: kQlrtDone when there was none, else kQlrtFailed.
int qlrt_report_unmatched(const std::string& subject, const std::vector<std::string>& patterns);
