// Steps the copy tests share: a copy into the volume run as the DOS
// panel's F5 runs it, and the names a DOS folder holds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "quillon/rt11/rt_copy_in.h"
#include "uikit/dialogs.h"

// Copies the DOS file into the RT-11 volume inside a status box; the
// result of rt_copy_from_dos.
inline int copy_in(const std::string& name)
{
    Window status;
    ui_status(-1, 8, " Copy/Move ", "              Copying file '" + name + "'              ", status);
    const int result = rt_copy_from_dos(name);
    window_close(status);
    return result;
}

// The folder's names, sorted, joined by blanks.
inline std::string folder_names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}
