// qlrt squeeze: the files move towards the start of the volume so that the
// free space becomes one area at the end (the engine's squeeze, inside a
// change), and the command says what moved, what stayed and why, and the
// free space left.  Files that stay are a result, not a failure: the exit
// status is 1 only when the squeeze could not read or write the volume.
//
// Ctrl-C stops the squeeze between files; what it had moved is kept (the
// volume is sound and partly squeezed) and the exit status is 130.
#include <cstdio>
#include <string>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/progress_line.h"
#include "qlrt/squeeze_report.h"
#include "qlrt/stop_request.h"
#include "qlrt/transfer.h"
#include "qlrt/volume_open.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_squeeze.h"

namespace {

// The free space after the squeeze, from the directory the engine read
// back.
QlrtFreeSpace free_space(QlrtVolume& opened)
{
    QlrtFreeSpace space;
    RtListing listing;
    std::string message;
    if (qlrt_list(opened, listing, message) != 0)
        return space;
    space.known = true;
    space.blocks = listing.free_blocks;
    for (const RtEntryView& entry : listing.entries)
        if (entry.name_words[0] == 0 && (entry.status & kStatusTentative) == 0 && entry.length > 0)
            ++space.areas;
    return space;
}

}  // namespace

int qlrt_run_squeeze(const QlrtOptions& options)
{
    QlrtVolume opened;
    if (qlrt_open_reported(options, opened) != 0)
        return kQlrtFailed;
    return qlrt_squeeze_opened(opened, options);
}

int qlrt_squeeze_opened(QlrtVolume& opened, const QlrtOptions& options)
{
    RtListing listing;
    if (qlrt_begin_change_reported(opened, listing) != 0)
        return kQlrtFailed;
    QlrtProgressState progress;
    progress.command = "squeeze";
    progress.unit = "files";
    RtSqueezeReport report;
    RtError error;
    const int squeezed =
        rt_squeeze_volume(opened.volume, qlrt_progress_for(progress), report, error, kQlrtChunkBlocks);
    // The engine reads its last directory back whatever happened: what it
    // says is what the disk holds.
    const QlrtFreeSpace space = free_space(opened);
    int status = qlrt_end_change_reported(opened) == 0 ? kQlrtDone : kQlrtFailed;
    qlrt_progress_clear();

    // A failure says what had moved before it, if anything had.
    if (squeezed == 0 || report.stopped || !report.moved.empty()) {
        const std::string out = options.json ? qlrt_squeeze_json(report, space) : qlrt_squeeze_text(report, space);
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }
    const std::string& name = opened.volume.device.name;
    if (report.stopped) {
        qlrt_report(name, "stopped: the volume is sound and partly squeezed (squeeze it again to finish)");
    } else if (squeezed != 0) {
        const bool whole = error.code == kRtErrRead || error.code == kRtErrWrite;
        qlrt_report(name, "the squeeze failed: " + qlrt_error_words(error) +
                              (whole ? " (the volume is sound, every file whole)" : ""));
        status = kQlrtFailed;
    }
    return qlrt_stop_requested() ? qlrt_stop_status() : status;
}
