// The DOS listing: directory search, entries, lines, reload.
#include "quillon/dospanel/dos_listing.h"

#include <cerrno>
#include <new>

#include "platform/drives.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/dospanel/dos_line_format.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_panel_draw.h"
#include "quillon/dospanel/dos_selection.h"
#include "quillon/dospanel/panel_sort.h"
#include "uikit/dialogs.h"

namespace {

// Case of the display names: a listing shows files in lower case and
// directories in upper case, whatever case the host gives them.  Only
// ASCII letters change; code page 866 letters stay as they are.
std::string with_case(std::string name, bool upper)
{
    for (char& c : name) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

DosEntry entry_of(const platform::FindEntry& found)
{
    DosEntry entry;
    entry.real_name = found.name;
    entry.attributes = found.attr;
    entry.date = found.date;
    if ((found.attr & platform::kAttrDirectory) != 0) {
        entry.name = with_case(found.short_name, true);
        entry.attribute_text = kDosDirectoryAttributes;
        entry.size = 0;
    } else {
        entry.name = with_case(found.short_name, false);
        entry.attribute_text = dos_attribute_text(found.attr);
        entry.size = found.size;
    }
    return entry;
}

// The name pattern of a mask: what follows its last drive or directory
// separator, "*.*" when nothing does.
std::string name_pattern(const std::string& mask)
{
    const std::size_t cut = mask.find_last_of("\\/:");
    std::string pattern = cut == std::string::npos ? mask : mask.substr(cut + 1);
    return pattern.empty() ? "*.*" : pattern;
}

// No memory for one more record: the listing keeps what it holds.  The
// cause goes with it into the error box's text.
int cut_listing(bool& cut)
{
    error_code = kErrMemory;
    errno = ENOMEM;
    cut = true;
    return static_cast<int>(dos_panel.entries.size());
}

}  // namespace

int dos_read_directory(const std::string& mask, bool& cut)
{
    cut = false;
    std::vector<DosEntry>& entries = dos_panel.entries;
    entries.clear();
    try {
        entries.reserve(1);
    } catch (const std::bad_alloc&) {
        error_code = kErrMemory;
        return 0;
    }

    platform::FindState state;
    platform::FindEntry found;
    if (platform::find_first(name_pattern(mask), platform::kAttrDirectory, state, found) != 0) {
        error_code = kErrDosDirRead;
        return 0;
    }
    do {
        if (found.name == ".")
            continue;
        try {
            // DOS gives ".." before every other entry of a subdirectory; the
            // host's directory order may put it anywhere.
            if (found.name == "..")
                entries.insert(entries.begin(), entry_of(found));
            else
                entries.push_back(entry_of(found));
        } catch (const std::bad_alloc&) {
            return cut_listing(cut);
        }
    } while (platform::find_next(state, found) == 0);

    const int count = static_cast<int>(entries.size());
    panel_sort(kPanelDos, count);
    return count;
}

int dos_build_lines()
{
    bool cut = false;
    const int count = dos_read_directory(dos_panel.mask, cut);
    if (cut)
        ui_alert(-1, -1, " Error ", error_text());

    // No flag of an earlier listing may survive into this one, whatever
    // happens below: a flag names an index, and the index now names
    // another entry.
    dos_clear_selection();

    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        try {
            if (dos_panel.line_text.size() <= index)
                dos_panel.line_text.emplace_back();
            dos_panel.line_text[index] = dos_format_line(dos_panel.entries[index]);
        } catch (const std::bad_alloc&) {
            error_code = kErrMemory;
            return i - 1;
        }
    }
    return count;
}

void dos_reload(int& count)
{
    for (;;) {
        count = dos_build_lines();
        if (count != -1)
            break;
        if (ui_retry(-1, -1, error_text()) != 0) {
            dos_blank_path_line();
            return;
        }
    }
    dos_show_path(0);
}

int dos_check_directory(const std::string& name)
{
    platform::FindState state;
    platform::FindEntry found;
    // The search reads the whole directory; finding no name in it is no
    // failure.
    if (platform::find_first(name + "/*.*", platform::kAttrDirectory, state, found) != 0 && errno != ENOENT) {
        error_code = kErrDosDirRead;
        return -1;
    }
    return 0;
}
