/*
 * Turns a listed entry into a reference by name, extension, first block and length. The file is
 * found again by restarting the walk of the loaded directory and matching all four.
 */
#include "rt11/rt_file_ref.h"

RtFileRef rt_file_ref(const RtEntryView& entry)
{
    return RtFileRef{entry.name, entry.extension, entry.start, entry.length};
}

int rt_locate_file(RtVolume& volume, const RtFileRef& file, RtEntryView& found, RtError& error)
{
    rt_walk_restart(volume);
    RtEntryView view{};
    RtError walk;
    while (rt_next_entry(volume, view, walk)) {
        // Entries whose first name word is zero are free areas, which are never matched.
        if (view.name_words[0] != 0 && view.start == file.start && view.length == file.length &&
            view.name == file.name && view.extension == file.extension) {
            found = view;
            return 0;
        }
    }
    // The walk's own error is dropped: no match and a walk stopped early both give code 9.
    error.code = kRtErrDirectory;
    return -1;
}
