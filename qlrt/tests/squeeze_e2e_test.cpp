// The built qlrt squeezing volumes: fragmented by its own put and rm or
// laid out by the fixture builder, read back by the independent directory
// reader and by qlrt itself (check, get, ls): every file keeps its bytes
// and the free space ends as one area at the end, but in front of a file
// of type BAD; what it cannot write it leaves as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "qlrt/tests/qlrt_runner.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"

namespace fs = std::filesystem;

namespace {

// The files of a volume as the independent reader finds them: name and
// bytes.
std::map<std::string, std::vector<uint8_t>> files_of(const std::vector<uint8_t>& image, uint32_t blocks)
{
    const VolumeCheck check = check_volume(image, blocks);
    EXPECT_EQ(check.problem, "");
    std::map<std::string, std::vector<uint8_t>> files;
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            files[entry.name] = image_blocks(image, entry.start, entry.length);
    return files;
}

// Free blocks the independent reader counts, and in how many areas.
struct Free {
    uint32_t blocks = 0;
    uint32_t areas = 0;
};

Free free_of(const VolumeCheck& check)
{
    Free free;
    for (const CheckedEntry& entry : check.entries)
        if (!entry.file && entry.length > 0) {
            free.blocks += entry.length;
            ++free.areas;
        }
    return free;
}

// Files packed from the first data block, then one free area to the end.
void expect_packed(const VolumeCheck& check, uint32_t volume_blocks)
{
    ASSERT_EQ(check.problem, "");
    uint32_t next = check.first_data_block;
    for (std::size_t i = 0; i < check.entries.size(); ++i) {
        const CheckedEntry& entry = check.entries[i];
        EXPECT_EQ(entry.start, next) << i;
        next += entry.length;
        if (!entry.file) {
            EXPECT_EQ(i + 1, check.entries.size()) << "a free area before a file: " << volume_listing(check);
            EXPECT_EQ(next, volume_blocks);
        }
    }
}

// A volume of qlrt's own init, filled by put and holed by rm.
struct Fragmented {
    static constexpr uint32_t kBlocks = 600;
    QlrtRunner runner;
    fs::path image = runner.dir.path / "f.dsk";
    std::map<std::string, std::vector<uint8_t>> sources;  // RT-11 name: bytes put

    Fragmented()
    {
        EXPECT_EQ(run_qlrt(runner, {"init", "f.dsk", "--blocks", std::to_string(kBlocks)}).status, 0);
        std::vector<std::string> put = {"put", "f.dsk"};
        const std::size_t sizes[] = {700, 9000, 30000, 512, 20000, 44000, 1300, 5000};
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            const std::string name = "F" + std::to_string(i) + ".DAT";
            sources[name] = pattern_bytes(sizes[i], static_cast<uint8_t>(40 + i));
            write_bytes(runner.dir.path / name, sources[name]);
            put.push_back(name);
        }
        const QlrtResult filled = run_qlrt(runner, put);
        EXPECT_EQ(filled.status, 0) << filled.err;
        const QlrtResult holed = run_qlrt(runner, {"rm", "f.dsk", "F1.DAT", "F3.DAT", "F6.DAT"});
        EXPECT_EQ(holed.status, 0) << holed.err;
        for (const char* gone : {"F1.DAT", "F3.DAT", "F6.DAT"})
            sources.erase(gone);
    }
    VolumeCheck check() const { return check_volume_file(image, kBlocks); }
};

TEST(QlrtSqueeze, AFragmentedVolumeEndsWithOneFreeArea)
{
    Fragmented volume;
    const Free before = free_of(volume.check());
    ASSERT_EQ(before.areas, 4u);  // three holes and the end

    const QlrtResult result = run_qlrt(volume.runner, {"squeeze", "f.dsk"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // F0 was in front of the first hole; the four behind it moved.
    EXPECT_EQ(result.out, "4 files moved, 1 in place, 0 stayed; " + std::to_string(before.blocks) +
                              " free blocks in 1 area\n");
    expect_packed(volume.check(), Fragmented::kBlocks);

    const QlrtResult check = run_qlrt(volume.runner, {"check", "f.dsk"});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "0 errors, 0 warnings\n");
    fs::create_directory(volume.runner.dir.path / "out");
    const QlrtResult got = run_qlrt(volume.runner, {"get", "f.dsk", "*", "-C", "out"});
    ASSERT_EQ(got.status, 0) << got.err;
    std::size_t files = 0;
    for (const auto& item : fs::directory_iterator(volume.runner.dir.path / "out")) {
        const std::string name = item.path().filename().string();
        ASSERT_EQ(volume.sources.count(name), 1u) << name;
        EXPECT_EQ(file_bytes(item.path()), padded(volume.sources[name])) << name;
        ++files;
    }
    EXPECT_EQ(files, volume.sources.size());
    // ls -a shows the one free area, last.
    const QlrtResult listed = run_qlrt(volume.runner, {"ls", "f.dsk", "-a", "--json"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::size_t empty = listed.out.find("{\"kind\":\"empty\"");
    ASSERT_NE(empty, std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find('\n', empty) + 1, listed.out.size()) << listed.out;
    EXPECT_NE(listed.out.find("\"blocks\":" + std::to_string(before.blocks) + ","), std::string::npos);

    // A squeezed volume squeezes to itself: nothing moves, nothing is written.
    const std::vector<uint8_t> squeezed = file_bytes(volume.image);
    const QlrtResult again = run_qlrt(volume.runner, {"squeeze", "f.dsk"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "0 files moved, 5 in place, 0 stayed; " + std::to_string(before.blocks) +
                             " free blocks in 1 area\n");
    EXPECT_EQ(file_bytes(volume.image), squeezed);
}

// B.TXT 1@14, - 2@15, C.TXT 1@17, - 1@18, D.MAC 2@19, - 10@21 (four
// segments allotted: a second copy of the directory has room).
TestVolume small_fragmented()
{
    TestVolume volume;
    volume.total = 4;
    TestEntry b = file("B.TXT", 1);
    b.data = pattern_bytes(512, 1);
    TestEntry c = file("C.TXT", 1);
    c.data = pattern_bytes(512, 2);
    TestEntry d = file("D.MAC", 2);
    d.data = pattern_bytes(1024, 3);
    volume.segments = {segment({b, free_area(2), c, free_area(1), d, free_area(10)})};
    return volume;
}

TEST(QlrtSqueeze, JsonGivesTheReport)
{
    QlrtRunner runner;
    write_volume_file(small_fragmented(), runner.dir.path / "s.dsk");
    const QlrtResult result = run_qlrt(runner, {"squeeze", "s.dsk", "--json"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("{\"moved\":[{\"name\":\"C.TXT\",\"from\":17,\"to\":15,\"length\":1,\"why\":null},"
                               "{\"name\":\"D.MAC\",\"from\":19,\"to\":16,\"length\":2,\"why\":null}],"
                               "\"stayed\":[{\"name\":\"B.TXT\",\"from\":14,\"to\":14,\"length\":1,"
                               "\"why\":\"already in place\"}],\"free_blocks\":13,\"free_areas\":1,\"rounds\":",
                               0),
              0u)
        << result.out;
    EXPECT_NE(result.out.find(",\"partial\":null,\"stopped\":false}\n"), std::string::npos) << result.out;
    // One object, on one line.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1);
    const VolumeCheck check = check_volume_file(runner.dir.path / "s.dsk", 31);
    EXPECT_EQ(volume_listing(check), "B.TXT 1@14\nC.TXT 1@15\nD.MAC 2@16\n- 13@18\n");
}

// A file of type BAD keeps its place and the free space in front of it;
// the others pack around it.
TEST(QlrtSqueeze, ABadFileStaysAndIsNamed)
{
    TestVolume volume;
    volume.total = 4;
    TestEntry a = file("A.TXT", 1);
    a.data = pattern_bytes(512, 5);
    TestEntry bad = file("DISK.BAD", 2);
    bad.data = pattern_bytes(1024, 6);
    TestEntry b = file("B.TXT", 3);
    b.data = pattern_bytes(3 * 512, 7);
    volume.segments = {segment({a, free_area(3), bad, free_area(2), b, free_area(10)})};
    QlrtRunner runner;
    const fs::path image = runner.dir.path / "b.dsk";
    write_volume_file(volume, image);
    const std::vector<uint8_t> before = file_bytes(image);
    const uint32_t blocks = static_cast<uint32_t>(before.size() / 512);

    const QlrtResult result = run_qlrt(runner, {"squeeze", "b.dsk"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1 file moved, 1 in place, 1 stayed; 15 free blocks in 2 areas\n"
                          "DISK.BAD stays at block 18: type BAD: it marks bad blocks\n");
    const VolumeCheck check = check_volume_file(image, blocks);
    EXPECT_EQ(volume_listing(check), "A.TXT 1@14\n- 3@15\nDISK.BAD 2@18\nB.TXT 3@20\n- 12@23\n");
    EXPECT_EQ(files_of(file_bytes(image), blocks), files_of(before, blocks));
    EXPECT_EQ(run_qlrt(runner, {"check", "b.dsk"}).out, "0 errors, 0 warnings\n");
}

// One segment allotted, and more entries than its first block holds: no
// room for a second copy of the directory, so files move only into the
// free space right in front of them, and the report says why the rest is
// left.
TEST(QlrtSqueeze, ADirectoryWithoutRoomIsSqueezedInPlaceAndSaysSo)
{
    TestVolume volume;
    volume.total = 1;
    std::vector<TestEntry> entries;
    for (int i = 0; i < 36; ++i) {
        entries.push_back(free_area(2));
        entries.push_back(file("F" + std::to_string(i) + ".X", 1));
        entries.back().data = pattern_bytes(512, static_cast<uint8_t>(i));
    }
    volume.segments = {segment(entries)};
    QlrtRunner runner;
    const fs::path image = runner.dir.path / "p.dsk";
    write_volume_file(volume, image);
    const std::vector<uint8_t> before = file_bytes(image);
    const uint32_t blocks = static_cast<uint32_t>(before.size() / 512);
    const QlrtResult result = run_qlrt(runner, {"squeeze", "p.dsk"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\npartly squeezed: the directory has 0 free segments of 1, too few for the copies of "
                              "it that moving files needs: files moved only into free space right in front of them\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find(" 0 files moved"), std::string::npos) << result.out;
    EXPECT_EQ(files_of(file_bytes(image), blocks), files_of(before, blocks));
    EXPECT_EQ(run_qlrt(runner, {"check", "p.dsk"}).out, "0 errors, 0 warnings\n");
}

TEST(QlrtSqueeze, AReadOnlyImageIsRefusedAndNotWritten)
{
    QlrtRunner runner;
    const fs::path image = runner.dir.path / "r.dsk";
    write_volume_file(small_fragmented(), image);
    const std::vector<uint8_t> before = file_bytes(image);
    fs::permissions(image, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const QlrtResult result = run_qlrt(runner, {"squeeze", "r.dsk"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("qlrt: r.dsk: RT: Disk writing: Write on protected diskette"), std::string::npos)
        << result.err;
    EXPECT_EQ(file_bytes(image), before);
}

// The blocks of a file from `first` on.
std::vector<uint8_t> file_blocks(const fs::path& path, uint64_t first, uint64_t count)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(first * 512));
    std::vector<uint8_t> bytes(count * 512);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(static_cast<uint64_t>(in.gcount()), bytes.size());
    return bytes;
}

// A disk of three partitions, each fragmented by qlrt put and rm: -p 2
// squeezes that one and leaves the others byte for byte.
TEST(QlrtSqueeze, OnePartitionOfAPartitionedDisk)
{
    constexpr uint64_t kPartition = 65536;
    constexpr uint32_t kLastBlocks = 3000;
    QlrtRunner runner;
    const fs::path image = runner.dir.path / "disk.img";
    { std::ofstream(image, std::ios::binary); }
    fs::resize_file(image, (2 * kPartition + kLastBlocks) * 512);
    write_bytes(runner.dir.path / "a.dat", pattern_bytes(5000, 9));
    write_bytes(runner.dir.path / "b.dat", pattern_bytes(7000, 10));
    write_bytes(runner.dir.path / "c.dat", pattern_bytes(3000, 11));
    for (int n = 0; n < 3; ++n) {
        const std::string p = std::to_string(n);
        ASSERT_EQ(run_qlrt(runner, {"init", "disk.img", "-p", p}).status, 0);
        ASSERT_EQ(run_qlrt(runner, {"put", "disk.img", "-p", p, "a.dat", "b.dat", "c.dat"}).status, 0);
        ASSERT_EQ(run_qlrt(runner, {"rm", "disk.img", "-p", p, "A.DAT"}).status, 0);
    }
    const std::vector<uint8_t> others = file_blocks(image, 0, 2 * kPartition);
    const QlrtResult result = run_qlrt(runner, {"squeeze", "disk.img", "-p", "2"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("2 files moved, 0 in place, 0 stayed; ", 0), 0u) << result.out;
    EXPECT_EQ(file_blocks(image, 0, 2 * kPartition), others);
    const VolumeCheck squeezed = check_volume(file_blocks(image, 2 * kPartition, kLastBlocks), kLastBlocks);
    expect_packed(squeezed, kLastBlocks);
    fs::create_directory(runner.dir.path / "out");
    ASSERT_EQ(run_qlrt(runner, {"get", "disk.img", "-p", "2", "*", "-C", "out"}).status, 0);
    EXPECT_EQ(file_bytes(runner.dir.path / "out" / "B.DAT"), padded(pattern_bytes(7000, 10)));
    EXPECT_EQ(file_bytes(runner.dir.path / "out" / "C.DAT"), padded(pattern_bytes(3000, 11)));
    // The partition squeezed is still one a partition's volume: check -p 2.
    EXPECT_EQ(run_qlrt(runner, {"check", "disk.img", "-p", "2"}).status, 0);
}

}  // namespace
