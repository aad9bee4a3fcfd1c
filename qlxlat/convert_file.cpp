// The conversion loop of one file: read, recode, write, show progress.
#include "qlxlat/convert_file.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/video.h"
#include "qlxlat/file_names.h"
#include "qlxlat/progress.h"
#include "qlxlat/recode.h"
#include "qlxlat/xlat_keys.h"

namespace xlat {

namespace {

constexpr std::size_t kBlock = 64 * 1024;
// Candidate names tried before giving up: far more than stale temporary
// files a directory plausibly holds.
constexpr uint32_t kTempAttempts = 1000;

// The ESC test at a display point, when its time has come.
bool stop_requested(XlatRun& run)
{
    if (!run.screen.on)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (run.key_poll_ms > 0 && now - run.last_key_poll < std::chrono::milliseconds(run.key_poll_ms))
        return xlat_break_requested();
    run.last_key_poll = now;
    return xlat_stop_requested();
}

struct Conversion {
    platform::FileHandle input = platform::kNoFile;
    platform::FileHandle output = platform::kNoFile;
    std::string temp_name;
};

// Closes both files and removes the temporary one: the state every failed
// or stopped conversion leaves.
void abandon(Conversion& c)
{
    if (c.input != platform::kNoFile)
        platform::file_close(c.input);
    if (c.output != platform::kNoFile) {
        platform::file_close(c.output);
        platform::file_delete(c.temp_name);
    }
    c.input = c.output = platform::kNoFile;
}

bool write_all(platform::FileHandle file, const uint8_t* data, std::size_t n)
{
    return n == 0 || platform::file_write(file, data, n) == static_cast<long>(n);
}

// Reads, recodes and writes the whole input.  0, -1 on an I/O failure, 1
// when the user stopped it.
int copy_recoded(XlatRun& run, Conversion& c, uint64_t size)
{
    Recoder recoder;
    recoder_init(recoder, run.options.mode, run.options.form_feed_to_line_feed);
    auto in = std::make_unique<uint8_t[]>(kBlock);
    auto out = std::make_unique<uint8_t[]>(2 * kBlock);

    uint64_t done = 0;
    int shown = 0;
    int next_percent = 0;
    uint64_t next_stop = next_progress_byte(done, size, shown, next_percent);
    for (;;) {
        const long got = platform::file_read(c.input, in.get(), kBlock);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        const std::size_t n = static_cast<std::size_t>(got);
        std::size_t pos = 0;
        std::size_t out_len = 0;
        while (pos < n) {
            // Recode up to the next display point, then show it.
            const uint64_t to_stop = next_stop - done;
            const std::size_t take = to_stop < n - pos ? static_cast<std::size_t>(to_stop) : n - pos;
            out_len += recode_bytes(recoder, in.get() + pos, take, out.get() + out_len);
            pos += take;
            done += take;
            if (done == next_stop) {
                shown = next_percent;
                if (stop_requested(run))
                    return 1;
                xlat_show_progress(run.screen, shown);
                // Key polls show what was drawn; between them this does.
                if (run.screen.on)
                    platform::video_flush();
                next_stop = next_progress_byte(done, size, shown, next_percent);
            }
        }
        if (!write_all(c.output, out.get(), out_len))
            return -1;
    }
    uint8_t tail[1];
    if (!write_all(c.output, tail, recode_finish(recoder, tail)))
        return -1;
    return 0;
}

}  // namespace

platform::FileHandle temp_file_create(const std::string& directory, uint32_t seed,
                                      std::string& name)
{
    for (uint32_t i = 0; i < kTempAttempts; ++i) {
        name = temp_file_name(directory, seed + i);
        const platform::FileHandle file = platform::file_create_new(name);
        if (file != platform::kNoFile)
            return file;
        // Anything but a name already taken (a stale temporary file, or
        // one planted there) will not go away with another name.
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return platform::kNoFile;
}

int convert_file(XlatRun& run, const FileEntry& entry)
{
    Conversion c;
    c.input = platform::file_open(entry.path, platform::OpenMode::read);
    if (c.input == platform::kNoFile)
        return xlat_fail(run, kMsgCantOpen, entry.path);
    const std::string directory = directory_part(entry.path);
    c.output = temp_file_create(directory, run.temp_seed, c.temp_name);
    if (c.output == platform::kNoFile) {
        abandon(c);
        return xlat_fail(run, kMsgCantOpenOutput);
    }
    if (entry.size < kMinFileSize) {
        abandon(c);
        return xlat_fail(run, kMsgTooSmall, entry.path);
    }

    xlat_show_conversion(run.screen, entry.name, mode_display_name(run.options.mode), entry.size);
    const int copied = copy_recoded(run, c, entry.size);
    if (copied != 0) {
        abandon(c);
        return xlat_fail(run, copied > 0 ? kMsgStopped : kMsgIoError);
    }
    // The data must be on the medium before the rename makes it the file.
    if (platform::file_sync(c.output) != 0) {
        abandon(c);
        return xlat_fail(run, kMsgIoError);
    }
    platform::file_close(c.input);
    platform::file_close(c.output);
    xlat_show_ready(run.screen);

    const std::string target = run.options.side_file ? side_file_name(entry.path) : entry.path;
    if (platform::file_rename(c.temp_name, target) != 0) {
        platform::file_delete(c.temp_name);
        return xlat_fail(run, kMsgCantReplace, target);
    }
    // "Ready!" stays a moment where somebody can see it; without a screen
    // there is nothing to wait for.
    if (run.screen.on && run.pause_ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(run.pause_ms));
    return 0;
}

}  // namespace xlat
