// The built qlrt where writing would do harm: damaged directories,
// read-only and locked images, initializing over what is there, short
// images, footers and floppies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qlrt/tests/qlrt_runner.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"
#include "rt11/image_device.h"

namespace fs = std::filesystem;

namespace {

TestVolume two_files()
{
    TestVolume volume;
    volume.total = 2;
    TestEntry a = file("A.TXT", 1);
    a.data = pattern_bytes(512, 1);
    volume.segments = {segment({a, file("B.SAV", 2), free_area(30)})};
    return volume;
}

// Commands that would write, each refused with the same words and the
// image left byte for byte as it was; and listing and copying out, which
// read only, as the case says.
struct Attempt {
    std::vector<std::string> args;
    int status;
};

void expect_unchanged(QlrtRunner& runner, const fs::path& image, const std::vector<Attempt>& attempts,
                      const std::string& words)
{
    const std::vector<uint8_t> before = file_bytes(image);
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.args.front());
        const QlrtResult result = run_qlrt(runner, attempt.args);
        EXPECT_EQ(result.status, attempt.status) << result.err;
        if (attempt.status != 0) {
            EXPECT_NE(result.err.find(words), std::string::npos) << result.err;
        }
        EXPECT_EQ(file_bytes(image), before);
    }
}

TEST(QlrtSafety, ADamagedDirectoryIsNeverWritten)
{
    struct Damage {
        const char* what;
        TestVolume volume;
    };
    TestVolume too_many = two_files();
    too_many.segments[0].total = 40;  // more segments than a directory can have
    TestVolume loop = two_files();
    loop.segments[0].next = 1;  // segment 1 links to itself
    TestVolume past_end = two_files();
    past_end.segments[0].entries[2].length = 65530;  // from block 13: past block 65535
    past_end.image_blocks = 20;
    const Damage damages[] = {{"40 segments", too_many}, {"a loop", loop}, {"past the end", past_end}};
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        QlrtRunner runner;
        write_volume_file(damage.volume, runner.dir.path / "bad.dsk");
        write_text(runner.dir.path / "new.txt", "new");
        expect_unchanged(runner, runner.dir.path / "bad.dsk",
                         {{{"ls", "bad.dsk"}, 1},
                          {{"get", "bad.dsk", "*"}, 1},
                          {{"put", "bad.dsk", "new.txt"}, 1},
                          {{"rm", "bad.dsk", "A.TXT"}, 1},
                          {{"info", "bad.dsk"}, 1}},
                         "qlrt: bad.dsk: RT: Error reading directory");
        // Not even init, which reads what the blocks hold first.
        expect_unchanged(runner, runner.dir.path / "bad.dsk", {{{"init", "bad.dsk"}, 1}},
                         "qlrt: bad.dsk: holds something that is no RT-11 volume; --force initializes it");
    }
}

TEST(QlrtSafety, AReadOnlyImageListsAndCopiesOutOnly)
{
    QlrtRunner runner;
    const fs::path image = runner.dir.path / "ro.dsk";
    write_volume_file(two_files(), image);
    write_text(runner.dir.path / "new.txt", "new");
    fs::permissions(image, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    expect_unchanged(runner, image,
                     {{{"ls", "ro.dsk"}, 0},
                      {{"get", "ro.dsk", "A.TXT"}, 0},
                      {{"put", "ro.dsk", "new.txt"}, 1},
                      {{"rm", "ro.dsk", "A.TXT"}, 1},
                      {{"init", "ro.dsk", "--force"}, 1}},
                     "qlrt: ro.dsk: RT: Disk writing: Write on protected diskette");
    EXPECT_EQ(file_bytes(runner.dir.path / "A.TXT"), pattern_bytes(512, 1));
    const QlrtResult info = run_qlrt(runner, {"info", "ro.dsk"});
    EXPECT_NE(info.out.find("device blocks     43, read-only\n"), std::string::npos) << info.out;
}

// Another program of this system holds the image's lock: nothing is
// written until it lets go.
TEST(QlrtSafety, ALockedImageWaitsForNobody)
{
    QlrtRunner runner;
    const fs::path image = runner.dir.path / "work.dsk";
    write_volume_file(two_files(), image);
    write_text(runner.dir.path / "new.txt", "new");
    RtBlockDevice holder;
    RtError error;
    ASSERT_EQ(rt_open_image_device(image.string(), holder, error), 0);
    ASSERT_EQ(holder.lock(), 0);
    expect_unchanged(runner, image,
                     {{{"ls", "work.dsk"}, 0}, {{"put", "work.dsk", "new.txt"}, 1}, {{"rm", "work.dsk", "*"}, 1}},
                     "qlrt: work.dsk: The RT-11 disk-image file is in use by another program");
    holder.unlock();
    EXPECT_EQ(run_qlrt(runner, {"put", "work.dsk", "new.txt"}).status, 0);
}

TEST(QlrtSafety, InitMakesNewImages)
{
    struct Case {
        std::vector<std::string> args;
        uintmax_t file_bytes;
        std::vector<std::string> info;  // lines info shows
    };
    const Case cases[] = {
        {{"--device", "rl02"}, 20480 * 512,
         {"device blocks     20480 (RL02 size)\n", "volume blocks     20450\n", "segments          31 allotted, 1 in use\n",
          "free blocks       20382\n"}},
        {{"--device", "rk05"}, 4872 * 512, {"volume blocks     4800\n", "segments          10 allotted, 1 in use\n"}},
        // A floppy of its own container: the medium in physical order.
        {{"--device", "rx01"}, 256256,
         {"container         RX01 (physical order)\n", "device blocks     494 (RX01 size)\n", "free blocks       486\n"}},
        {{"--device", "rx01", "--format", "flat"}, 494 * 512,
         {"container         flat\n", "device blocks     494 (RX01 size)\n", "free blocks       486\n"}},
        {{"--blocks", "800", "--segments", "5", "--volume-id", "BUILD 7", "--owner", "Ann"}, 800 * 512,
         {"volume id         BUILD 7\n", "owner             Ann\n", "segments          5 allotted, 1 in use\n",
          "free blocks       784\n"}},
        {{"--blocks", "8"}, 8 * 512, {"volume blocks     8\n", "free blocks       0\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        QlrtRunner runner;
        std::vector<std::string> args = {"init", "new.dsk"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const QlrtResult result = run_qlrt(runner, args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(fs::file_size(runner.dir.path / "new.dsk"), c.file_bytes);
        const QlrtResult info = run_qlrt(runner, {"info", "new.dsk"});
        EXPECT_EQ(info.status, 0) << info.err;
        for (const std::string& line : c.info)
            EXPECT_NE(info.out.find(line), std::string::npos) << line << " in\n" << info.out;
    }
}

TEST(QlrtSafety, InitLooksBeforeItWrites)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    // A volume with files: refused, then done with --force.
    write_volume_file(two_files(), dir / "full.dsk");
    expect_unchanged(runner, dir / "full.dsk", {{{"init", "full.dsk"}, 1}},
                     "qlrt: full.dsk: holds 2 files; --force initializes it all the same");
    EXPECT_EQ(run_qlrt(runner, {"init", "full.dsk", "--force"}).status, 0);
    EXPECT_NE(run_qlrt(runner, {"ls", "full.dsk"}).out.find(" 0 Files, 0 Blocks\n"), std::string::npos);

    // An empty volume, and a file of zeros, need no --force.
    EXPECT_EQ(run_qlrt(runner, {"init", "full.dsk", "--segments", "3"}).status, 0);
    write_bytes(dir / "zeros.dsk", std::vector<uint8_t>(4872 * 512, 0));
    EXPECT_EQ(run_qlrt(runner, {"init", "zeros.dsk"}).status, 0);
    // An RK05's size: the system's volume of 4800 blocks.
    EXPECT_NE(run_qlrt(runner, {"info", "zeros.dsk"}).out.find("volume blocks     4800\n"), std::string::npos);

    // Something else: refused.
    std::vector<uint8_t> other(100 * 512, 0);
    other[512 * 7 + 3] = 1;
    write_bytes(dir / "other.bin", other);
    expect_unchanged(runner, dir / "other.bin", {{{"init", "other.bin"}, 1}},
                     "holds something that is no RT-11 volume");

    // A new image needs a size; nothing is made without one, nor when the
    // size cannot take the directory asked for.
    QlrtResult result = run_qlrt(runner, {"init", "new.dsk"});
    EXPECT_EQ(result.status, 2);
    EXPECT_FALSE(fs::exists(dir / "new.dsk"));
    result = run_qlrt(runner, {"init", "new.dsk", "--blocks", "20", "--segments", "31"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: new.dsk: --segments 31 does not fit a volume of 20 blocks (at most 7)\n");
    EXPECT_FALSE(fs::exists(dir / "new.dsk"));
    // An image too small for any directory.
    write_bytes(dir / "tiny.dsk", std::vector<uint8_t>(7 * 512, 0));
    result = run_qlrt(runner, {"init", "tiny.dsk"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: tiny.dsk: The volume is too small for a directory\n");
}

// Simulators write only the blocks a volume has used: a short image holds
// the whole volume its directory describes, and grows as it is written.
TEST(QlrtSafety, AShortImageHoldsItsWholeVolume)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestVolume volume = two_files();
    volume.image_blocks = 12;  // the directory reaches block 43
    write_volume_file(volume, dir / "short.dsk");
    QlrtResult result = run_qlrt(runner, {"ls", "short.dsk"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(" 2 Files, 3 Blocks\n 30 Free blocks\n"), std::string::npos) << result.out;

    write_bytes(dir / "late.dat", pattern_bytes(3 * 512, 4));
    result = run_qlrt(runner, {"put", "short.dsk", "late.dat"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(check_volume_file(dir / "short.dsk", 43).problem, "");
    EXPECT_EQ(fs::file_size(dir / "short.dsk"), (13u + 3u) * 512u);
    ASSERT_EQ(run_qlrt(runner, {"get", "short.dsk", "LATE.DAT"}).status, 0);
    EXPECT_EQ(file_bytes(dir / "LATE.DAT"), pattern_bytes(3 * 512, 4));
}

// A simulator's footer ends the disk: the volume stops in front of it and
// it is never written.
TEST(QlrtSafety, AFooterStaysWhole)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestVolume volume = two_files();
    volume.footer = true;
    write_volume_file(volume, dir / "sim.dsk");
    const std::vector<uint8_t> before = file_bytes(dir / "sim.dsk");
    write_bytes(dir / "x.dat", pattern_bytes(2 * 512, 5));
    QlrtResult result = run_qlrt(runner, {"put", "sim.dsk", "x.dat"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<uint8_t> after = file_bytes(dir / "sim.dsk");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(after.end() - 512, after.end(), before.end() - 512));
    // A file larger than what is left in front of the footer does not fit.
    write_bytes(dir / "big.dat", pattern_bytes(40 * 512, 6));
    result = run_qlrt(runner, {"put", "sim.dsk", "big.dat"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(file_bytes(dir / "sim.dsk"), after);
}

// A: is whatever QUILLON_FDA maps: here an 800K floppy image in physical
// order, in either sector layout.
TEST(QlrtSafety, Floppies)
{
    for (const char* layout : {"my", "dy"}) {
        SCOPED_TRACE(layout);
        QlrtRunner runner;
        const fs::path& dir = runner.dir.path;
        write_bytes(dir / "floppy.img", std::vector<uint8_t>(1600 * 512, 0));
        runner.environment = {"QUILLON_FDA=" + (dir / "floppy.img").string()};
        write_bytes(dir / "prog.sav", pattern_bytes(9 * 512, 7));

        QlrtResult result = run_qlrt(runner, {"init", "A:", "--layout", layout});
        ASSERT_EQ(result.status, 0) << result.err;
        result = run_qlrt(runner, {"put", "a:", "prog.sav", "--layout", layout});
        ASSERT_EQ(result.status, 0) << result.err;
        result = run_qlrt(runner, {"info", "A:", "--layout", layout});
        EXPECT_NE(result.out.find("volume            A:\ncontainer         floppy\ndevice blocks     1600\n"),
                  std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("files             1\n"), std::string::npos) << result.out;
        fs::create_directory(dir / "out");
        result = run_qlrt(runner, {"get", "A:", "PROG.SAV", "-C", "out", "--layout", layout});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(file_bytes(dir / "out" / "PROG.SAV"), pattern_bytes(9 * 512, 7));
    }

    // No medium in B:; a write-protected one in A:.
    QlrtRunner runner;
    write_bytes(runner.dir.path / "floppy.img", std::vector<uint8_t>(1600 * 512, 0));
    runner.environment = {"QUILLON_FDA=" + (runner.dir.path / "floppy.img").string(),
                          "QUILLON_FDB=" + (runner.dir.path / "none.img").string()};
    QlrtResult result = run_qlrt(runner, {"ls", "B:"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: B:: no diskette in B: (QUILLON_FDB maps the drive to an image or a device)\n");
    ASSERT_EQ(run_qlrt(runner, {"init", "A:"}).status, 0);
    fs::permissions(runner.dir.path / "floppy.img", fs::perms::owner_read);
    write_text(runner.dir.path / "x.txt", "x");
    result = run_qlrt(runner, {"put", "A:", "x.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: A:: RT: Disk writing: Write on protected diskette\n");
}

}  // namespace
