// qlrt protect and unprotect: the protection bit of the files that match
// is set or cleared (a protected file is deleted only on purpose).
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/selection.h"
#include "qlrt/stop_request.h"
#include "qlrt/volume_open.h"
#include "rt11/rt_file_ref.h"
#include "rt11/rt_protect.h"

namespace {

int set_protection(const QlrtOptions& options, bool protect)
{
    QlrtVolume opened;
    RtListing listing;
    if (qlrt_open_reported(options, opened) != 0 || qlrt_begin_change_reported(opened, listing) != 0)
        return kQlrtFailed;
    const std::string& name = opened.volume.device.name;
    std::vector<std::string> unmatched;
    const std::vector<std::size_t> files = qlrt_select_files(listing, options.operands, unmatched);
    int status = qlrt_report_unmatched(name, unmatched);
    // No entry moves: the listing's files stay where they are.
    for (const std::size_t index : files) {
        if (qlrt_stop_requested())
            break;
        const RtEntryView& file = listing.entries[index];
        RtError error;
        if (rt_set_protection(opened.volume, rt_file_ref(file), protect, error) != 0) {
            qlrt_report(name, qlrt_file_name(file) + ": cannot be " + (protect ? "protected" : "unprotected") +
                                  ": " + qlrt_error_words(error));
            status = kQlrtFailed;
        }
    }
    if (qlrt_end_change_reported(opened) != 0)
        status = kQlrtFailed;
    return qlrt_stop_requested() ? qlrt_stop_status() : status;
}

}  // namespace

int qlrt_run_protect(const QlrtOptions& options)
{
    return set_protection(options, true);
}

int qlrt_run_unprotect(const QlrtOptions& options)
{
    return set_protection(options, false);
}
