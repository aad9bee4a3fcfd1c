// The built qlrt keeping volumes: mv, protect and unprotect, check and
// check --fix, on volumes from the fixture builder, read back by the
// independent directory reader and compared byte for byte where only the
// directory may change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qlrt/tests/qlrt_runner.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"

namespace fs = std::filesystem;

namespace {

// The first data block: with one directory segment allotted the directory takes blocks 6 and 7, so
// the first file, A.TXT, starts here, as the listings' 1@8 show.
constexpr uint32_t kFirstData = 8;     // one segment allotted
// Byte offset in the image of the home block's checksum word: the home block is block 1 (bytes 512
// to 1023) and the checksum is its last word, read low byte first below.
constexpr std::size_t kHomeChecksum = 512 + 510;

// A.TXT 1@8, P.SAV 2@9 (protected), B.TXT 1@11, C.MAC 1@12, free 20@13.
TestVolume upkeep_volume()
{
    // Each file gets its own data pattern so a block that moved, or was overwritten by another
    // file's block, shows up in the byte comparisons; the 25 blocks from 8 to 32 are all taken.
    TestVolume volume;
    volume.total = 1;
    TestEntry a = file("A.TXT", 1);
    a.data = pattern_bytes(512, 1);
    TestEntry p = protected_file("P.SAV", 2);
    p.data = pattern_bytes(1024, 2);
    TestEntry b = file("B.TXT", 1);
    b.data = pattern_bytes(512, 3);
    TestEntry c = file("C.MAC", 1);
    c.data = pattern_bytes(512, 4);
    volume.segments = {segment({a, p, b, c, free_area(20)})};
    return volume;
}

// The listing of upkeep_volume as volume_listing writes it: name, length@start block, P when
// protected, and "-" for an empty area.
constexpr const char* kListing = "A.TXT 1@8\nP.SAV 2@9 P\nB.TXT 1@11\nC.MAC 1@12\n- 20@13\n";

// Every block but the directory's first segment (blocks 6 and 7).
std::vector<uint8_t> outside_directory(const std::vector<uint8_t>& image)
{
    // Keeps blocks 0 to 5, the home block among them, and everything from kFirstData on, dropping
    // bytes 3072 to 4095.
    std::vector<uint8_t> rest(image.begin(), image.begin() + 6 * 512);
    rest.insert(rest.end(), image.begin() + kFirstData * 512, image.end());
    return rest;
}

// One fresh image per test, written into the runner's directory; before keeps its bytes as written
// for later comparison.
struct Upkeep {
    QlrtRunner runner;
    // This initializer reads runner, so runner must stay declared above image.
    fs::path image = runner.dir.path / "u.dsk";
    std::vector<uint8_t> before;

    explicit Upkeep(const TestVolume& volume = upkeep_volume())
    {
        write_volume_file(volume, image);
        before = file_bytes(image);
    }
    std::vector<uint8_t> bytes() const { return file_bytes(image); }
    std::string listing() const
    {
        // Reads the current image with the independent directory reader, sized from the original
        // image's block count; a problem it finds fails the test but the listing is still
        // returned.
        const VolumeCheck check = check_volume(bytes(), static_cast<uint32_t>(before.size() / 512));
        EXPECT_EQ(check.problem, "");
        return volume_listing(check);
    }
};

TEST(QlrtRename, RenamesOneFileAndNothingElse)
{
    struct Case {
        std::vector<std::string> names;  // OLD NEW
        const char* listing;
    };
    const Case cases[] = {
        {{"a.txt", "new.txt"}, "NEW.TXT 1@8\nP.SAV 2@9 P\nB.TXT 1@11\nC.MAC 1@12\n- 20@13\n"},
        // A protected file may be renamed, and stays protected.
        {{"P.SAV", "Q"}, "A.TXT 1@8\nQ 2@9 P\nB.TXT 1@11\nC.MAC 1@12\n- 20@13\n"},
        // A pattern that picks one file names it.
        {{"*.MAC", "$X1.M"}, "A.TXT 1@8\nP.SAV 2@9 P\nB.TXT 1@11\n$X1.M 1@12\n- 20@13\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names[0]);
        // A new Upkeep in each case, so every rename starts from the same image.
        Upkeep upkeep;
        const QlrtResult result = run_qlrt(upkeep.runner, {"mv", "u.dsk", c.names[0], c.names[1]});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(upkeep.listing(), c.listing);
        // Only the directory segment may change: file data, the boot and home blocks all stay byte
        // for byte.
        EXPECT_EQ(outside_directory(upkeep.bytes()), outside_directory(upkeep.before));
    }
}

TEST(QlrtRename, RefusalsLeaveTheImageAsItWas)
{
    struct Case {
        std::vector<std::string> names;
        const char* says;
    };
    const Case cases[] = {
        {{"A.TXT", "B.TXT"}, "qlrt: u.dsk: A.TXT: cannot be renamed B.TXT: RT: A file of that name is already there"},
        {{"A.TXT", "p.sav"}, "qlrt: u.dsk: A.TXT: cannot be renamed p.sav: RT: A file of that name is already there"},
        {{"A.TXT", "A-B.TXT"}, "qlrt: u.dsk: A.TXT: cannot be renamed A-B.TXT: RT: Not a valid RT-11 file name"},
        {{"A.TXT", "SEVENCH.TXT"}, "RT: Not a valid RT-11 file name"},
        {{"A.TXT", "A.TEXT"}, "RT: Not a valid RT-11 file name"},
        {{"A.TXT", "A B.TXT"}, "RT: Not a valid RT-11 file name"},
        {{"X.TXT", "Y.TXT"}, "qlrt: u.dsk: X.TXT: no such file"},
        {{"*.TXT", "Y.TXT"}, "qlrt: u.dsk: *.TXT: matches 2 files; mv renames one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names[0] + " " + c.names[1]);
        Upkeep upkeep;
        const QlrtResult result = run_qlrt(upkeep.runner, {"mv", "u.dsk", c.names[0], c.names[1]});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // A refused rename must leave the whole image as it was, the directory included.
        EXPECT_EQ(upkeep.bytes(), upkeep.before);
    }
}

TEST(QlrtProtect, PatternsSetAndClearTheBit)
{
    Upkeep upkeep;
    const QlrtResult on = run_qlrt(upkeep.runner, {"protect", "u.dsk", "*.TXT"});
    EXPECT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(upkeep.listing(), "A.TXT 1@8 P\nP.SAV 2@9 P\nB.TXT 1@11 P\nC.MAC 1@12\n- 20@13\n");
    EXPECT_EQ(outside_directory(upkeep.bytes()), outside_directory(upkeep.before));
    // Protected now: rm refuses it.
    EXPECT_EQ(run_qlrt(upkeep.runner, {"rm", "u.dsk", "B.TXT"}).status, 1);

    // A pattern that matches nothing fails; the others are still done.
    const QlrtResult off = run_qlrt(upkeep.runner, {"unprotect", "u.dsk", "%.TXT", "P.SA?", "NONE.X"});
    EXPECT_EQ(off.status, 1);
    EXPECT_EQ(off.err, "qlrt: u.dsk: NONE.X: no such file\n");
    EXPECT_EQ(upkeep.listing(), "A.TXT 1@8\nP.SAV 2@9\nB.TXT 1@11\nC.MAC 1@12\n- 20@13\n");

    // Back to where it started: byte for byte the image it was.
    ASSERT_EQ(run_qlrt(upkeep.runner, {"protect", "u.dsk", "p.sav"}).status, 0);
    EXPECT_EQ(upkeep.bytes(), upkeep.before);
}

TEST(QlrtCheck, ASoundVolumeHasNoFindings)
{
    Upkeep upkeep;
    const QlrtResult text = run_qlrt(upkeep.runner, {"check", "u.dsk"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "0 errors, 0 warnings\n");
    // With no findings, --json prints nothing at all, not even the count line.
    const QlrtResult json = run_qlrt(upkeep.runner, {"check", "u.dsk", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "");
    // --fix is accepted before the image name here and after it in other tests; on a sound volume
    // it writes nothing.
    const QlrtResult fixed = run_qlrt(upkeep.runner, {"check", "--fix", "u.dsk"});
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(fixed.out, "0 errors, 0 warnings\n");
    EXPECT_EQ(upkeep.bytes(), upkeep.before);
}

// Warnings alone still pass.
TEST(QlrtCheck, WarningsAreNoErrors)
{
    TestVolume volume = upkeep_volume();
    // The tentative file goes in after C.MAC as entry 5, and the last free area shrinks from 20 to
    // 17 blocks so the segment still covers the same 25 blocks.
    volume.segments[0].entries.insert(volume.segments[0].entries.begin() + 4, tentative("T.TMP", 3));
    volume.segments[0].entries.back().length = 17;
    Upkeep upkeep(volume);
    const QlrtResult result = run_qlrt(upkeep.runner, {"check", "u.dsk"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("warning: segment 1 entry 5: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("0 errors, 1 warning\n"), std::string::npos) << result.out;
    EXPECT_EQ(upkeep.bytes(), upkeep.before);
}

// Segment 2 counts its blocks from inside segment 1's: two entries claim
// block 18.
TestVolume overlapping()
{
    TestVolume volume;
    // Segment 2 holds C.C, four blocks from 18, and its first_block is set inside T.T's blocks,
    // giving the overlap the check must report.
    volume.segments = {segment({file("A.A", 2), tentative("T.T", 3), free_area(1)}),
                       segment({file("C.C", 4), free_area(1), free_area(1)})};
    volume.segments[1].first_block = 18;
    return volume;
}

TEST(QlrtCheck, ADamagedVolumeFailsAndSaysWhere)
{
    Upkeep upkeep(overlapping());
    const QlrtResult text = run_qlrt(upkeep.runner, {"check", "u.dsk"});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("error: segment 2 entry 1: block 18 is also in segment 1 entry 2\n"), std::string::npos)
        << text.out;
    const QlrtResult json = run_qlrt(upkeep.runner, {"check", "u.dsk", "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("{\"level\":\"error\",\"segment\":2,\"entry\":1,\"text\":\"block 18 is also in segment 1 "
                            "entry 2\"}\n"),
              std::string::npos)
        << json.out;
    // --fix does not touch a directory with an error: still 1, nothing written.
    const QlrtResult fixed = run_qlrt(upkeep.runner, {"check", "u.dsk", "--fix"});
    EXPECT_EQ(fixed.status, 1);
    EXPECT_EQ(fixed.out.find("repaired:"), std::string::npos) << fixed.out;
    EXPECT_EQ(upkeep.bytes(), upkeep.before);
}

TEST(QlrtCheck, FixMendsTheChecksumAndATentativeEntryAndSaysSo)
{
    TestVolume volume = upkeep_volume();
    // T.TMP becomes entry 3, between P.SAV and B.TXT, at blocks 11 to 13; the free area shrinks to
    // 17 so B.TXT and C.MAC move up to 14 and 15 without changing the total.
    volume.segments[0].entries.insert(volume.segments[0].entries.begin() + 2, tentative("T.TMP", 3));
    volume.segments[0].entries.back().length = 17;
    Upkeep upkeep(volume);
    std::vector<uint8_t> spoiled = upkeep.before;
    // The good checksum is read before the low byte is spoiled, so the fix can be checked against
    // it.
    const uint16_t sum = static_cast<uint16_t>(spoiled[kHomeChecksum] | spoiled[kHomeChecksum + 1] << 8);
    spoiled[kHomeChecksum] ^= 0x11;
    write_bytes(upkeep.image, spoiled);

    // Both are warnings: the volume reads.
    const QlrtResult found = run_qlrt(upkeep.runner, {"check", "u.dsk"});
    EXPECT_EQ(found.status, 0);
    EXPECT_NE(found.out.find("warning: the home block's checksum is "), std::string::npos) << found.out;
    EXPECT_NE(found.out.find("warning: segment 1 entry 3: is a tentative file (T.TMP)"), std::string::npos)
        << found.out;
    EXPECT_NE(found.out.find("0 errors, 2 warnings\n"), std::string::npos) << found.out;

    const QlrtResult fixed = run_qlrt(upkeep.runner, {"check", "u.dsk", "--fix"});
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    char octal[16];
    // The repair message writes the checksum in octal with a leading 0; a sum of 8, for example,
    // would read 010.
    std::snprintf(octal, sizeof octal, "0%o", sum);
    EXPECT_NE(fixed.out.find(std::string("repaired: the home block's checksum set to ") + octal), std::string::npos)
        << fixed.out;
    EXPECT_NE(fixed.out.find("repaired: segment 1 entry 3: the tentative file T.TMP made an empty area of 3 blocks\n"),
              std::string::npos)
        << fixed.out;
    EXPECT_NE(fixed.out.find("0 errors, 0 warnings\n"), std::string::npos) << fixed.out;

    // The home block as it was before it was spoiled; the tentative entry
    // an empty area; every file's blocks untouched.
    const std::vector<uint8_t> after = upkeep.bytes();
    // --fix must restore the home block to its exact original bytes, not merely to a valid
    // checksum.
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 512, after.begin() + 1024),
              std::vector<uint8_t>(upkeep.before.begin() + 512, upkeep.before.begin() + 1024));
    EXPECT_EQ(upkeep.listing(), "A.TXT 1@8\nP.SAV 2@9 P\n- 3@11\nB.TXT 1@14\nC.MAC 1@15\n- 17@16\n");
    std::vector<uint8_t> rest = outside_directory(after);
    std::vector<uint8_t> rest_before = outside_directory(upkeep.before);
    // Offset 1024 in the rest skips blocks 0 and 1, since block 1 was compared above; from block 2
    // on, the data blocks too, the bytes are the ones written before.
    EXPECT_EQ(std::vector<uint8_t>(rest.begin() + 1024, rest.end()),
              std::vector<uint8_t>(rest_before.begin() + 1024, rest_before.end()));
    EXPECT_EQ(run_qlrt(upkeep.runner, {"check", "u.dsk"}).status, 0);
}

TEST(QlrtUpkeep, AReadOnlyImageIsCheckedButNotChanged)
{
    Upkeep upkeep;
    // Read permission only, for owner, group and others: every command that writes must fail with
    // RT's write-protect message.
    fs::permissions(upkeep.image, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"mv", "u.dsk", "A.TXT", "Z.TXT"},
             {"protect", "u.dsk", "*"},
             {"unprotect", "u.dsk", "*"},
             {"check", "u.dsk", "--fix"}}) {
        SCOPED_TRACE(args.front());
        const QlrtResult result = run_qlrt(upkeep.runner, args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("qlrt: u.dsk: RT: Disk writing: Write on protected diskette"), std::string::npos)
            << result.err;
    }
    // check without --fix only reads, so it still succeeds on the read-only image.
    EXPECT_EQ(run_qlrt(upkeep.runner, {"check", "u.dsk"}).status, 0);
    EXPECT_EQ(upkeep.bytes(), upkeep.before);
    EXPECT_EQ(upkeep.listing(), kListing);
}

// Inside a logical disk, the same commands work on the inner volume.
TEST(QlrtUpkeep, LogicalDisks)
{
    TestVolume inner = upkeep_volume();
    // The inner volume's whole image becomes the data of IN.DSK, the first file of the outer
    // volume, so it starts at outer block kFirstData.
    const std::vector<uint8_t> inner_bytes = build_volume_image(inner);
    TestVolume outer;
    outer.total = 1;
    TestEntry disk = file("IN.DSK", static_cast<uint16_t>(inner_bytes.size() / 512));
    disk.data = inner_bytes;
    outer.segments = {segment({disk, free_area(10)})};
    QlrtRunner runner;
    write_volume_file(outer, runner.dir.path / "o.dsk");
    // -L IN.DSK points the command at the volume inside IN.DSK instead of at the outer one.
    ASSERT_EQ(run_qlrt(runner, {"mv", "o.dsk", "-L", "IN.DSK", "C.MAC", "D.MAC"}).status, 0);
    ASSERT_EQ(run_qlrt(runner, {"protect", "o.dsk", "-L", "IN.DSK", "D.MAC"}).status, 0);
    const QlrtResult check = run_qlrt(runner, {"check", "o.dsk", "-L", "IN.DSK"});
    EXPECT_EQ(check.status, 0) << check.err;
    const std::vector<uint8_t> image = file_bytes(runner.dir.path / "o.dsk");
    // Cuts the inner image back out of the outer one, from block kFirstData for the inner volume's
    // block count, and reads its directory.
    const VolumeCheck checked =
        check_volume(image_blocks(image, kFirstData, static_cast<uint32_t>(inner_bytes.size() / 512)),
                     static_cast<uint32_t>(inner_bytes.size() / 512));
    EXPECT_EQ(volume_listing(checked), "A.TXT 1@8\nP.SAV 2@9 P\nB.TXT 1@11\nD.MAC 1@12 P\n- 20@13\n");
}


// A squeeze inside a logical disk packs the inner volume and leaves every
// byte of the outer image outside the DSK file as it was.
TEST(QlrtUpkeep, SqueezeInsideALogicalDiskStaysInsideIt)
{
    TestVolume inner;
    inner.total = 1;
    TestEntry a = file("A.TXT", 2);
    a.data = pattern_bytes(1024, 1);
    TestEntry b = file("B.TXT", 3);
    b.data = pattern_bytes(1536, 2);
    // The inner layout has empty areas before, between and after the two files, 17 blocks in all;
    // squeezing moves both files down and merges 4, 3 and 5 into one area of 12.
    inner.segments = {segment({free_area(4), a, free_area(3), b, free_area(5)})};
    const std::vector<uint8_t> inner_bytes = build_volume_image(inner);
    const uint32_t inner_blocks = static_cast<uint32_t>(inner_bytes.size() / 512);
    TestVolume outer;
    outer.total = 1;
    TestEntry x = file("X.TXT", 2);
    x.data = pattern_bytes(1024, 5);
    TestEntry disk = file("IN.DSK", static_cast<uint16_t>(inner_blocks));
    disk.data = inner_bytes;
    outer.segments = {segment({x, disk, free_area(10)})};
    QlrtRunner runner;
    write_volume_file(outer, runner.dir.path / "o.dsk");
    const std::vector<uint8_t> before = file_bytes(runner.dir.path / "o.dsk");
    const QlrtResult result = run_qlrt(runner, {"squeeze", "o.dsk", "-L", "IN.DSK"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("2 files moved"), std::string::npos) << result.out;
    const std::vector<uint8_t> image = file_bytes(runner.dir.path / "o.dsk");
    // IN.DSK follows X.TXT's two blocks, so its data starts at outer block 10; everything before
    // that offset and after the inner image must be unchanged.
    const std::size_t first = 10 * 512;
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + first),
              std::vector<uint8_t>(before.begin(), before.begin() + first));
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + first + inner_bytes.size(), image.end()),
              std::vector<uint8_t>(before.begin() + first + inner_bytes.size(), before.end()));
    const VolumeCheck checked = check_volume(image_blocks(image, 10, inner_blocks), inner_blocks);
    EXPECT_EQ(checked.problem, "");
    EXPECT_EQ(volume_listing(checked), "A.TXT 2@8\nB.TXT 3@10\n- 12@13\n");
    EXPECT_EQ(run_qlrt(runner, {"check", "o.dsk", "-L", "IN.DSK"}).status, 0);
}

}  // namespace
