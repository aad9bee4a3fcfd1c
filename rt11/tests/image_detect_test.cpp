// Telling what an image file holds, opening it as that or as the
// container named, the names shown for each, and bad files refused with
// their offset and never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "rt11/image_detect.h"
#include "rt11/imd_image.h"
#include "rt11/tests/container_builders.h"
#include "rt11/tests/image_files.h"
#include "rt11/tests/test_volumes.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Built once and shared: the same files go into each volume and into the listing that opened
// volumes are compared with.
const std::vector<TestFile>& some_files()
{
    static const std::vector<TestFile> files = {
        {"README.TXT", patterned_bytes(900, 21)},
        {"PROG.SAV", patterned_bytes(6 * 512, 22)},
    };
    return files;
}

// A sparse file of `blocks` blocks whose last block is `tail`.
void write_sparse(const fs::path& path, uint64_t blocks, const std::vector<uint8_t>& tail = {})
{
    { std::ofstream(path).close(); }
    // Leaves room for the tail so that, once the tail is appended, the file is exactly blocks*512
    // bytes and the rest stays sparse. The tail must be no larger than that.
    fs::resize_file(path, blocks * 512 - tail.size());
    // Opening in append mode puts the tail at the end that resize_file set.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
}

// One detection case: how to build the file, and the kind, display name and block count the open
// must give.
struct DetectCase {
    const char* what;
    std::function<void(const fs::path&)> make;
    RtContainerKind kind;
    const char* name;
    uint32_t blocks;  // the opened device's
};

const std::vector<DetectCase>& detect_cases()
{
    // The sizes trace like this. 256256 zero bytes are 500 whole blocks plus half a block, which
    // is dropped; with no directory in physical order the result is flat. 2*65536+100 blocks make
    // three partitions and 65536 blocks make one. 65536 blocks ending in a footer leave 65535 for
    // a flat volume.
    static const std::vector<DetectCase> cases = {
        {"an RX01 image in physical order",
         [](const fs::path& p) { write_whole_file(p, rx_physical_image(engine_volume(494, some_files()), 128)); },
         RtContainerKind::rx01, "RX01 (physical order)", 494},
        {"an RX02 image in physical order",
         [](const fs::path& p) { write_whole_file(p, rx_physical_image(engine_volume(988, some_files()), 256)); },
         RtContainerKind::rx02, "RX02 (physical order)", 988},
        {"the RX01 size without a directory in physical order",
         [](const fs::path& p) { write_whole_file(p, std::vector<uint8_t>(256256, 0)); },
         RtContainerKind::flat, "flat", 500},
        {"a flat volume of the RX02 size",
         [](const fs::path& p) { write_whole_file(p, engine_volume(1001, some_files())); },
         RtContainerKind::flat, "flat", 1001},
        {"an ImageDisk RX50",
         [](const fs::path& p) { write_whole_file(p, imd_file(rx50_floppy(engine_volume(800, some_files())))); },
         RtContainerKind::imd, "ImageDisk RX50", 800},
        {"an ImageDisk RX01",
         [](const fs::path& p) { write_whole_file(p, imd_file(rx_floppy(engine_volume(494, some_files()), 128))); },
         RtContainerKind::imd, "ImageDisk RX01", 494},
        {"an ImageDisk of another floppy",
         [](const fs::path& p) {
             // One track of 18 sectors of 512 bytes, each filled with its own number, opens as 18
             // blocks with the sectors taken in order.
             TestFloppy floppy;
             TestTrack track;
             track.size_code = 2;
             for (uint8_t n = 1; n <= 18; ++n)
                 track.sectors.push_back(TestSector{n, 1, std::vector<uint8_t>(512, n)});
             floppy.tracks.push_back(track);
             write_whole_file(p, imd_file(floppy));
         },
         RtContainerKind::imd, "ImageDisk, sectors in order", 18},
        {"a flat volume", [](const fs::path& p) { write_whole_file(p, engine_volume(300, some_files())); },
         RtContainerKind::flat, "flat", 300},
        {"a disk larger than a volume", [](const fs::path& p) { write_sparse(p, 2 * 65536 + 100); },
         RtContainerKind::partitioned, "partitioned, 3 partitions", 2 * 65536 + 100},
        {"one block more than a volume", [](const fs::path& p) { write_sparse(p, 65536); },
         RtContainerKind::partitioned, "partitioned, 1 partition", 65536},
        {"a largest volume and a simulator footer",
         [](const fs::path& p) {
             const auto footer = simulator_footer(false);
             write_sparse(p, 65536, std::vector<uint8_t>(footer.begin(), footer.end()));
         },
         RtContainerKind::flat, "flat", 65535},
    };
    return cases;
}

TEST(ImageDetect, TheContainerIsToldFromContentAndSize)
{
    ScratchDir dir;
    for (const DetectCase& c : detect_cases()) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir.path / "image";
        c.make(path);
        RtContainerKind kind = RtContainerKind::flat;
        RtError error;
        // Detection on its own and an open with no kind named must agree on the kind.
        ASSERT_EQ(rt_detect_container(path.string(), kind, error), 0) << rt_error_text(error);
        EXPECT_EQ(kind, c.kind);

        RtContainer opened;
        ASSERT_EQ(rt_open_container(path.string(), std::nullopt, opened, error), 0) << rt_error_text(error);
        EXPECT_EQ(opened.kind, c.kind);
        EXPECT_EQ(rt_container_name(opened), c.name);
        EXPECT_EQ(opened.device.blocks, c.blocks);
        EXPECT_EQ(opened.device.name, path.string());
        // These cases hold volumes whose sectors lie in an order other than the file's. Reading
        // back the expected files shows that the device maps blocks back into volume order.
        if (c.kind == RtContainerKind::rx01 || c.kind == RtContainerKind::rx02 ||
            std::string(c.name).find("ImageDisk RX") == 0) {
            EXPECT_EQ(volume_files(opened.device, c.blocks), expected_files(some_files()));
        }
        // Every case reuses the same path, so the file is removed before the next one is made.
        fs::remove(path);
    }
}

// A kind given by name is used as it stands, whatever the file's content or size would suggest.
TEST(ImageDetect, ANamedContainerOverridesTheGuess)
{
    ScratchDir dir;
    const fs::path path = dir.path / "floppy.dsk";
    const std::vector<uint8_t> volume = engine_volume(494, some_files());
    const std::vector<uint8_t> image = rx_physical_image(volume, 128);
    write_whole_file(path, image);
    RtContainer opened;
    RtError error;

    // As flat: the file's own blocks, the physical order not undone.
    ASSERT_EQ(rt_open_container(path.string(), RtContainerKind::flat, opened, error), 0);
    EXPECT_EQ(opened.kind, RtContainerKind::flat);
    // Taken as flat, the 494-block RX01 image counts as its file's 500 whole blocks, and block 0
    // is the file's first 512 bytes as written.
    EXPECT_EQ(opened.device.blocks, 500u);
    std::vector<uint8_t> block(512);
    ASSERT_EQ(rt_device_read(opened.device, 0, 1, block, error), 0);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), image.begin()));

    // As RX01 a file of any content.
    write_whole_file(path, std::vector<uint8_t>(1000, 0));
    ASSERT_EQ(rt_open_container(path.string(), RtContainerKind::rx01, opened, error), 0);
    EXPECT_EQ(opened.kind, RtContainerKind::rx01);
    // Named RX01, the device has 494 blocks even though the file holds fewer than two.
    EXPECT_EQ(opened.device.blocks, 494u);

    // As a disk of partitions a small one: a single partition.
    write_whole_file(path, engine_volume(300, some_files()));
    ASSERT_EQ(rt_open_container(path.string(), RtContainerKind::partitioned, opened, error), 0);
    // A 300-block volume named as partitioned becomes one partition of its whole size, and its
    // directory is found.
    ASSERT_EQ(opened.partitions.size(), 1u);
    EXPECT_EQ(opened.partitions[0].blocks, 300u);
    EXPECT_TRUE(opened.partitions[0].has_directory);
}

TEST(ImageDetect, ABadImageDiskFileIsRefusedByNameAndOffsetUnwritten)
{
    ScratchDir dir;
    const fs::path path = dir.path / "broken.imd";
    std::vector<uint8_t> bytes = imd_file(rx50_floppy(engine_volume(800, some_files())));
    bytes.resize(bytes.size() - 100);  // the last track cut short
    write_whole_file(path, bytes);

    RtContainer opened;
    RtError error;
    // With no kind named, the file is still taken as ImageDisk and refused as a bad one rather
    // than opened as another container.
    EXPECT_EQ(rt_open_container(path.string(), std::nullopt, opened, error), -1);
    EXPECT_EQ(error.code, kRtErrBadImage);
    const std::string text = rt_container_error_text(opened, error);
    // The error text begins with the file's path and the byte offset where reading failed.
    EXPECT_EQ(text.find(path.string() + ": byte "), 0u) << text;
    EXPECT_NE(text.find("runs past the end of the file"), std::string::npos) << text;
    // The refused file keeps every byte, and the directory holds no other file, so the open left
    // no copy or temporary file behind.
    EXPECT_EQ(read_whole_file(path), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

    // A file named as ImageDisk that is none.
    write_whole_file(path, engine_volume(20, {}));
    EXPECT_EQ(rt_open_container(path.string(), RtContainerKind::imd, opened, error), -1);
    // Named as ImageDisk, a file without the header fails at byte 0.
    EXPECT_EQ(rt_container_error_text(opened, error), path.string() + ": byte 0: no \"IMD \" header: not an ImageDisk file");
}

TEST(ImageDetect, AFileThatCannotBeOpenedSaysWhy)
{
    RtContainer opened;
    RtError error;
    // A missing file fails as a DOS read error that carries the system's text.
    EXPECT_EQ(rt_open_container("/nonexistent/image.dsk", std::nullopt, opened, error), -1);
    EXPECT_EQ(error.code, kRtErrDosRead);
    EXPECT_EQ(rt_container_error_text(opened, error), "DOS: File reading: No such file or directory");
}

TEST(ImageDetect, ContainersByTheWordsUsersType)
{
    const struct {
        const char* word;
        std::optional<RtContainerKind> kind;
    } cases[] = {
        {"flat", RtContainerKind::flat}, {"RX01", RtContainerKind::rx01}, {"rx02", RtContainerKind::rx02},
        {"Imd", RtContainerKind::imd},   {"partitioned", RtContainerKind::partitioned},
        {"rx03", std::nullopt},          {"", std::nullopt},
        {"imdx", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Words match without regard to case and must match whole, so "imdx" is refused. Each
        // kind's own word maps back to that kind.
        EXPECT_EQ(rt_container_named(c.word), c.kind);
        if (c.kind) {
            EXPECT_EQ(rt_container_named(rt_container_word(*c.kind)), c.kind);
        }
    }
}

}  // namespace
