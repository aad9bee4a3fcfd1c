/*
 * Runs one change per picked file between starting a change and ending it. Every file is chosen
 * from the listing read when the change began, and the flush that ends the change is reported
 * once.
 */
#include "qlrt/change_each.h"

#include <vector>

#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/selection.h"
#include "qlrt/stop_request.h"

int qlrt_change_each_file(
    const QlrtOptions& options,
    const std::function<int(QlrtVolume& opened, const RtEntryView& file, const std::string& image)>& change)
{
    QlrtVolume opened;
    RtListing listing;
    if (qlrt_open_reported(options, opened) != 0 || qlrt_begin_change_reported(opened, listing) != 0)
        return kQlrtFailed;
    const std::string& name = opened.volume.device.name;
    std::vector<std::string> unmatched;
    const std::vector<std::size_t> files = qlrt_select_files(listing, options.operands, unmatched);
    int status = qlrt_report_unmatched(name, unmatched);
    for (const std::size_t index : files) {
        // Ctrl-C is checked before each file, so a stop leaves the later files untouched but still
        // ends the change.
        if (qlrt_stop_requested())
            break;
        if (change(opened, listing.entries[index], name) != 0)
            status = kQlrtFailed;
    }
    if (qlrt_end_change_reported(opened) != 0)
        status = kQlrtFailed;
    // A stop outranks any failure status gathered from the files.
    return qlrt_stop_requested() ? qlrt_stop_status() : status;
}
