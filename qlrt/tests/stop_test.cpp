// Ctrl-C in the middle of put, get and squeeze: the image's device raises
// SIGINT right after its n-th request, for every n the command makes, and
// the command (run in a child process, as the program would run) must end
// with 130 before its next chunk: a file whose last chunk had not gone
// through is not there, on either side, one whose last chunk had is whole,
// and the volume is sound.  A stopped squeeze leaves every file whole
// wherever it stands, and a second squeeze finishes it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/stop_request.h"
#include "qlrt/tests/qlrt_runner.h"
#include "quillon/rt11/tests/volume_check.h"
#include "rt11/image_device.h"
#include "rt11/rt_change.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_squeeze.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kVolumeBlocks = 2000;

// One request the device was given.
struct Request {
    bool write;
    uint32_t first;
    uint32_t count;
};

// The image as a device that logs its requests and raises SIGINT once the
// `nth` (from 1; 0: never) is done.
struct InterruptingDevice {
    RtBlockDevice device;
    std::shared_ptr<std::vector<Request>> log;
};

InterruptingDevice interrupting_device(const fs::path& image, std::size_t nth)
{
    RtBlockDevice inner;
    RtError error;
    EXPECT_EQ(rt_open_image_device(image.string(), inner, error), 0);
    auto log = std::make_shared<std::vector<Request>>();
    RtBlockDevice device = inner;
    const auto note = [log, nth](Request request) {
        log->push_back(request);
        if (log->size() == nth)
            std::raise(SIGINT);
    };
    device.read = [inner, note](uint32_t first, uint32_t n, std::span<uint8_t> out, RtError& e) {
        const int result = inner.read(first, n, out, e);
        note({false, first, n});
        return result;
    };
    device.write = [inner, note](uint32_t first, uint32_t n, std::span<const uint8_t> in, RtError& e) {
        const int result = inner.write(first, n, in, e);
        note({true, first, n});
        return result;
    };
    return {device, log};
}

QlrtVolume opened_on(RtBlockDevice device)
{
    QlrtVolume opened;
    opened.volume.device = std::move(device);
    opened.blocks = kVolumeBlocks;
    opened.device_blocks = kVolumeBlocks;
    return opened;
}

void make_volume(const fs::path& image)
{
    write_bytes(image, std::vector<uint8_t>(kVolumeBlocks * 512, 0));
    RtVolume volume;
    RtError error;
    ASSERT_EQ(rt_open_image_device(image.string(), volume.device, error), 0);
    ASSERT_EQ(rt_initialize(volume, kVolumeBlocks, error), 0);
}

// A put of the Linux files f0.dat, f1.dat, ... written in `dir` from the
// sources.
QlrtOptions put_of(const fs::path& dir, const std::vector<std::vector<uint8_t>>& sources)
{
    QlrtOptions options;
    options.command = QlrtCommand::put;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const fs::path source = dir / ("f" + std::to_string(i) + ".dat");
        write_bytes(source, sources[i]);
        options.operands.push_back(source.string());
    }
    return options;
}

// How many of the log's first `n` requests satisfy `counts`.
template <typename Counts>
std::size_t counted(const std::vector<Request>& log, std::size_t n, Counts counts)
{
    std::size_t found = 0;
    for (std::size_t i = 0; i < n && i < log.size(); ++i)
        found += counts(log[i]) ? 1 : 0;
    return found;
}

// Whether the request moved the last chunk of a file of the volume: from
// then on the file is there whole, stop or no stop.
bool moves_last_chunk(const Request& request, bool write, const VolumeCheck& check)
{
    for (const CheckedEntry& entry : check.entries)
        if (entry.file && request.write == write && request.first + request.count == entry.start + entry.length)
            return true;
    return false;
}

// The files the checker finds: the first sources, whole, in order.
std::size_t whole_files_in(const fs::path& image, const std::vector<std::vector<uint8_t>>& sources)
{
    const VolumeCheck check = check_volume_file(image, kVolumeBlocks);
    EXPECT_EQ(check.problem, "");
    const std::vector<uint8_t> bytes = file_bytes(image);
    std::size_t files = 0;
    for (const CheckedEntry& entry : check.entries) {
        if (!entry.file)
            continue;
        if (files >= sources.size())
            return files + 1;
        EXPECT_EQ(entry.name, "F" + std::to_string(files) + ".DAT");
        EXPECT_EQ(image_blocks(bytes, entry.start, entry.length), padded(sources[files]));
        ++files;
    }
    return files;
}

TEST(QlrtStop, CtrlCDuringPut)
{
    // Files of two and three chunks.
    const std::vector<std::vector<uint8_t>> sources = {pattern_bytes(300 * 512 + 3, 1), pattern_bytes(600 * 512, 2)};
    // The requests of a put that nothing stops, and where its files went.
    std::vector<Request> requests;
    VolumeCheck check;
    {
        ScratchDir dir;
        make_volume(dir.path / "work.dsk");
        const QlrtOptions options = put_of(dir.path, sources);
        InterruptingDevice counting = interrupting_device(dir.path / "work.dsk", 0);
        QlrtVolume opened = opened_on(counting.device);
        ASSERT_EQ(qlrt_put_files(opened, options), 0);
        requests = *counting.log;
        check = check_volume_file(dir.path / "work.dsk", kVolumeBlocks);
    }
    const auto last_chunk = [&check](const Request& r) { return moves_last_chunk(r, true, check); };
    ASSERT_EQ(counted(requests, requests.size(), last_chunk), sources.size());
    // Each file takes more than one chunk: a stop can come inside one.
    ASSERT_GE(requests.size(), 2 + 2 * 3u);

    for (std::size_t nth = 1; nth <= requests.size(); ++nth) {
        SCOPED_TRACE("SIGINT after request " + std::to_string(nth));
        ScratchDir dir;
        const fs::path image = dir.path / "work.dsk";
        make_volume(image);
        const QlrtOptions options = put_of(dir.path, sources);
        EXPECT_EXIT(
            {
                qlrt_stop_install();
                QlrtVolume opened = opened_on(interrupting_device(image, nth).device);
                std::exit(qlrt_put_files(opened, options));
            },
            testing::ExitedWithCode(128 + SIGINT), "");
        EXPECT_EQ(whole_files_in(image, sources), counted(requests, nth, last_chunk));
    }
}

TEST(QlrtStop, CtrlCDuringGet)
{
    const std::vector<std::vector<uint8_t>> sources = {pattern_bytes(600 * 512, 3), pattern_bytes(300 * 512, 4)};
    ScratchDir dir;
    const fs::path image = dir.path / "work.dsk";
    make_volume(image);
    const QlrtOptions fill = put_of(dir.path, sources);
    QlrtVolume filled = opened_on(interrupting_device(image, 0).device);
    ASSERT_EQ(qlrt_put_files(filled, fill), 0);

    QlrtOptions options;
    options.command = QlrtCommand::get;
    options.operands = {"*"};
    options.directory = (dir.path / "out").string();
    // The requests of a get that nothing stops; a file is copied once its
    // last chunk is read.
    fs::create_directory(dir.path / "out");
    InterruptingDevice counting = interrupting_device(image, 0);
    QlrtVolume counted_volume = opened_on(counting.device);
    ASSERT_EQ(qlrt_get_files(counted_volume, options), 0);
    const std::vector<Request> requests = *counting.log;
    const VolumeCheck check = check_volume_file(image, kVolumeBlocks);
    const auto last_chunk = [&check](const Request& r) { return moves_last_chunk(r, false, check); };
    ASSERT_EQ(counted(requests, requests.size(), last_chunk), sources.size());

    for (std::size_t nth = 1; nth <= requests.size(); ++nth) {
        SCOPED_TRACE("SIGINT after request " + std::to_string(nth));
        fs::remove_all(dir.path / "out");
        fs::create_directory(dir.path / "out");
        EXPECT_EXIT(
            {
                qlrt_stop_install();
                QlrtVolume opened = opened_on(interrupting_device(image, nth).device);
                std::exit(qlrt_get_files(opened, options));
            },
            testing::ExitedWithCode(128 + SIGINT), "");
        // Whole files only, in order, and no temporary file left.
        std::size_t copied = 0;
        for (const auto& item : fs::directory_iterator(dir.path / "out")) {
            const std::string name = item.path().filename().string();
            ASSERT_TRUE(name == "F0.DAT" || name == "F1.DAT") << name;
            EXPECT_EQ(file_bytes(item.path()), padded(sources[name == "F0.DAT" ? 0 : 1]));
            ++copied;
        }
        EXPECT_EQ(copied, counted(requests, nth, last_chunk));
        EXPECT_TRUE(!fs::exists(dir.path / "out" / "F1.DAT") || fs::exists(dir.path / "out" / "F0.DAT"));
    }
}

// The files of the image by name, each with its bytes.
std::map<std::string, std::vector<uint8_t>> files_of(const fs::path& image)
{
    const VolumeCheck check = check_volume_file(image, kVolumeBlocks);
    EXPECT_EQ(check.problem, "");
    const std::vector<uint8_t> bytes = file_bytes(image);
    std::map<std::string, std::vector<uint8_t>> files;
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            files[entry.name] = image_blocks(bytes, entry.start, entry.length);
    return files;
}

// How many free areas lie in front of the volume's last file.
std::size_t holes_in(const fs::path& image)
{
    const VolumeCheck check = check_volume_file(image, kVolumeBlocks);
    std::size_t holes = 0;
    std::size_t pending = 0;
    for (const CheckedEntry& entry : check.entries) {
        if (!entry.file) {
            pending += entry.length > 0 ? 1 : 0;
            continue;
        }
        holes += pending;
        pending = 0;
    }
    return holes;
}

// Six files put, two of them deleted: four holes in front of files.
void make_fragmented(const fs::path& image, std::map<std::string, std::vector<uint8_t>>& kept)
{
    make_volume(image);
    const std::vector<std::vector<uint8_t>> sources = {
        pattern_bytes(100 * 512, 5), pattern_bytes(300 * 512 + 7, 6), pattern_bytes(50 * 512, 7),
        pattern_bytes(400 * 512, 8), pattern_bytes(20 * 512 + 1, 9), pattern_bytes(260 * 512, 10)};
    const QlrtOptions put = put_of(image.parent_path(), sources);
    QlrtVolume filled = opened_on(interrupting_device(image, 0).device);
    ASSERT_EQ(qlrt_put_files(filled, put), 0);
    QlrtOptions rm;
    rm.command = QlrtCommand::rm;
    rm.image = image.string();
    rm.operands = {"F1.DAT", "F3.DAT"};
    ASSERT_EQ(qlrt_run_rm(rm), 0);
    kept = files_of(image);
    ASSERT_EQ(kept.size(), 4u);
    for (const std::size_t i : {0, 2, 4, 5})
        EXPECT_EQ(kept["F" + std::to_string(i) + ".DAT"], padded(sources[i])) << i;
}

// The engine's squeeze, to the end.
void squeeze_to_the_end(const fs::path& image)
{
    RtVolume volume;
    RtError error;
    ASSERT_EQ(rt_open_image_device(image.string(), volume.device, error), 0);
    ASSERT_EQ(rt_begin_change(volume, error), 0);
    RtSqueezeReport report;
    EXPECT_EQ(rt_squeeze_volume(volume, {}, report, error), 0) << rt_error_text(error);
    rt_end_change(volume);
}

TEST(QlrtStop, CtrlCDuringSqueeze)
{
    ScratchDir dir;
    const fs::path image = dir.path / "work.dsk";
    std::map<std::string, std::vector<uint8_t>> kept;
    make_fragmented(image, kept);
    ASSERT_GT(holes_in(image), 0u);
    const std::vector<uint8_t> fragmented = file_bytes(image);
    // The requests of a squeeze that nothing stops.
    QlrtOptions options;
    options.command = QlrtCommand::squeeze;
    options.json = true;
    InterruptingDevice counting = interrupting_device(image, 0);
    QlrtVolume counted_volume = opened_on(counting.device);
    ASSERT_EQ(qlrt_squeeze_opened(counted_volume, options), 0);
    const std::size_t requests = counting.log->size();
    ASSERT_EQ(holes_in(image), 0u);
    EXPECT_EQ(files_of(image), kept);

    std::size_t partly = 0;
    for (std::size_t nth = 1; nth <= requests; ++nth) {
        SCOPED_TRACE("SIGINT after request " + std::to_string(nth));
        write_bytes(image, fragmented);
        EXPECT_EXIT(
            {
                qlrt_stop_install();
                QlrtVolume opened = opened_on(interrupting_device(image, nth).device);
                std::exit(qlrt_squeeze_opened(opened, options));
            },
            testing::ExitedWithCode(128 + SIGINT), "");
        // Every file whole, wherever the stop left it.
        EXPECT_EQ(files_of(image), kept);
        partly += holes_in(image) > 0 ? 1 : 0;
        squeeze_to_the_end(image);
        EXPECT_EQ(holes_in(image), 0u);
        EXPECT_EQ(files_of(image), kept);
    }
    // Some stops came before the squeeze was done.
    EXPECT_GT(partly, 0u);
}

}  // namespace
