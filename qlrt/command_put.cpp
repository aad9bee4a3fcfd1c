// qlrt put: Linux files copied into the volume, under the lock the engine
// takes for a change, one add after the other on the directory as it is
// on the disk.
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/exact_paths.h"
#include "platform/files.h"
#include "qlrt/batch_names.h"
#include "qlrt/charsets.h"
#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/messages.h"
#include "qlrt/progress_line.h"
#include "qlrt/stop_request.h"
#include "qlrt/text_mode.h"
#include "qlrt/transfer.h"
#include "qlrt/volume_open.h"
#include "rt11/rt_allocation.h"
#include "rt11/rt_change.h"
#include "rt11/rt_date.h"
#include "rt11/rt_file_io.h"
#include "rt11/rt_names.h"
#include "rt11/rt_segments.h"

namespace {

enum class Added { yes, failed, stopped, volume_failed };

struct PutRun {
    const QlrtOptions& options;
    QlrtVolume& opened;
    uint32_t volume_blocks = 0;
    QlrtBatch batch;
    QlrtProgressState progress;
};

// The Linux file, open, with what the volume needs to know of it.
struct Source {
    platform::FileHandle file = platform::kNoFile;
    uint64_t size = 0;
    uint16_t date = 0;
    // Text mode: the whole RT-11 text, made before the add.
    std::shared_ptr<const std::string> text;
};

struct ClosedOnReturn {
    platform::FileHandle file;
    ~ClosedOnReturn() { platform::file_close(file); }
};

std::string base_name(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The whole file read into memory; -1 with errno on a read error.
int read_whole(platform::FileHandle file, uint64_t size, std::string& bytes)
{
    bytes.resize(static_cast<std::size_t>(size));
    const long got = size == 0 ? 0 : platform::file_read(file, bytes.data(), bytes.size());
    if (got < 0)
        return -1;
    bytes.resize(static_cast<std::size_t>(got));
    return 0;
}

// Opens and measures the file; in text mode reads and converts it.  0, or
// -1 after a message.
int open_source(PutRun& run, const std::string& path, Source& source)
{
    const std::string& subject = run.opened.volume.device.name;
    if (!platform::exact_path_exists(path))
        errno = ENOENT;
    else
        source.file = platform::file_open(path, platform::OpenMode::read);
    if (source.file == platform::kNoFile) {
        qlrt_report(subject, path + ": " + qlrt_file_error_words(kRtErrDosRead, errno));
        return -1;
    }
    const int64_t length = platform::file_length(source.file);
    if (length < 0) {
        qlrt_report(subject, path + ": " + qlrt_file_error_words(kRtErrDosRead, errno));
        return -1;
    }
    source.size = static_cast<uint64_t>(length);
    // The file's own calendar date; one the date word cannot hold (before
    // 1972, after 2099) gives none.
    platform::DateTime written{};
    if (platform::file_get_date_time(source.file, written) == 0)
        source.date = rt_date_pack(written.year, written.month, written.day);
    if (!run.options.text)
        return 0;

    // A file larger than any volume need not be read to be refused.
    if (rt_blocks_for(source.size) > kRtMaxVolumeBlocks) {
        source.text = std::make_shared<const std::string>();
        return 0;
    }
    std::string bytes;
    if (read_whole(source.file, source.size, bytes) != 0) {
        qlrt_report(subject, path + ": " + qlrt_file_error_words(kRtErrDosRead, errno));
        return -1;
    }
    std::size_t unmapped = 0;
    source.text =
        std::make_shared<const std::string>(qlrt_text_to_rt(qlrt_encode(run.options.charset, bytes, unmapped)));
    source.size = source.text->size();
    if (unmapped > 0)
        qlrt_report(subject, path + ": " + std::to_string(unmapped) +
                                 " characters have no code in that character set; written as '?'");
    return 0;
}

RtNewFile new_file(const std::string& rt_name, Source& source)
{
    RtNewFile file;
    file.name = rt_name;
    file.size = source.size;
    file.date = source.date;
    if (source.text) {
        auto at = std::make_shared<std::size_t>(0);
        file.read = [text = source.text, at](std::span<uint8_t> into) {
            const std::size_t n = std::min(into.size(), text->size() - *at);
            std::copy_n(text->data() + *at, n, reinterpret_cast<char*>(into.data()));
            *at += n;
            return n;
        };
    } else {
        file.read = [handle = source.file](std::span<uint8_t> into) {
            const long got = platform::file_read(handle, into.data(), into.size());
            return got > 0 ? static_cast<std::size_t>(got) : std::size_t{0};
        };
    }
    return file;
}

// The RT-11 name the file goes in as, on the directory as just loaded.
std::string target_name(PutRun& run, const std::string& path)
{
    const std::string made = run.options.as_name.empty() ? rt_name_from_dos(base_name(path)) : run.options.as_name;
    return qlrt_batch_name(run.batch, made, rt_name_variant,
                           [&run](const std::string& candidate) { return rt_has_file(run.opened.volume, candidate); });
}

Added add_one(PutRun& run, const std::string& path)
{
    const std::string& subject = run.opened.volume.device.name;
    Source source;
    const int opened = open_source(run, path, source);
    const ClosedOnReturn closer{source.file};
    if (opened != 0)
        return Added::failed;

    // The directory as the disk holds it now, after the previous add.
    RtError error;
    if (rt_read_segments(run.opened.volume, error) != 0) {
        qlrt_report(subject, qlrt_error_words(error));
        return Added::volume_failed;
    }
    const std::string rt_name = target_name(run, path);
    if (rt_name.empty()) {
        qlrt_report(subject, path + ": No RT-11 name can be made of '" + base_name(path) + "'");
        return Added::failed;
    }
    if (run.options.as_name.empty() && rt_name != rt_name_from_dos(base_name(path)))
        qlrt_report(subject, path + ": written as " + rt_name + " (the command wrote " +
                                 rt_name_from_dos(base_name(path)) + " already)");

    bool refused_protected = false;
    RtAddRules rules;
    rules.volume_blocks = run.volume_blocks;
    rules.chunk_blocks = kQlrtChunkBlocks;
    rules.may_replace = [&](bool is_protected) {
        refused_protected = is_protected && !run.options.force;
        return !refused_protected;
    };
    run.progress.file = rt_name;
    const int result = rt_add_file(run.opened.volume, new_file(rt_name, source), rules,
                                   qlrt_progress_for(run.progress), error);
    if (result == 1) {
        run.batch.written.insert(rt_name);
        return Added::yes;
    }
    if (result == 0 && refused_protected) {
        qlrt_report(subject, rt_name + ": File protected (--force replaces it)");
        return Added::failed;
    }
    if (result == 0)
        return Added::stopped;
    qlrt_report(subject, path + ": " + qlrt_error_words(error));
    // A write that failed may mean the medium is gone; a full directory
    // or volume still takes smaller files.
    return error.code == kRtErrWrite ? Added::volume_failed : Added::failed;
}

}  // namespace

int qlrt_run_put(const QlrtOptions& options)
{
    QlrtVolume opened;
    if (qlrt_open_reported(options, opened) != 0)
        return kQlrtFailed;
    return qlrt_put_files(opened, options);
}

int qlrt_put_files(QlrtVolume& opened, const QlrtOptions& options)
{
    RtListing listing;
    if (qlrt_begin_change_reported(opened, listing) != 0)
        return kQlrtFailed;

    PutRun run{options, opened, listing.volume_blocks, {}, {}};
    run.progress.command = "put";
    run.progress.files = static_cast<uint32_t>(options.operands.size());
    int status = kQlrtDone;
    for (const std::string& path : options.operands) {
        if (qlrt_stop_requested())
            break;
        ++run.progress.file_number;
        const Added added = add_one(run, path);
        if (added == Added::failed || added == Added::volume_failed)
            status = kQlrtFailed;
        if (added == Added::stopped || added == Added::volume_failed)
            break;
    }
    if (qlrt_end_change_reported(opened) != 0)
        status = kQlrtFailed;
    qlrt_progress_clear();
    return qlrt_stop_requested() ? qlrt_stop_status() : status;
}
