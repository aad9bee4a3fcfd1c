// qlrt protect and unprotect: the protection bit of the files that match
// is set or cleared (a protected file is deleted only on purpose).
#include "qlrt/change_each.h"
#include "qlrt/commands.h"
#include "qlrt/messages.h"
#include "qlrt/selection.h"
#include "rt11/rt_file_ref.h"
#include "rt11/rt_protect.h"

namespace {

int set_protection(const QlrtOptions& options, bool protect)
{
    // No entry moves: the listing's files stay where they are.
    return qlrt_change_each_file(options, [protect](QlrtVolume& opened, const RtEntryView& file,
                                                    const std::string& image) {
        RtError error;
        if (rt_set_protection(opened.volume, rt_file_ref(file), protect, error) != 0) {
            qlrt_report(image, qlrt_file_name(file) + ": cannot be " + (protect ? "protected" : "unprotected") + ": " +
                                   qlrt_error_words(error));
            return -1;
        }
        return 0;
    });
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
