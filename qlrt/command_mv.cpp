// qlrt mv: a file gets a new RT-11 name.  Only its name changes: its
// blocks, date and protection stay (a protected file may be renamed).
// The new name must be one no other file has.
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/selection.h"
#include "qlrt/volume_open.h"
#include "rt11/rt_file_ref.h"
#include "rt11/rt_rename.h"

int qlrt_run_mv(const QlrtOptions& options)
{
    QlrtVolume opened;
    RtListing listing;
    if (qlrt_open_reported(options, opened) != 0 || qlrt_begin_change_reported(opened, listing) != 0)
        return kQlrtFailed;
    const std::string& name = opened.volume.device.name;
    const std::string& old_name = options.operands[0];
    const std::string& new_name = options.operands[1];
    std::vector<std::string> unmatched;
    const std::vector<std::size_t> files = qlrt_select_files(listing, {old_name}, unmatched);
    int status = qlrt_report_unmatched(name, unmatched);
    if (files.size() > 1) {
        qlrt_report(name, old_name + ": matches " + std::to_string(files.size()) + " files; mv renames one");
        status = kQlrtFailed;
    } else if (files.size() == 1) {
        const RtEntryView& file = listing.entries[files.front()];
        RtError error;
        if (rt_rename_file(opened.volume, rt_file_ref(file), new_name, error) != 0) {
            qlrt_report(name, qlrt_file_name(file) + ": cannot be renamed " + new_name + ": " +
                                  qlrt_error_words(error));
            status = kQlrtFailed;
        }
    }
    if (qlrt_end_change_reported(opened) != 0)
        status = kQlrtFailed;
    return status;
}
