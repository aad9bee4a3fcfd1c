/*
 * Writes qlrt's messages to standard error and turns engine error codes into words. qlrt_report
 * clears the progress line before it prints, so a message never lands on top of a half-drawn line.
 * qlrt_file_error_words builds an RtError from a bare code and errno and words it through
 * qlrt_error_words, which falls back to rt_error_text for the codes it does not word itself.
 */
#include "qlrt/messages.h"

#include <cstdio>

#include "qlrt/exit_status.h"
#include "qlrt/progress_line.h"
#include "rt11/rt_change.h"
#include "rt11/rt_file_io.h"

void qlrt_report(const std::string& subject, const std::string& what)
{
    qlrt_progress_clear();
    std::fprintf(stderr, "qlrt: %s: %s\n", subject.c_str(), what.c_str());
}

void qlrt_report_usage(const std::string& what, const std::string& hint)
{
    std::fprintf(stderr, "qlrt: %s\n%s", what.c_str(), hint.c_str());
}

std::string qlrt_error_words(const RtError& error)
{
    // The codes beyond the ones rt_error_text words are the panel's boxes.
    switch (error.code) {
    case kRtErrSegmentFull:
        return "RT-11 directory segment full";
    case kRtErrBusy:
        return "The RT-11 disk-image file is in use by another program";
    case kRtErrNoRoom:
        return "Incufficient free space on RT-11 disk";
    case kRtErrSourceEnded:
        return "the file ended before its size: it changed while it was copied";
    default:
        return rt_error_text(error);
    }
}

std::string qlrt_file_error_words(int code, int sys_errno)
{
    RtError error;
    error.code = code;
    error.sys_errno = sys_errno;
    return qlrt_error_words(error);
}

int qlrt_report_unmatched(const std::string& subject, const std::vector<std::string>& patterns)
{
    for (const std::string& pattern : patterns)
        qlrt_report(subject, pattern + ": no such file");
    // Only an empty list gives kQlrtDone; a single unmatched pattern is enough for kQlrtFailed.
    return patterns.empty() ? kQlrtDone : kQlrtFailed;
}
