// Turning DOS-style names into Linux paths: character sets, case and the
// trailing dot.  Drive letters and current directories live in drives.cpp.
#include "platform/dos_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/cp866.h"
#include "platform/drives.h"
#include "platform/folder_index.h"

namespace platform {
namespace {

// utf8_decode steps i past each character, and any nonzero result makes the whole text invalid;
// empty text counts as valid.
bool valid_utf8(std::string_view text) {
    char32_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (utf8_decode(text, i, c) != 0) return false;
    }
    return true;
}

bool entry_exists(const std::string& path) {
    struct stat st{};
    // lstat, so a symbolic link whose target is missing still counts as an entry.
    return lstat(path.c_str(), &st) == 0;
}

std::string without_trailing_dots(const std::string& component) {
    std::size_t end = component.size();
    while (end > 0 && component[end - 1] == '.') --end;
    // A name of dots only ("..") is kept whole rather than emptied; "NAME.." becomes "NAME".
    return end == 0 ? component : component.substr(0, end);
}

// Finds the entry of `dir` that is `component` without regard to case (or
// the component without its trailing dots); true with its real name.
bool find_folded(const std::string& dir, const std::string& component, std::string& found) {
    const std::string plain = without_trailing_dots(component);
    // The exact name without its trailing dots is tried before the folder-wide case-folded lookup.
    if (plain != component && entry_exists(dir + "/" + plain)) {
        found = plain;
        return true;
    }
    return folder_find_folded(dir, fold_dos_name(component), fold_dos_name(plain), found);
}

std::string resolve(const std::string& name, bool creating) {
    // The given bytes are tried unchanged first, so a host name that is not valid UTF-8 still
    // finds its own file.
    const std::string raw = map_dos_name(name, false);
    if (!raw.empty() && entry_exists(raw)) return raw;
    const std::string mapped = map_dos_name(name, true);
    // An empty mapping means the name's drive does not exist, and it is returned as is.
    if (mapped.empty() || (mapped != raw && entry_exists(mapped))) return mapped;

    const std::vector<std::string> parts = path_components(mapped);
    std::string path;  // "" stands for "/"
    std::size_t i = 0;
    // Mostly the folder exists as written and only the last component is
    // to be looked for.
    if (parts.size() > 1) {
        std::string parent;
        for (std::size_t j = 0; j + 1 < parts.size(); ++j) parent += "/" + parts[j];
        // When the parent exists as written, the walk starts at the last component; otherwise it
        // starts at the root with every component.
        if (entry_exists(parent)) {
            path = parent;
            i = parts.size() - 1;
        }
    }
    for (; i < parts.size(); ++i) {
        const std::string direct = path + "/" + parts[i];
        std::string found;
        if (entry_exists(direct)) {
            path = direct;
        } else if (find_folded(path, parts[i], found)) {
            path += "/" + found;
        } else {
            // Not there: the rest as written, and a new entry loses the
            // trailing dot that a DOS name may carry.
            for (std::size_t j = i; j < parts.size(); ++j) {
                const bool last = j + 1 == parts.size();
                // Only the final component loses trailing dots, and only when creating; folders
                // below a missing one keep the names as written.
                path += "/" + (creating && last ? without_trailing_dots(parts[j]) : parts[j]);
            }
            return path;
        }
    }
    // The path stays empty only when there were no components at all, which is the root.
    return path.empty() ? "/" : path;
}

}  // namespace

std::string host_name_bytes(std::string_view name) {
    if (valid_utf8(name)) return std::string(name);
    std::string out;
    out.reserve(name.size() * 2);
    for (const char c : name) {
        if (static_cast<uint8_t>(c) < 0x80) {
            out += c;
        } else {
            // Each byte of 0x80 or above is converted on its own as one code page 866 character;
            // ASCII bytes pass unchanged.
            out += cp866_to_utf8(std::string_view(&c, 1));
        }
    }
    return out;
}

std::string display_text(std::string_view host) {
    if (!valid_utf8(host)) return std::string(host);
    // Using '\0' as the replacement marks any character that has no code page 866 letter, which
    // sends back the host bytes instead.
    const std::string shown = utf8_to_cp866(host, '\0');
    if (shown.find('\0') != std::string::npos) return std::string(host);
    return shown;
}

std::vector<std::string> path_components(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            // Repeated or trailing separators make empty pieces, which are skipped: "a//b\" gives
            // {"a", "b"}.
            if (i > start) parts.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string normalise_host_path(std::string_view path) {
    std::string base;
    if (path.empty() || path[0] != '/') {
        char buffer[4096];
        // If getcwd fails, base stays empty and a relative path is read from the root.
        if (getcwd(buffer, sizeof buffer) != nullptr) base = buffer;
    }
    std::vector<std::string> out;
    for (const std::string_view part : {std::string_view(base), path}) {
        for (const std::string& c : path_components(part)) {
            if (c == ".") continue;
            if (c == "..") {
                // ".." at the top is dropped, so "/../x" becomes "/x".
                if (!out.empty()) out.pop_back();
                continue;
            }
            out.push_back(c);
        }
    }
    std::string joined;
    for (const std::string& c : out) joined += "/" + c;
    return joined.empty() ? "/" : joined;
}

std::u32string fold_dos_name(std::string_view name) {
    const std::string text = host_name_bytes(name);
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        // host_name_bytes gave valid UTF-8; a bad sequence would still be
        // stepped over.
        utf8_decode(text, i, c);
        // ASCII a..z and Cyrillic а..я (0x430..0x44F) both move down by 0x20 to their capitals; ё
        // becomes Ё, and every other character is kept.
        if (c >= U'a' && c <= U'z') c -= 0x20;
        else if (c >= 0x430 && c <= 0x44F) c -= 0x20;  // Cyrillic а..я
        else if (c == 0x451) c = 0x401;                 // ё
        out += c;
    }
    return out;
}

bool unsafe_host_name(std::string_view name) {
    if (name.find('\\') != std::string_view::npos) return true;
    // Only an ASCII letter followed by ':' counts as a drive prefix.
    const bool letter = name.size() >= 2 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return letter && name[1] == ':';
}

std::string resolve_existing(const std::string& name) { return resolve(name, false); }

std::string resolve_for_create(const std::string& name) { return resolve(name, true); }

}  // namespace platform
