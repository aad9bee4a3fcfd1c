// Ctrl-C in the middle of put and get: the image's device raises SIGINT
// right after its n-th request, for every n the command makes, and the
// command (run in a child process, as the program would run) must end
// with 130, leaving a sound volume and only whole files on either side.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/stop_request.h"
#include "qlrt/tests/qlrt_runner.h"
#include "quillon/rt11/tests/volume_check.h"
#include "rt11/image_device.h"
#include "rt11/rt_initialize.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kVolumeBlocks = 200;

// The image as a device that counts its read and write requests together
// and raises SIGINT once the `nth` is done (0: never).
struct InterruptingDevice {
    RtBlockDevice device;
    std::shared_ptr<int> requests;
};

InterruptingDevice interrupting_device(const fs::path& image, int nth)
{
    RtBlockDevice inner;
    RtError error;
    EXPECT_EQ(rt_open_image_device(image.string(), inner, error), 0);
    auto requests = std::make_shared<int>(0);
    RtBlockDevice device = inner;
    const auto count = [requests, nth] {
        if (++*requests == nth)
            std::raise(SIGINT);
    };
    device.read = [inner, count](uint32_t first, uint32_t n, std::span<uint8_t> out, RtError& e) {
        const int result = inner.read(first, n, out, e);
        count();
        return result;
    };
    device.write = [inner, count](uint32_t first, uint32_t n, std::span<const uint8_t> in, RtError& e) {
        const int result = inner.write(first, n, in, e);
        count();
        return result;
    };
    return {device, requests};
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

// Every file the checker finds must be one of the sources, whole; the
// files before the stop come first.
void expect_whole_files(const fs::path& image, const std::vector<std::vector<uint8_t>>& sources)
{
    const VolumeCheck check = check_volume_file(image, kVolumeBlocks);
    ASSERT_EQ(check.problem, "");
    const std::vector<uint8_t> bytes = file_bytes(image);
    std::size_t next = 0;
    for (const CheckedEntry& entry : check.entries) {
        if (!entry.file)
            continue;
        ASSERT_LT(next, sources.size());
        EXPECT_EQ(entry.name, "F" + std::to_string(next) + ".DAT");
        EXPECT_EQ(image_blocks(bytes, entry.start, entry.length), padded(sources[next]));
        ++next;
    }
}

// The Linux files f0.dat, f1.dat, ... of the sources, as put's operands.
std::vector<std::string> write_sources(const fs::path& dir, const std::vector<std::vector<uint8_t>>& sources)
{
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const fs::path source = dir / ("f" + std::to_string(i) + ".dat");
        write_bytes(source, sources[i]);
        paths.push_back(source.string());
    }
    return paths;
}

// How many requests put makes when nothing stops it.
int put_requests(const std::vector<std::vector<uint8_t>>& sources)
{
    ScratchDir dir;
    const fs::path image = dir.path / "work.dsk";
    make_volume(image);
    QlrtOptions options;
    options.command = QlrtCommand::put;
    options.operands = write_sources(dir.path, sources);
    InterruptingDevice counting = interrupting_device(image, 0);
    QlrtVolume opened = opened_on(counting.device);
    EXPECT_EQ(qlrt_put_files(opened, options), 0);
    return *counting.requests;
}

TEST(QlrtStop, CtrlCDuringPut)
{
    const std::vector<std::vector<uint8_t>> sources = {pattern_bytes(25 * 512 + 3, 1), pattern_bytes(30 * 512, 2)};
    const int requests = put_requests(sources);
    // Directory loads, chunks of data and entry writes of both files.
    ASSERT_GE(requests, 10);
    for (int nth = 1; nth <= requests; ++nth) {
        SCOPED_TRACE("SIGINT after request " + std::to_string(nth));
        ScratchDir dir;
        const fs::path image = dir.path / "work.dsk";
        make_volume(image);
        QlrtOptions options;
        options.command = QlrtCommand::put;
        options.operands = write_sources(dir.path, sources);
        EXPECT_EXIT(
            {
                qlrt_stop_install();
                QlrtVolume opened = opened_on(interrupting_device(image, nth).device);
                std::exit(qlrt_put_files(opened, options));
            },
            testing::ExitedWithCode(128 + SIGINT), "");
        expect_whole_files(image, sources);
    }
}

TEST(QlrtStop, CtrlCDuringGet)
{
    const std::vector<std::vector<uint8_t>> sources = {pattern_bytes(25 * 512, 3), pattern_bytes(12 * 512, 4)};
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("SIGINT after request " + std::to_string(nth));
        ScratchDir dir;
        const fs::path image = dir.path / "work.dsk";
        make_volume(image);
        QlrtOptions fill;
        fill.command = QlrtCommand::put;
        fill.operands = write_sources(dir.path, sources);
        QlrtVolume filled = opened_on(interrupting_device(image, 0).device);
        ASSERT_EQ(qlrt_put_files(filled, fill), 0);

        fs::create_directory(dir.path / "out");
        QlrtOptions options;
        options.command = QlrtCommand::get;
        options.operands = {"*"};
        options.directory = (dir.path / "out").string();
        // The requests of a get that nothing stops: this one is past them.
        InterruptingDevice counting = interrupting_device(image, 0);
        QlrtVolume counted = opened_on(counting.device);
        ASSERT_EQ(qlrt_get_files(counted, options), 0);
        if (nth > *counting.requests)
            break;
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
        for (const auto& item : fs::directory_iterator(dir.path / "out")) {
            const std::string name = item.path().filename().string();
            ASSERT_TRUE(name == "F0.DAT" || name == "F1.DAT") << name;
            EXPECT_EQ(file_bytes(item.path()), padded(sources[name == "F0.DAT" ? 0 : 1]));
        }
        EXPECT_TRUE(!fs::exists(dir.path / "out" / "F1.DAT") || fs::exists(dir.path / "out" / "F0.DAT"));
    }
}

}  // namespace
