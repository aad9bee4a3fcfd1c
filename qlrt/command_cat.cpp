// qlrt cat: one file to standard output.
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/progress_line.h"
#include "qlrt/read_out.h"
#include "qlrt/selection.h"
#include "qlrt/stop_request.h"
#include "qlrt/volume_open.h"

namespace {

// The sink given to qlrt_read_out. It returns 0 once every byte reached standard output and -1
// otherwise, setting errno to EIO when fwrite left it at zero so that the report has a cause.
int write_out(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size())
        return 0;
    if (errno == 0)
        errno = EIO;
    return -1;
}

}  // namespace

int qlrt_run_cat(const QlrtOptions& options)
{
    QlrtVolume opened;
    RtListing listing;
    if (qlrt_open_reported(options, opened) != 0 || qlrt_list_reported(opened, listing) != 0)
        return kQlrtFailed;
    const std::string& name = opened.volume.device.name;
    std::vector<std::string> unmatched;
    const std::vector<std::size_t> files = qlrt_select_files(listing, options.operands, unmatched);
    // Both reports name the first operand; no match and more than one match both fail before any
    // byte is written.
    if (files.empty()) {
        qlrt_report(name, options.operands.front() + ": no such file");
        return kQlrtFailed;
    }
    if (files.size() > 1) {
        qlrt_report(name, options.operands.front() + ": names " + std::to_string(files.size()) +
                              " files; cat writes one");
        return kQlrtFailed;
    }

    const RtEntryView& file = listing.entries[files.front()];
    QlrtProgressState progress;
    progress.command = "cat";
    progress.file = qlrt_file_name(file);
    RtError error;
    const int result = qlrt_read_out(opened.volume, file, options, write_out, qlrt_progress_for(progress), error);
    // Buffered output can fail only at the flush, so a read that succeeded is turned into a write
    // error that carries errno.
    if (result == 0 && std::fflush(stdout) != 0) {
        error = RtError{};
        error.code = kRtErrDosWrite;
        error.sys_errno = errno;
    }
    // The progress line is cleared in every outcome, before either the stop check or the error
    // report.
    qlrt_progress_clear();
    // A stop outranks a read or write error.
    if (qlrt_stop_requested())
        return qlrt_stop_status();
    if (result != 0 || error.code != kRtErrNone) {
        qlrt_report(name, progress.file + ": " + qlrt_error_words(error));
        return kQlrtFailed;
    }
    return kQlrtDone;
}
