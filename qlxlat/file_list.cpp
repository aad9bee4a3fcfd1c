// Pattern expansion through the DOS directory search.
#include "qlxlat/file_list.h"

#include "platform/drives.h"
#include "qlxlat/file_names.h"

namespace xlat {

int build_file_list(XlatRun& run)
{
    run.files.clear();
    for (const std::string& pattern : run.options.patterns) {
        // Attribute 0: ordinary files only (read-only and archived ones
        // too); directories, hidden and system files never match.
        platform::FindState state;
        platform::FindEntry found;
        if (platform::find_first(pattern, 0, state, found) != 0)
            return xlat_fail(run, kMsgNotFound, pattern);
        const std::string directory = directory_part(pattern);
        do {
            if (static_cast<int>(run.files.size()) == kMaxFiles)
                return xlat_fail(run, kMsgTooMany);
            FileEntry entry;
            entry.path = directory + found.name;
            entry.name = found.short_name;
            entry.size = found.size;
            run.files.push_back(entry);
            xlat_show_listed(run.screen, static_cast<int>(run.files.size()), entry.name);
        } while (platform::find_next(state, found) == 0);
    }
    return 0;
}

}  // namespace xlat
