// A fresh, empty temporary folder for one test, removed with everything in
// it when the object goes.
#pragma once

#include <filesystem>

struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Canonical: the same spelling the drive table and the current
    // directory give back for it.
    std::filesystem::path path;
};
