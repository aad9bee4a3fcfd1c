// Loading the help file: open, size, one read, index.
#include "qlview/help_load.h"

#include <new>

#include "platform/files.h"

namespace {

// Closes the file on every way out of help_load.
struct OpenFile {
    // kNoFile marks that nothing was opened, so the destructor closes only a handle that file_open
    // gave.
    platform::FileHandle handle = platform::kNoFile;
    ~OpenFile() {
        if (handle != platform::kNoFile) {
            platform::file_close(handle);
        }
    }
};

}  // namespace

HelpLoadResult help_load(const std::string& path, HelpText& text) {
    // The text is cleared first, so any early return leaves no earlier file in it.
    text.bytes.reset();
    text.size = 0;
    text.count = 0;

    OpenFile file;
    file.handle = platform::file_open(path, platform::OpenMode::read);
    if (file.handle == platform::kNoFile) {
        return HelpLoadResult::not_found;
    }
    const int64_t length = platform::file_length(file.handle);
    // The size limit is checked before the negative check, so a length of -1 is reported as
    // read_error. A file of exactly 14000 bytes is refused.
    if (length >= kHelpMaxFileBytes) {
        return HelpLoadResult::illegal_size;
    }
    if (length < 0) {
        return HelpLoadResult::read_error;
    }
    const auto size = static_cast<std::size_t>(length);
    // The trailing () zero-fills the block, so kHelpSlackBytes zeros follow the file. nothrow
    // turns a failed allocation into out_of_memory instead of an exception.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size + kHelpSlackBytes]());
    if (!bytes) {
        return HelpLoadResult::out_of_memory;
    }
    const long got = platform::file_read(file.handle, bytes.get(), size);
    // A short read counts as a failure, because the file must arrive whole in one read.
    if (got < 0 || static_cast<std::size_t>(got) < size) {
        return HelpLoadResult::read_error;
    }

    // The bytes are moved into text only after a complete read, and only size bytes (not the
    // slack) are indexed.
    text.bytes = std::move(bytes);
    text.size = size;
    help_index_lines(text);
    if (!help_count_ok(text)) {
        return HelpLoadResult::bad_format;
    }
    return HelpLoadResult::ok;
}

// ok, like any value not listed, gives an empty title and text.
HelpMessage help_load_message(HelpLoadResult result) {
    switch (result) {
    case HelpLoadResult::not_found:
        return {" Error ", "     Help file not found!     "};
    case HelpLoadResult::illegal_size:
        return {" Error ", "  Illegal size of help file!  "};
    case HelpLoadResult::out_of_memory:
        return {" Error ", "     HELP: Out of memory!     "};
    case HelpLoadResult::read_error:
        return {" Error ", "   Help file reading error!   "};
    case HelpLoadResult::bad_format:
        return {" Help ", "   Bad format of help file!   "};
    case HelpLoadResult::ok:
        break;
    }
    return {};
}
