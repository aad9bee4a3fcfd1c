// qlrt ls: the listing in DIR's columns, or as JSON lines.
#include <cstdio>
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/dir_format.h"
#include "qlrt/exit_status.h"
#include "qlrt/json_format.h"
#include "qlrt/messages.h"
#include "qlrt/selection.h"
#include "qlrt/volume_open.h"

int qlrt_run_ls(const QlrtOptions& options)
{
    QlrtVolume opened;
    RtListing listing;
    // Either step reports its own failure; both give kQlrtFailed.
    if (qlrt_open_reported(options, opened) != 0 || qlrt_list_reported(opened, listing) != 0)
        return kQlrtFailed;
    std::vector<std::string> unmatched;
    // The loop walks `files` in step with listing.entries, so it takes them as entry indices in
    // ascending order.
    const std::vector<std::size_t> files = qlrt_select_files(listing, options.operands, unmatched);

    // Directory order: the picked files, and with -a every free area
    // between them.
    std::string out;
    int32_t shown_files = 0;
    int32_t shown_blocks = 0;
    std::size_t next_file = 0;
    for (std::size_t index = 0; index < listing.entries.size(); ++index) {
        const RtEntryView& entry = listing.entries[index];
        // `picked` moves next_file forward; free areas are shown without moving it.
        const bool picked = next_file < files.size() && files[next_file] == index;
        if (picked) {
            ++next_file;
            ++shown_files;
            shown_blocks += entry.length;
        } else if (!(options.all && entry.name_words[0] == 0)) {
            continue;
        }
        out += options.json ? qlrt_json_entry(entry) : qlrt_dir_line(entry);
        out.push_back('\n');
    }
    if (!options.json)
        out += qlrt_dir_summary(shown_files, shown_blocks, listing.free_blocks);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);

    // The listing is written first; unmatched patterns then decide the exit status.
    return qlrt_report_unmatched(opened.volume.device.name, unmatched);
}
