// qlrt rm: the files that match become empty areas (joined with the empty
// areas beside them); protected ones only with --force.
#include "qlrt/change_each.h"
#include "qlrt/commands.h"
#include "qlrt/messages.h"
#include "qlrt/selection.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_file_ref.h"

int qlrt_run_rm(const QlrtOptions& options)
{
    // A deletion joins empty areas and so moves entries; each file is
    // named by what it is and found again in the directory, which every
    // deletion keeps current.
    return qlrt_change_each_file(options, [&options](QlrtVolume& opened, const RtEntryView& file,
                                                     const std::string& image) {
        if (file.is_protected && !options.force) {
            qlrt_report(image, qlrt_file_name(file) + ": File protected (--force deletes it)");
            return -1;
        }
        RtError error;
        if (rt_delete_file(opened.volume, rt_file_ref(file), error) != 0) {
            qlrt_report(image, "Unable to delete file '" + qlrt_file_name(file) + "': " + qlrt_error_words(error));
            return -1;
        }
        return 0;
    });
}
