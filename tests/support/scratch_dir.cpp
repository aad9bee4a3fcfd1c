#include "tests/support/scratch_dir.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchDir::ScratchDir()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("quillon-test-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            path = fs::canonical(candidate);
            return;
        }
    }
    throw std::runtime_error("no temporary directory");
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // Read-only files and folders must be writable again for the removal
    // to go through on every file system.
    for (const auto& item : fs::recursive_directory_iterator(path, ignored))
        fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}
