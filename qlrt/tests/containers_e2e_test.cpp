// The built qlrt on the containers an image file may be: physical-order
// RX01 / RX02 floppies and ImageDisk files made by init and convert and
// read back through the tests' own placement of the sectors (not the
// engine's), images made that way read by qlrt, --format overriding the
// guess, a disk of three partitions, and malformed ImageDisk files that
// are refused with the file and the offset and never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qlrt/tests/qlrt_runner.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"
#include "rt11/rt_date.h"
#include "rt11/tests/container_builders.h"

namespace fs = std::filesystem;

namespace {

// Volume sizes of the floppies in blocks. A full physical RX01 file (256256 bytes, checked in
// volume_from) holds more than the 494 × 512 = 252928 bytes of the volume; RX02 gives 512512
// against 988 × 512 = 505856.
constexpr uint32_t kRx01Blocks = 494;
constexpr uint32_t kRx02Blocks = 988;
constexpr uint32_t kRx50Blocks = 800;

// A volume of `blocks` with a plain, a protected and a tentative file,
// dated, with data that tells every block apart.
TestVolume small_volume(uint16_t blocks)
{
    TestVolume volume;
    volume.total = 1;
    // Each file's data fills its blocks exactly, so nothing is padded: 2 blocks take 1024 bytes, 3
    // take 1536 and 1 takes 512. Each uses its own seed so blocks differ between files.
    TestEntry a = file("A.TXT", 2, rt_date_pack(1991, 4, 5));
    a.data = pattern_bytes(1024, 3);
    TestEntry b = protected_file("B.SAV", 3, rt_date_pack(1987, 1, 5));
    b.data = pattern_bytes(1536, 7);
    TestEntry c = file("C.MAC", 1);
    c.data = pattern_bytes(512, 9);
    // The free area takes what the entries leave, so the segment sums to blocks; for 494 that is
    // 494 − 18 = 476. Callers pass at least 300, so the 16-bit subtraction stays positive.
    const uint16_t used = 8 + 2 + 3 + 1 + 4;
    volume.segments = {segment({a, b, tentative("T.TMP", 4), c, free_area(static_cast<uint16_t>(blocks - used))})};
    return volume;
}

// The first `blocks` blocks of a volume's bytes (zeros past its end).
std::vector<uint8_t> first_blocks(const std::vector<uint8_t>& bytes, uint32_t blocks)
{
    // Copies at most blocks × 512 bytes and pads the rest with zeros. A 300-block volume asked for
    // 494 blocks gives its own 153600 bytes followed by 194 zero blocks; a longer one is cut.
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), blocks * 512u));
    part.resize(blocks * 512u, 0);
    return part;
}

// `count` blocks of a file from block `first`.
std::vector<uint8_t> file_blocks(const fs::path& path, uint64_t first, uint32_t count)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(first * 512));
    // The vector starts zeroed, so if the file ends before count blocks are read, the blocks past
    // its end stay zero.
    std::vector<uint8_t> bytes(count * 512u);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The files of a folder, by name.
std::vector<std::string> folder_names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so the comparisons do not depend on the order the directory iterator happens to
    // return.
    std::sort(names.begin(), names.end());
    return names;
}

// How the test reads a converted image back into the volume's bytes,
// without the engine.
enum class Reader { flat, rx01, rx02, imd_rx01, imd_rx02, imd_rx50 };

// Reads an image back with the test helpers rather than qlrt. Physical RX images must be exactly
// one full floppy and are unscrambled with 128- or 256-byte sectors; ImageDisk files are first
// parsed by read_imd_file. EXPECT rather than ASSERT lets the volume still be decoded and compared
// when the size is off.
std::vector<uint8_t> volume_from(Reader reader, const std::vector<uint8_t>& file)
{
    switch (reader) {
    case Reader::rx01:
        EXPECT_EQ(file.size(), 256256u);
        return rx_volume_of(file, 128);
    case Reader::rx02:
        EXPECT_EQ(file.size(), 512512u);
        return rx_volume_of(file, 256);
    case Reader::imd_rx01:
        return rx_volume_of(read_imd_file(file), 128);
    case Reader::imd_rx02:
        return rx_volume_of(read_imd_file(file), 256);
    case Reader::imd_rx50:
        return rx50_volume_of(read_imd_file(file));
    case Reader::flat:
        break;
    }
    // A flat image already is the volume's bytes in block order.
    return file;
}

TEST(QlrtContainers, ConvertWritesEveryBlockInTheTargetsPlaces)
{
    struct Case {
        const char* to;
        uint16_t blocks;      // the source volume's
        Reader reader;
        uint32_t target_blocks;
    };
    // A 300-block source into an RX01 leaves the remaining blocks zero. For ImageDisk, the floppy
    // follows the volume's size: 494 blocks give an RX01, 800 an RX50, and 900 (more than an RX50
    // holds) an RX02.
    const Case cases[] = {
        {"rx01", kRx01Blocks, Reader::rx01, kRx01Blocks},
        {"rx02", kRx02Blocks, Reader::rx02, kRx02Blocks},
        {"rx01", 300, Reader::rx01, kRx01Blocks},  // a smaller volume fits
        {"imd", kRx01Blocks, Reader::imd_rx01, kRx01Blocks},
        {"imd", kRx50Blocks, Reader::imd_rx50, kRx50Blocks},
        {"imd", 900, Reader::imd_rx02, kRx02Blocks},
        {"flat", 700, Reader::flat, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.to) + " of " + std::to_string(c.blocks));
        QlrtRunner runner;
        const std::vector<uint8_t> source = build_volume_image(small_volume(c.blocks));
        write_bytes(runner.dir.path / "src.dsk", source);
        const QlrtResult converted = run_qlrt(runner, {"convert", "src.dsk", "out.img", "--to", c.to});
        ASSERT_EQ(converted.status, 0) << converted.err;
        EXPECT_EQ(converted.err, "");
        // Nothing but the new image beside the old one: no temporary file.
        EXPECT_EQ(folder_names(runner.dir.path), (std::vector<std::string>{"out.img", "src.dsk"}));

        // The converted file has to be exactly target_blocks long after decoding, whatever size
        // the source had.
        const std::vector<uint8_t> volume = volume_from(c.reader, file_bytes(runner.dir.path / "out.img"));
        ASSERT_EQ(volume.size(), c.target_blocks * 512u);
        // Together with the next check: the source appears unchanged at the front, and every block
        // past it is zero.
        EXPECT_EQ(first_blocks(volume, c.blocks), source);
        EXPECT_EQ(volume, first_blocks(source, c.target_blocks));
        // Checked with the source's block count, since the copied directory still describes a
        // volume of c.blocks.
        const VolumeCheck check = check_volume(volume, c.blocks);
        EXPECT_EQ(check.problem, "");
        EXPECT_EQ(volume_listing(check), volume_listing(check_volume(source, c.blocks)));

        // qlrt tells the new image by itself and lists the same.
        EXPECT_EQ(run_qlrt(runner, {"ls", "-a", "out.img"}).out, run_qlrt(runner, {"ls", "-a", "src.dsk"}).out);
        // And back to a flat image: the same bytes as the source.
        const QlrtResult back = run_qlrt(runner, {"convert", "out.img", "back.dsk", "--to", "flat"});
        ASSERT_EQ(back.status, 0) << back.err;
        // The flat copy back may be as long as the target floppy, so only its first c.blocks
        // blocks are compared with the source.
        EXPECT_EQ(first_blocks(file_bytes(runner.dir.path / "back.dsk"), c.blocks), source);
    }
}

// Images made by the tests' own placement, read and converted by qlrt.
TEST(QlrtContainers, ReadsFloppyImagesMadeElsewhere)
{
    struct Case {
        const char* what;
        uint16_t blocks;
        // A plain function pointer, which the captureless lambdas below convert to.
        std::vector<uint8_t> (*make)(const std::vector<uint8_t>& volume);
        const char* container;
    };
    // Each image is built by the test helpers' own sector placement, so qlrt must recognize and
    // decode containers it did not write.
    const Case cases[] = {
        {"RX01 physical", kRx01Blocks, [](const std::vector<uint8_t>& v) { return rx_physical_image(v, 128); },
         "RX01 (physical order)"},
        {"RX02 physical", kRx02Blocks, [](const std::vector<uint8_t>& v) { return rx_physical_image(v, 256); },
         "RX02 (physical order)"},
        {"RX01 ImageDisk", kRx01Blocks, [](const std::vector<uint8_t>& v) { return imd_file(rx_floppy(v, 128)); },
         "ImageDisk RX01"},
        {"RX50 ImageDisk", kRx50Blocks, [](const std::vector<uint8_t>& v) { return imd_file(rx50_floppy(v)); },
         "ImageDisk RX50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QlrtRunner runner;
        const std::vector<uint8_t> source = build_volume_image(small_volume(c.blocks));
        write_bytes(runner.dir.path / "flat.dsk", source);
        write_bytes(runner.dir.path / "floppy.img", c.make(source));
        fs::create_directory(runner.dir.path / "out");

        const QlrtResult info = run_qlrt(runner, {"info", "floppy.img"});
        EXPECT_EQ(info.status, 0) << info.err;
        // The label is padded with blanks to a column, and the container name must end the line.
        EXPECT_NE(info.out.find(std::string("container         ") + c.container + "\n"), std::string::npos)
            << info.out;
        EXPECT_EQ(run_qlrt(runner, {"ls", "-a", "floppy.img"}).out, run_qlrt(runner, {"ls", "-a", "flat.dsk"}).out);
        const QlrtResult got = run_qlrt(runner, {"get", "floppy.img", "B.SAV", "-C", "out"});
        ASSERT_EQ(got.status, 0) << got.err;
        // 1536 bytes is exactly B.SAV's three blocks, so the extracted file equals its data with
        // no padding.
        EXPECT_EQ(file_bytes(runner.dir.path / "out" / "B.SAV"), pattern_bytes(1536, 7));

        const QlrtResult flat = run_qlrt(runner, {"convert", "floppy.img", "again.dsk", "--to", "flat"});
        ASSERT_EQ(flat.status, 0) << flat.err;
        // These sources are full floppies, so converting back to flat must give the source byte
        // for byte, with nothing trimmed.
        EXPECT_EQ(file_bytes(runner.dir.path / "again.dsk"), source);
    }
}

TEST(QlrtContainers, InitMakesPhysicalAndImageDiskFloppies)
{
    struct Case {
        std::vector<std::string> args;
        Reader reader;
        uint32_t blocks;
    };
    // A --device of rx01 or rx02 alone on a new file gives a physical-order image, and --format
    // rx01 alone gives an RX01. ImageDisk takes its floppy from --device, and "--format flat" with
    // rx02 gives a flat file of 988 blocks.
    const Case cases[] = {
        {{"init", "new.img", "--device", "rx01"}, Reader::rx01, kRx01Blocks},
        {{"init", "new.img", "--device", "rx02"}, Reader::rx02, kRx02Blocks},
        {{"init", "new.img", "--format", "rx01"}, Reader::rx01, kRx01Blocks},
        {{"init", "new.img", "--device", "rx01", "--format", "imd"}, Reader::imd_rx01, kRx01Blocks},
        {{"init", "new.img", "--device", "rx50", "--format", "imd"}, Reader::imd_rx50, kRx50Blocks},
        {{"init", "new.img", "--device", "rx02", "--format", "flat"}, Reader::flat, kRx02Blocks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        QlrtRunner runner;
        // 2000 bytes take 4 blocks (2048 bytes), with the last 48 padded.
        write_bytes(runner.dir.path / "data.bin", pattern_bytes(2000, 5));
        const QlrtResult init = run_qlrt(runner, c.args);
        ASSERT_EQ(init.status, 0) << init.err;
        // Told by its content from here on, without --format.
        const QlrtResult put = run_qlrt(runner, {"put", "new.img", "data.bin"});
        ASSERT_EQ(put.status, 0) << put.err;

        const std::vector<uint8_t> volume = volume_from(c.reader, file_bytes(runner.dir.path / "new.img"));
        ASSERT_EQ(volume.size(), c.blocks * 512u);
        const VolumeCheck check = check_volume(volume, c.blocks);
        ASSERT_EQ(check.problem, "");
        // The new file plus one free area that must reach the last block of the floppy.
        ASSERT_EQ(check.entries.size(), 2u);
        EXPECT_EQ(check.entries[0].name, "DATA.BIN");
        EXPECT_EQ(check.entries[1].start + check.entries[1].length, c.blocks);
        EXPECT_EQ(image_blocks(volume, check.entries[0].start, 4), padded(pattern_bytes(2000, 5)));
    }
}

TEST(QlrtContainers, InitRefusesAFloppyOfAnotherSize)
{
    QlrtRunner runner;
    const QlrtResult wrong = run_qlrt(runner, {"init", "new.img", "--device", "rx02", "--format", "rx01"});
    // Conflicting options exit with 2, while errors found on the image exit with 1; in both cases
    // no file is created.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--format rx01 makes an rx01 floppy: --device rx02 does not fit it"), std::string::npos)
        << wrong.err;
    const QlrtResult imd = run_qlrt(runner, {"init", "new.img", "--device", "rl02", "--format", "imd"});
    EXPECT_EQ(imd.status, 2);
    EXPECT_NE(imd.err.find("--format imd makes a floppy"), std::string::npos) << imd.err;
    EXPECT_FALSE(fs::exists(runner.dir.path / "new.img"));
}

// An existing floppy image is initialized as the floppy it is: --device
// naming another one is refused and the file stays as it was.
TEST(QlrtContainers, InitOfAFloppyImageKeepsToItsFloppy)
{
    QlrtRunner runner;
    ASSERT_EQ(run_qlrt(runner, {"init", "rx02.img", "--device", "rx02"}).status, 0);
    ASSERT_EQ(run_qlrt(runner, {"init", "rx50.imd", "--device", "rx50", "--format", "imd"}).status, 0);
    const struct {
        const char* image;
        const char* device;
        const char* said;
    } refused[] = {
        {"rx02.img", "rx01", "the image is an rx02 floppy (988 blocks): --device rx01 does not fit it"},
        {"rx50.imd", "rx02", "the image is an rx50 floppy (800 blocks): --device rx02 does not fit it"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.image);
        const std::vector<uint8_t> before = file_bytes(runner.dir.path / c.image);
        // --force does not override a device that does not fit the existing floppy: exit 1, and
        // the file's bytes stay the same.
        const QlrtResult init = run_qlrt(runner, {"init", c.image, "--device", c.device, "--force"});
        EXPECT_EQ(init.status, 1);
        EXPECT_NE(init.err.find(c.said), std::string::npos) << init.err;
        EXPECT_EQ(file_bytes(runner.dir.path / c.image), before);
    }
    // Naming the floppy the image already is, with --force, is accepted.
    const QlrtResult same = run_qlrt(runner, {"init", "rx02.img", "--device", "rx02", "--force"});
    EXPECT_EQ(same.status, 0) << same.err;
}

// A change to an ImageDisk image rewrites the file with its header and
// comment, the new file in the floppy's own places.
TEST(QlrtContainers, WritesIntoAnImageDiskFloppy)
{
    QlrtRunner runner;
    const std::vector<uint8_t> source = build_volume_image(small_volume(kRx02Blocks));
    TestFloppy floppy = rx_floppy(source, 256);
    // A comment of the test's own, which must come back byte for byte after both changes.
    floppy.text = "IMD 1.18: 02/03/2021 04:05:06\r\nkept as it is\r\n";
    write_bytes(runner.dir.path / "f.imd", imd_file(floppy));
    write_bytes(runner.dir.path / "new.bin", pattern_bytes(700, 11));
    // 700 bytes take 2 blocks; the check below compares them padded.
    ASSERT_EQ(run_qlrt(runner, {"put", "f.imd", "new.bin"}).status, 0);
    ASSERT_EQ(run_qlrt(runner, {"rm", "f.imd", "C.MAC"}).status, 0);

    const TestFloppy after = read_imd_file(file_bytes(runner.dir.path / "f.imd"));
    EXPECT_EQ(after.text, floppy.text);
    const std::vector<uint8_t> volume = rx_volume_of(after, 256);
    const VolumeCheck check = check_volume(volume, kRx02Blocks);
    ASSERT_EQ(check.problem, "");
    bool found = false;
    // C.MAC must be gone from every entry, and NEW.BIN must be present with its data.
    for (const CheckedEntry& entry : check.entries) {
        EXPECT_NE(entry.name, "C.MAC");
        if (entry.name == "NEW.BIN") {
            found = true;
            EXPECT_EQ(image_blocks(volume, entry.start, 2), padded(pattern_bytes(700, 11)));
        }
    }
    EXPECT_TRUE(found) << volume_listing(check);
}

TEST(QlrtContainers, FormatOverridesTheGuess)
{
    QlrtRunner runner;
    const std::vector<uint8_t> source = build_volume_image(small_volume(kRx01Blocks));
    write_bytes(runner.dir.path / "flat.dsk", source);
    // A physical-order image with bytes after the medium is not told as
    // one; --format says what it is.
    std::vector<uint8_t> longer = rx_physical_image(source, 128);
    // 128 extra bytes past a full physical RX01 make the size match no known container.
    longer.resize(longer.size() + 128, 0);
    write_bytes(runner.dir.path / "long.img", longer);

    const QlrtResult guessed = run_qlrt(runner, {"ls", "long.img"});
    EXPECT_EQ(guessed.status, 1);
    // Taken for some other container, the image fails when its directory is read.
    EXPECT_NE(guessed.err.find("qlrt: long.img: RT: Error reading directory"), std::string::npos) << guessed.err;
    const QlrtResult told = run_qlrt(runner, {"ls", "long.img", "--format", "rx01"});
    EXPECT_EQ(told.status, 0) << told.err;
    EXPECT_EQ(told.out, run_qlrt(runner, {"ls", "flat.dsk"}).out);
    // And the other way: a flat image taken for an RX01 reads nothing sound.
    const QlrtResult wrong = run_qlrt(runner, {"ls", "flat.dsk", "--format", "rx01"});
    EXPECT_EQ(wrong.status, 1);
    // A change through --format writes in the physical places.
    write_bytes(runner.dir.path / "x.bin", pattern_bytes(512, 13));
    ASSERT_EQ(run_qlrt(runner, {"put", "long.img", "x.bin", "--format", "rx01"}).status, 0);
    const std::vector<uint8_t> after = file_bytes(runner.dir.path / "long.img");
    // The write keeps the file's length, trailing bytes included.
    EXPECT_EQ(after.size(), longer.size());
    const VolumeCheck check =
        check_volume(rx_volume_of(std::vector<uint8_t>(after.begin(), after.begin() + 256256), 128), kRx01Blocks);
    EXPECT_NE(volume_listing(check).find("X.BIN 1@"), std::string::npos) << volume_listing(check);
}

TEST(QlrtContainers, RefusesWhatDoesNotFitOrIsThere)
{
    QlrtRunner runner;
    write_bytes(runner.dir.path / "big.dsk", build_volume_image(small_volume(1000)));
    write_bytes(runner.dir.path / "small.dsk", build_volume_image(small_volume(400)));
    write_text(runner.dir.path / "taken.img", "keep me");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // 1000 blocks is more than an RX02's 988, the largest ImageDisk floppy here. An existing
    // target needs --force, and a missing source is reported with the source's name.
    const Case cases[] = {
        {{"convert", "big.dsk", "out.img", "--to", "rx01"},
         "qlrt: big.dsk: a volume of 1000 blocks does not fit an RX01 floppy (494 blocks)"},
        {{"convert", "big.dsk", "out.img", "--to", "imd"},
         "qlrt: big.dsk: a volume of 1000 blocks does not fit an ImageDisk floppy: the largest, an RX02, (988 "
         "blocks)"},
        {{"convert", "small.dsk", "taken.img", "--to", "rx01"}, "qlrt: taken.img: already exists; --force replaces it"},
        {{"convert", "none.dsk", "out.img", "--to", "rx01"}, "qlrt: none.dsk: DOS: File reading: No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const QlrtResult result = run_qlrt(runner, c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // No case may leave a file behind or touch one, taken.img's text included.
        EXPECT_EQ(folder_names(runner.dir.path),
                  (std::vector<std::string>{"big.dsk", "small.dsk", "taken.img"}));
        EXPECT_EQ(file_text(runner.dir.path / "taken.img"), "keep me");
    }
    const QlrtResult forced = run_qlrt(runner, {"convert", "small.dsk", "taken.img", "--to", "rx01", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // With --force the taken file is replaced by a full physical RX01 of 256256 bytes.
    EXPECT_EQ(file_bytes(runner.dir.path / "taken.img").size(), 256256u);
}

// A disk of three partitions, each initialized and filled by qlrt -p N.
class QlrtPartitions : public testing::Test {
protected:
    // Size in blocks of the third partition, which is shorter than the other two.
    static constexpr uint32_t kLastBlocks = 3000;

    void SetUp() override
    {
        image = runner.dir.path / "disk.img";
        { std::ofstream(image, std::ios::binary); }
        // Makes a zero-filled file of 2 × 65536 + 3000 blocks. Partitions start every 65536
        // blocks, so the third starts at block 131072.
        fs::resize_file(image, (2ull * 65536 + kLastBlocks) * 512);
        // Each partition is initialized with -p and volume id PARTn, then given a file of 600 +
        // 100·n bytes with seed 20 + n. A failed ASSERT here ends SetUp, and gtest skips the test
        // body.
        for (int n = 0; n < 3; ++n) {
            const std::string p = std::to_string(n);
            const std::string name = "part" + p + ".txt";
            write_bytes(runner.dir.path / name, pattern_bytes(600 + 100 * n, static_cast<uint8_t>(20 + n)));
            const QlrtResult init = run_qlrt(runner, {"init", "disk.img", "-p", p, "--volume-id", "PART" + p});
            ASSERT_EQ(init.status, 0) << init.err;
            const QlrtResult put = run_qlrt(runner, {"put", "disk.img", "-p", p, name});
            ASSERT_EQ(put.status, 0) << put.err;
        }
    }

    // Partition n as the test reads it: its blocks, checked.
    VolumeCheck partition(uint32_t n, uint32_t blocks) const
    {
        // Partition n starts at block 65536·n of the file.
        return check_volume(file_blocks(image, 65536ull * n, blocks), blocks);
    }

    QlrtRunner runner;
    fs::path image;
};

TEST_F(QlrtPartitions, EachPartitionHoldsItsOwnFiles)
{
    // The first two partitions hold 65535 blocks, one less than the 65536-block stride between
    // starts.
    const uint32_t sizes[] = {65535, 65535, kLastBlocks};
    fs::create_directory(runner.dir.path / "out");
    for (uint32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const VolumeCheck check = partition(n, sizes[n]);
        ASSERT_EQ(check.problem, "");
        ASSERT_EQ(check.entries.size(), 2u);
        EXPECT_EQ(check.entries[0].name, "PART" + std::to_string(n) + ".TXT");
        // The free area after the file must end at the partition's own last block, not run into
        // the next partition.
        EXPECT_EQ(check.entries[1].start + check.entries[1].length, sizes[n]);
        const std::string name = "PART" + std::to_string(n) + ".TXT";
        const QlrtResult got = run_qlrt(runner, {"get", "disk.img", "-p", std::to_string(n), "*", "-C", "out"});
        ASSERT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(file_bytes(runner.dir.path / "out" / name),
                  padded(pattern_bytes(600 + 100 * n, static_cast<uint8_t>(20 + n))));
    }
    // Each get with "*" fetched only its own partition's file, so the folder holds exactly one
    // file per partition.
    EXPECT_EQ(folder_names(runner.dir.path / "out"),
              (std::vector<std::string>{"PART0.TXT", "PART1.TXT", "PART2.TXT"}));
}

TEST_F(QlrtPartitions, WithoutAPartitionTheCommandsListThem)
{
    const std::vector<uint8_t> before = file_blocks(image, 0, 2 * 65536 + kLastBlocks);
    const std::string lines = "  partition 0: 65535 blocks, volume id PART0\n"
                              "  partition 1: 65535 blocks, volume id PART1\n"
                              "  partition 2: 3000 blocks, volume id PART2\n";
    // Without -p, reading and changing commands alike are refused with the list of partitions,
    // init even with --force.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"ls", "disk.img"}, {"rm", "disk.img", "*"}, {"check", "disk.img"}, {"init", "disk.img", "--force"}}) {
        SCOPED_TRACE(args.front());
        const QlrtResult result = run_qlrt(runner, args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "qlrt: disk.img: a disk of 3 partitions: -p N chooses one (0 is the first)\n" + lines);
    }
    const QlrtResult beyond = run_qlrt(runner, {"ls", "disk.img", "-p", "3"});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.err, "qlrt: disk.img: no partition 3: the disk has 3 (0 to 2)\n" + lines);
    // No refused command wrote anything anywhere in the disk.
    EXPECT_EQ(file_blocks(image, 0, 2 * 65536 + kLastBlocks), before);

    const QlrtResult info = run_qlrt(runner, {"info", "disk.img"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("container         partitioned, 3 partitions\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("partitions\n" + lines), std::string::npos) << info.out;
    const QlrtResult json = run_qlrt(runner, {"info", "disk.img", "--json"});
    EXPECT_NE(json.out.find("\"container\":\"partitioned, 3 partitions\",\"partition\":null"), std::string::npos)
        << json.out;
    // first_block 131072 is 2 × 65536, the start of the last partition.
    EXPECT_NE(json.out.find("{\"number\":2,\"first_block\":131072,\"blocks\":3000,\"directory\":true,"
                            "\"volume_id\":\"PART2\"}]"),
              std::string::npos)
        << json.out;
    const QlrtResult one = run_qlrt(runner, {"info", "disk.img", "-p", "1"});
    EXPECT_NE(one.out.find("partition         1\n"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("volume id         PART1\n"), std::string::npos) << one.out;
}

TEST_F(QlrtPartitions, InitOfOnePartitionLeavesTheOthers)
{
    const std::vector<uint8_t> first_two = file_blocks(image, 0, 2 * 65536);
    const QlrtResult refused = run_qlrt(runner, {"init", "disk.img", "-p", "2"});
    EXPECT_EQ(refused.status, 1);
    // A partition that holds a file is not initialized without --force.
    EXPECT_NE(refused.err.find("holds 1 files; --force"), std::string::npos) << refused.err;
    const QlrtResult init = run_qlrt(runner, {"init", "disk.img", "-p", "2", "--force", "--volume-id", "FRESH"});
    ASSERT_EQ(init.status, 0) << init.err;
    // Initializing partition 2 must leave every byte of the first two partitions as it was.
    EXPECT_EQ(file_blocks(image, 0, 2 * 65536), first_two);
    const VolumeCheck check = partition(2, kLastBlocks);
    EXPECT_EQ(check.problem, "");
    const uint32_t first = check.first_data_block;
    // Only one free area, from the first data block to the end of the 3000 blocks, so the old file
    // is gone.
    EXPECT_EQ(volume_listing(check), "- " + std::to_string(kLastBlocks - first) + "@" + std::to_string(first) + "\n");
    EXPECT_EQ(fs::file_size(image), (2ull * 65536 + kLastBlocks) * 512);
}

TEST(QlrtContainers, PartitionOfADiskThatHasNone)
{
    QlrtRunner runner;
    write_bytes(runner.dir.path / "one.dsk", build_volume_image(small_volume(400)));
    const QlrtResult result = run_qlrt(runner, {"ls", "one.dsk", "-p", "0"});
    EXPECT_EQ(result.status, 1);
    // A flat image of 400 blocks, well under the more-than-65535-block size the message names,
    // takes no -p.
    EXPECT_EQ(result.err, "qlrt: one.dsk: -p is for a partitioned disk (more than 65535 blocks); this image is flat\n");
}

// Malformed ImageDisk files: every command says the file and the byte at
// fault, exits 1, and leaves the file as it was and makes no other.
TEST(QlrtContainers, MalformedImageDiskFilesAreRefusedWhereTheyFail)
{
    const std::string text = "IMD 1.18: 01/02/2024 10:20:30\r\nbad\r\n\x1A";
    // The first track record starts just after the 0x1A that ends the comment, so the expected
    // offsets below count from there. For example, "size code 7" is reported at track + 4, the
    // fifth byte of that record.
    const std::size_t track = text.size();  // where the first track record starts
    const auto with = [&text](std::vector<uint8_t> record) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        bytes.insert(bytes.end(), record.begin(), record.end());
        return bytes;
    };
    std::vector<uint8_t> one_sector = {0, 0, 0, 2, 0, 1, 2, 1};
    one_sector.resize(one_sector.size() + 128, 0xE5);  // the second sector's record is missing
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::size_t offset;
        const char* says;
    };
    // Without the 0x1A the comment runs to the end, so the expected offset is the file's size.
    const std::string no_end = "IMD 1.18: 01/02/2024 10:20:30\r\nno end";
    const Case cases[] = {
        {"no end of the comment", std::vector<uint8_t>(no_end.begin(), no_end.end()), no_end.size(),
         "the comment has no end mark (byte 0x1A)"},
        {"a cut track header", with({0, 0, 0}), track, "the file ends inside a track header"},
        {"size code 7", with({0, 0, 0, 1, 7, 1, 1}), track + 4, "impossible sector size code 7"},
        {"a sector twice", with({0, 0, 0, 2, 0, 1, 1}), track + 6, "sector 1 appears twice"},
        {"a record past the end", with(one_sector), track,
         "the record of cylinder 0 head 0 runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new runner for each malformed file, so each starts from a folder holding only bad.imd
        // and x.txt.
        QlrtRunner runner;
        write_bytes(runner.dir.path / "bad.imd", c.bytes);
        write_text(runner.dir.path / "x.txt", "x");
        const std::string says = "qlrt: bad.imd: byte " + std::to_string(c.offset) + ": " + c.says;
        // All these commands read the container before doing anything else, and each must fail at
        // the same byte with the same words.
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"ls", "bad.imd"},
                 {"info", "bad.imd"},
                 {"put", "bad.imd", "x.txt"},
                 {"rm", "bad.imd", "*"},
                 {"mv", "bad.imd", "A", "B"},
                 {"check", "bad.imd", "--fix"},
                 {"init", "bad.imd", "--force"},
                 {"convert", "bad.imd", "out.dsk", "--to", "flat"}}) {
            SCOPED_TRACE(args.front());
            const QlrtResult result = run_qlrt(runner, args);
            EXPECT_EQ(result.status, 1);
            EXPECT_NE(result.err.find(says), std::string::npos) << result.err;
            EXPECT_EQ(file_bytes(runner.dir.path / "bad.imd"), c.bytes);
            // No command may leave a file behind; convert's out.dsk in particular must not exist.
            EXPECT_EQ(folder_names(runner.dir.path), (std::vector<std::string>{"bad.imd", "x.txt"}));
        }
    }
}

}  // namespace
