// qlrt get: the files that match, copied into a Linux folder with their
// dates; an existing file there is replaced only by a whole copy.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/exact_paths.h"
#include "qlrt/batch_names.h"
#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/out_file.h"
#include "qlrt/progress_line.h"
#include "qlrt/read_out.h"
#include "qlrt/selection.h"
#include "qlrt/stop_request.h"
#include "qlrt/volume_open.h"
#include "rt11/rt_names.h"

namespace {

// The outcome of one copy; stopped is kept apart from failed so that a stop ends the run without
// counting as a failed file.
enum class Copied { yes, failed, stopped };

// State shared by every copy of one run: batch keeps the names written so far, and progress
// carries the command, the file count, the current number and the current file name to the
// progress line.
struct GetRun {
    const QlrtOptions& options;
    QlrtVolume& opened;
    QlrtBatch batch;
    QlrtProgressState progress;
};

// Picks a Linux name, streams the file's bytes into an out file, then commits it with the entry's
// date; on any failure the out file is abandoned rather than committed.
Copied copy_one(GetRun& run, const RtEntryView& entry)
{
    const std::string& subject = run.opened.volume.device.name;
    const std::string rt_name = qlrt_file_name(entry);
    const std::string& folder = run.options.directory;
    // The name is built from the RT-11 name and extension, with rt_dos_name_variant offered for
    // other candidates; the callback tells qlrt_batch_name whether a candidate already exists in
    // the folder, and an empty result means no name was found.
    const std::string name =
        qlrt_batch_name(run.batch, rt_dos_name_for(entry.name + "." + entry.extension), rt_dos_name_variant,
                        [&folder](const std::string& candidate) {
                            return platform::exact_path_exists(qlrt_path_in(folder, candidate));
                        });
    if (name.empty()) {
        qlrt_report(subject, rt_name + ": no Linux name can be made of it");
        return Copied::failed;
    }
    const std::string path = qlrt_path_in(folder, name);
    QlrtOutFile out;
    if (qlrt_out_open(path, out) != 0) {
        qlrt_report(subject, rt_name + ": Can't create output DOS file " + path + ": " +
                                 qlrt_file_error_words(kRtErrDosWrite, errno));
        return Copied::failed;
    }

    run.progress.file = rt_name;
    RtError error;
    const int read = qlrt_read_out(
        run.opened.volume, entry, run.options,
        [&out](std::span<const uint8_t> bytes) { return qlrt_out_write(out, bytes); },
        qlrt_progress_for(run.progress), error);
    if (read != 0) {
        qlrt_out_abandon(out);
        // An error with code none means the read ended on a stop request, so nothing is reported.
        if (error.code == kRtErrNone)
            return Copied::stopped;
        qlrt_report(subject, rt_name + ": " + qlrt_error_words(error));
        return Copied::failed;
    }
    // The entry's date is handed to the commit along with the file.
    if (qlrt_out_commit(out, entry.date) != 0) {
        qlrt_report(subject, rt_name + ": " + path + ": " + qlrt_file_error_words(kRtErrDosWrite, errno));
        return Copied::failed;
    }
    // Recorded only after a successful commit, so a failed copy leaves its name out of
    // batch.written.
    run.batch.written.insert(name);
    return Copied::yes;
}

}  // namespace

int qlrt_run_get(const QlrtOptions& options)
{
    QlrtVolume opened;
    if (qlrt_open_reported(options, opened) != 0)
        return kQlrtFailed;
    return qlrt_get_files(opened, options);
}

int qlrt_get_files(QlrtVolume& opened, const QlrtOptions& options)
{
    RtListing listing;
    if (qlrt_list_reported(opened, listing) != 0)
        return kQlrtFailed;
    std::vector<std::string> unmatched;
    const std::vector<std::size_t> files = qlrt_select_files(listing, options.operands, unmatched);
    // The status starts as whatever reporting the unmatched operands returns; a later failed copy
    // sets it to kQlrtFailed.
    int status = qlrt_report_unmatched(opened.volume.device.name, unmatched);

    GetRun run{options, opened, {}, {}};
    run.progress.command = "get";
    run.progress.files = static_cast<uint32_t>(files.size());
    // Files are copied in selection order; a failed copy moves on to the next file, while a stop,
    // before a file or during one, ends the loop.
    for (const std::size_t index : files) {
        if (qlrt_stop_requested())
            break;
        ++run.progress.file_number;
        const Copied copied = copy_one(run, listing.entries[index]);
        if (copied == Copied::failed)
            status = kQlrtFailed;
        if (copied == Copied::stopped)
            break;
    }
    qlrt_progress_clear();
    // A stop request outranks every other status.
    return qlrt_stop_requested() ? qlrt_stop_status() : status;
}
