/*
 * Picks a listing's files by pattern and names a file as NAME.TYP.
 */
#include "qlrt/selection.h"

#include "qlrt/patterns.h"

std::string qlrt_file_name(const RtEntryView& entry)
{
    return entry.extension.empty() ? entry.name : entry.name + "." + entry.extension;
}

std::vector<std::size_t> qlrt_select_files(const RtListing& listing, const std::vector<std::string>& patterns,
                                           std::vector<std::string>& unmatched)
{
    std::vector<bool> used(patterns.size(), false);
    std::vector<std::size_t> files;
    for (std::size_t index = 0; index < listing.entries.size(); ++index) {
        const RtEntryView& entry = listing.entries[index];
        // An entry whose first name word is zero is skipped and never counts as a match for any
        // pattern.
        if (entry.name_words[0] == 0)
            continue;
        bool picked = patterns.empty();
        // Every pattern is tried even after one matches, so each pattern that matches the file is
        // marked used; the file itself is still added only once.
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            if (qlrt_pattern_matches(patterns[i], entry.name, entry.extension)) {
                used[i] = true;
                picked = true;
            }
        }
        if (picked)
            files.push_back(index);
    }
    unmatched.clear();
    for (std::size_t i = 0; i < patterns.size(); ++i)
        if (!used[i])
            unmatched.push_back(patterns[i]);
    return files;
}
