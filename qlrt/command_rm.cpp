// qlrt rm: the files that match become empty areas (joined with the empty
// areas beside them); protected ones only with --force.
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/selection.h"
#include "qlrt/stop_request.h"
#include "qlrt/volume_open.h"
#include "rt11/rt_change.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_file_ref.h"

int qlrt_run_rm(const QlrtOptions& options)
{
    QlrtVolume opened;
    RtListing listing;
    if (qlrt_open_reported(options, opened) != 0 || qlrt_begin_change_reported(opened, listing) != 0)
        return kQlrtFailed;
    const std::string& name = opened.volume.device.name;
    std::vector<std::string> unmatched;
    const std::vector<std::size_t> files = qlrt_select_files(listing, options.operands, unmatched);
    int status = qlrt_report_unmatched(name, unmatched);

    // A deletion joins empty areas and so moves entries; each file is
    // named by what it is and found again in the directory, which every
    // deletion keeps current.
    for (const std::size_t index : files) {
        if (qlrt_stop_requested())
            break;
        const RtEntryView& file = listing.entries[index];
        if (file.is_protected && !options.force) {
            qlrt_report(name, qlrt_file_name(file) + ": File protected (--force deletes it)");
            status = kQlrtFailed;
            continue;
        }
        RtError error;
        if (rt_delete_file(opened.volume, rt_file_ref(file), error) != 0) {
            qlrt_report(name, "Unable to delete file '" + qlrt_file_name(file) + "': " + qlrt_error_words(error));
            status = kQlrtFailed;
        }
    }
    if (qlrt_end_change_reported(opened) != 0)
        status = kQlrtFailed;
    return qlrt_stop_requested() ? qlrt_stop_status() : status;
}
