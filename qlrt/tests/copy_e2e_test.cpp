// The built qlrt copying files both ways: get, put and cat, names and
// dates, replacing, text mode, a directory that splits, and a file that
// does not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "qlrt/tests/qlrt_runner.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"
#include "rt11/rt_date.h"

namespace fs = std::filesystem;

namespace {

// The local calendar date of a file's last change, "1990-03-03".
std::string file_date(const fs::path& path)
{
    // The handle is closed before the status is checked, so a failed read still releases it. Any
    // nonzero status yields "?", which no expected date string equals.
    const platform::FileHandle file = platform::file_open(path.string(), platform::OpenMode::read);
    platform::DateTime when{};
    const int got = platform::file_get_date_time(file, when);
    platform::file_close(file);
    if (got != 0)
        return "?";
    char text[32];
    // Each part is zero-padded to four, two and two digits, so year 1990, month 3, day 3 becomes
    // "1990-03-03", the form the tests compare against.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year, when.month, when.day);
    return text;
}

// Opens the file for read and write and sets its change time to noon of the given day through the
// platform layer. This gives a put a known date to copy into the volume's entry.
void set_file_date(const fs::path& path, int year, int month, int day)
{
    const platform::FileHandle file = platform::file_open(path.string(), platform::OpenMode::read_write);
    platform::file_set_date_time(file, platform::DateTime{year, month, day, 12, 0, 0});
    platform::file_close(file);
}

// The block count is the data size rounded up to 512-byte blocks: 700 bytes gives (700 + 511) /
// 512 = 2 blocks, 512 gives 1, and 0 gives 0. The data itself is stored unpadded.
TestEntry file_with(const std::string& name, const std::vector<uint8_t>& data, uint16_t date)
{
    TestEntry entry = file(name, static_cast<uint16_t>((data.size() + 511) / 512), date);
    entry.data = data;
    return entry;
}

// The checked files of a volume: "NAME.EXT length@start" lines.
std::vector<CheckedEntry> checked_files(const fs::path& image, uint32_t blocks)
{
    // Checks the volume's structure, failing the current test if any problem is reported. It
    // returns only the file entries, so free areas drop out of the names and indexes the tests
    // compare.
    const VolumeCheck check = check_volume_file(image, blocks);
    EXPECT_EQ(check.problem, "");
    std::vector<CheckedEntry> files;
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            files.push_back(entry);
    return files;
}

std::vector<std::string> names_of(const std::vector<CheckedEntry>& files)
{
    std::vector<std::string> names;
    for (const CheckedEntry& entry : files)
        names.push_back(entry.name);
    return names;
}

// Files of the folder whose names start with a dot: a temporary file left
// behind would be one.
std::vector<std::string> hidden_files(const fs::path& folder)
{
    std::vector<std::string> names;
    // Only the folder's direct entries are read, and each name whose first character is a dot is
    // collected.
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().filename().string().front() == '.')
            names.push_back(item.path().filename().string());
    return names;
}

TEST(QlrtCopy, GetWritesEveryBlockWithItsDate)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestVolume volume;
    volume.segments = {segment({
        file_with("HELLO.MAC", pattern_bytes(700, 1), rt_date_pack(1990, 3, 3)),
        file_with("OLD.SAV", pattern_bytes(11 * 512, 2), rt_date_pack(1975, 6, 1)),
        file_with("NOTYPE", pattern_bytes(512, 3), 0),
        free_area(10),
    })};
    write_volume_file(volume, dir / "work.dsk");
    fs::create_directory(dir / "out");

    // "*" matches all three files, and -C puts them in the out folder rather than the runner's own
    // folder.
    const QlrtResult result = run_qlrt(runner, {"get", "work.dsk", "*", "-C", "out"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // HELLO.MAC held 700 bytes in 2 blocks, so it comes back as the full 1024 bytes, with the tail
    // filled as padded fills it. OLD.SAV and NOTYPE fill their blocks exactly and come back
    // unchanged.
    EXPECT_EQ(file_bytes(dir / "out" / "HELLO.MAC"), padded(pattern_bytes(700, 1)));
    EXPECT_EQ(file_bytes(dir / "out" / "OLD.SAV"), pattern_bytes(11 * 512, 2));
    EXPECT_EQ(file_bytes(dir / "out" / "NOTYPE"), pattern_bytes(512, 3));
    EXPECT_EQ(file_date(dir / "out" / "HELLO.MAC"), "1990-03-03");
    EXPECT_EQ(file_date(dir / "out" / "OLD.SAV"), "1975-06-01");
    // An empty list shows that no dot-named temporary file was left in the output folder after the
    // copies.
    EXPECT_TRUE(hidden_files(dir / "out").empty());

    // Into the current folder, replacing the file there.
    write_text(dir / "HELLO.MAC", "old contents");
    // A lower-case name still matches the volume's HELLO.MAC. With no -C, the file lands in the
    // runner's folder, over the text written just before.
    const QlrtResult again = run_qlrt(runner, {"get", "work.dsk", "hello.mac"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(file_bytes(dir / "HELLO.MAC"), padded(pattern_bytes(700, 1)));
    EXPECT_TRUE(hidden_files(dir).empty());
}

TEST(QlrtCopy, GetFailuresLeaveTheOtherFilesDone)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestVolume volume;
    volume.segments = {segment({
        file_with("A.TXT", pattern_bytes(100, 1), 0),
        file_with("B.TXT", pattern_bytes(100, 2), 0),
    })};
    write_volume_file(volume, dir / "work.dsk");

    // A pattern that matches nothing fails; the others are still copied.
    QlrtResult result = run_qlrt(runner, {"get", "work.dsk", "Z*", "A.TXT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: work.dsk: Z*: no such file\n");
    EXPECT_EQ(file_bytes(dir / "A.TXT"), padded(pattern_bytes(100, 1)));

    // A folder that is not there.
    result = run_qlrt(runner, {"get", "work.dsk", "B.TXT", "-C", "missing"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("qlrt: work.dsk: B.TXT: Can't create output DOS file missing/B.TXT"),
              std::string::npos)
        << result.err;
}

// Two RT-11 names that give one Linux name: the later file takes a
// variant instead of replacing the one just written.
TEST(QlrtCopy, GetNeverOverwritesItsOwnFiles)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestEntry blank = file_with("AB.X", pattern_bytes(512, 2), 0);
    // The name words are set by hand, so this entry's RT-11 name differs from the first AB.X entry
    // while both give the Linux name AB.X.
    blank.raw_name = std::array<uint16_t, 3>{1 * 1600 + 0 * 40 + 2, 0, 24 * 1600};  // "A B", "X"
    TestVolume volume;
    volume.segments = {segment({file_with("AB.X", pattern_bytes(512, 1), 0), blank})};
    write_volume_file(volume, dir / "work.dsk");

    const QlrtResult result = run_qlrt(runner, {"get", "work.dsk", "*"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(file_bytes(dir / "AB.X"), pattern_bytes(512, 1));
    // The second file gets a digit added to its name stem, AB1.X, and the first file's bytes at
    // AB.X stay intact.
    EXPECT_EQ(file_bytes(dir / "AB1.X"), pattern_bytes(512, 2));
}

// Linux names are taken exactly as written: a file whose name differs
// only in case is another file, never written over nor read instead.
TEST(QlrtCopy, LinuxNamesAreExact)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestVolume volume;
    volume.segments = {segment({file_with("HELLO.MAC", pattern_bytes(512, 1), 0)})};
    write_volume_file(volume, dir / "work.dsk");
    // This name differs from the volume's HELLO.MAC only in case, so the get must create a second
    // file beside it.
    write_text(dir / "hello.mac", "the source");

    QlrtResult result = run_qlrt(runner, {"get", "work.dsk", "HELLO.MAC"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(file_text(dir / "hello.mac"), "the source");
    EXPECT_EQ(file_bytes(dir / "HELLO.MAC"), pattern_bytes(512, 1));

    // The image exists only as work.dsk, so the upper-case name is not found and ls fails with the
    // platform's reading error.
    result = run_qlrt(runner, {"ls", "WORK.DSK"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: WORK.DSK: DOS: File reading: No such file or directory\n");
    // Likewise only hello.mac exists in the folder, so Hello.Mac cannot be read.
    result = run_qlrt(runner, {"put", "work.dsk", "Hello.Mac"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: work.dsk: Hello.Mac: DOS: File reading: No such file or directory\n");
}

TEST(QlrtCopy, PutMakesNamesAndDatesAsThePanelDoes)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    ASSERT_EQ(run_qlrt(runner, {"init", "work.dsk", "--blocks", "300"}).status, 0);
    struct Source {
        const char* linux_name;
        std::size_t size;
    };
    // Each source uses its own size, cast to a byte, as its pattern seed. So 700 seeds with 700 %
    // 256 = 188, which the get below repeats.
    const Source sources[] = {
        {"hello.mac", 700},
        {"файл.txt", 10},
        {"report.v2.txt", 1024},
        {"longname_a.txt", 5},
        {"longname_b.txt", 6},
        {"empty", 0},
    };
    std::vector<std::string> args = {"put", "work.dsk"};
    for (const Source& source : sources) {
        write_bytes(dir / source.linux_name, pattern_bytes(source.size, static_cast<uint8_t>(source.size)));
        args.push_back(source.linux_name);
    }
    // The dates are set after the bytes are written, so the writes cannot move them. Only these
    // two dates are checked on the volume.
    set_file_date(dir / "hello.mac", 1990, 3, 3);
    set_file_date(dir / "empty", 1972, 1, 1);
    const QlrtResult result = run_qlrt(runner, args);
    EXPECT_EQ(result.status, 0) << result.err;
    // The later long name takes a variant, and says so.
    EXPECT_EQ(result.err, "qlrt: work.dsk: longname_b.txt: written as LONGN1.TXT (the command wrote LONGNA.TXT already)\n");

    const std::vector<CheckedEntry> files = checked_files(dir / "work.dsk", 300);
    // Entries appear in the order the files were named. The Cyrillic name is transliterated, and
    // the dotted name keeps its first part and its last extension.
    EXPECT_EQ(names_of(files), (std::vector<std::string>{"HELLO.MAC", "FAJL.TXT", "REPORT.TXT", "LONGNA.TXT",
                                                         "LONGN1.TXT", "EMPTY"}));
    ASSERT_EQ(files.size(), 6u);
    // 700 and 1024 bytes both round up to 2 blocks. The empty file takes 0 blocks but keeps its
    // 1972 date.
    EXPECT_EQ(files[0].length, 2);
    EXPECT_EQ(files[0].date, rt_date_pack(1990, 3, 3));
    EXPECT_EQ(files[2].length, 2);
    EXPECT_EQ(files[5].length, 0);
    EXPECT_EQ(files[5].date, rt_date_pack(1972, 1, 1));

    // And back out, byte for byte up to the block's end.
    fs::create_directory(dir / "back");
    ASSERT_EQ(run_qlrt(runner, {"get", "work.dsk", "*", "-C", "back"}).status, 0);
    EXPECT_EQ(file_bytes(dir / "back" / "HELLO.MAC"), padded(pattern_bytes(700, 700 % 256)));
    EXPECT_EQ(file_bytes(dir / "back" / "LONGN1.TXT"), padded(pattern_bytes(6, 6)));
    // A 0-block entry comes back as an empty file, with no padding block.
    EXPECT_EQ(file_bytes(dir / "back" / "EMPTY"), std::vector<uint8_t>{});
    EXPECT_EQ(file_date(dir / "back" / "HELLO.MAC"), "1990-03-03");

    // --as names the one file.
    const QlrtResult named = run_qlrt(runner, {"put", "work.dsk", "hello.mac", "--as", "boot.sav"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(names_of(checked_files(dir / "work.dsk", 300)).back(), "BOOT.SAV");
}

TEST(QlrtCopy, PutReplacesSafelyAndProtectedOnlyWithForce)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestVolume volume;
    // Per the full-directory test below, a total of 1 allots the directory a single segment.
    volume.total = 1;
    volume.segments = {segment({
        file_with("PLAIN.TXT", pattern_bytes(512, 1), 0),
        [] {
            TestEntry entry = protected_file("KEEP.SAV", 1, 0);
            entry.data = pattern_bytes(512, 2);
            return entry;
        }(),
        free_area(40),
    })};
    write_volume_file(volume, dir / "work.dsk");
    write_bytes(dir / "plain.txt", pattern_bytes(1000, 3));
    write_bytes(dir / "keep.sav", pattern_bytes(1000, 4));

    // The protected file stays and fails; the plain one is replaced.
    QlrtResult result = run_qlrt(runner, {"put", "work.dsk", "keep.sav", "plain.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: work.dsk: KEEP.SAV: File protected (--force replaces it)\n");
    // The check covers 50 blocks. After the replace, PLAIN.TXT is listed after KEEP.SAV, and only
    // one entry carries its name.
    std::vector<CheckedEntry> files = checked_files(dir / "work.dsk", 50);
    EXPECT_EQ(names_of(files), (std::vector<std::string>{"KEEP.SAV", "PLAIN.TXT"}));
    EXPECT_TRUE(files[0].is_protected);
    fs::create_directory(dir / "out");
    ASSERT_EQ(run_qlrt(runner, {"get", "work.dsk", "*", "-C", "out"}).status, 0);
    // The protected file's original block is unchanged, and PLAIN.TXT holds the 1000 new bytes
    // padded to 1024.
    EXPECT_EQ(file_bytes(dir / "out" / "KEEP.SAV"), pattern_bytes(512, 2));
    EXPECT_EQ(file_bytes(dir / "out" / "PLAIN.TXT"), padded(pattern_bytes(1000, 3)));

    // With --force, the protected entry gives way to the 1000-byte file, which is listed last, 2
    // blocks long and no longer protected.
    result = run_qlrt(runner, {"put", "work.dsk", "keep.sav", "--force"});
    EXPECT_EQ(result.status, 0) << result.err;
    files = checked_files(dir / "work.dsk", 50);
    EXPECT_EQ(names_of(files), (std::vector<std::string>{"PLAIN.TXT", "KEEP.SAV"}));
    EXPECT_FALSE(files[1].is_protected);
    EXPECT_EQ(files[1].length, 2);
}

// The directory grows into the segments allotted to it: the first one
// fills, splits, and the files go on into the next ones.
TEST(QlrtCopy, PutSplitsFullSegments)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    // The volume has 1000 blocks and four directory segments allotted. The 150 files of 100 to 249
    // bytes take one block apiece.
    ASSERT_EQ(run_qlrt(runner, {"init", "work.dsk", "--blocks", "1000", "--segments", "4"}).status, 0);
    std::vector<std::string> args = {"put", "work.dsk"};
    for (int i = 0; i < 150; ++i) {
        const std::string name = "f" + std::to_string(i) + ".dat";
        write_bytes(dir / name, pattern_bytes(100 + static_cast<std::size_t>(i), static_cast<uint8_t>(i)));
        args.push_back(name);
    }
    const QlrtResult result = run_qlrt(runner, args);
    EXPECT_EQ(result.status, 0) << result.err;

    const VolumeCheck check = check_volume_file(dir / "work.dsk", 1000);
    EXPECT_EQ(check.problem, "");
    int files = 0;
    int highest_segment = 0;
    // Counts file entries across all segments and tracks the highest segment any entry sits in. A
    // value of at least 3 shows the files went past the first segments.
    for (const CheckedEntry& entry : check.entries) {
        files += entry.file ? 1 : 0;
        highest_segment = std::max(highest_segment, entry.segment);
    }
    EXPECT_EQ(files, 150);
    EXPECT_GE(highest_segment, 3);
    // The pattern covers F140 to F149: 10 files of 240 to 249 bytes, one block each, hence "10
    // Blocks".
    const QlrtResult listed = run_qlrt(runner, {"ls", "work.dsk", "F14%.DAT"});
    EXPECT_NE(listed.out.find(" 10 Files, 10 Blocks\n"), std::string::npos) << listed.out;
    ASSERT_EQ(run_qlrt(runner, {"get", "work.dsk", "F149.DAT"}).status, 0);
    // The file was written as f149.dat with 100 + 149 = 249 bytes and seed 149, and comes back
    // padded to one block.
    EXPECT_EQ(file_bytes(dir / "F149.DAT"), padded(pattern_bytes(249, 149)));
}

TEST(QlrtCopy, APutThatDoesNotFitLeavesTheVolumeAsItWas)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    ASSERT_EQ(run_qlrt(runner, {"init", "small.dsk", "--blocks", "100"}).status, 0);
    write_bytes(dir / "big.bin", pattern_bytes(93 * 512, 1));  // one block more than the 92 free
    // The image's bytes are saved so the refused put can be shown to change nothing, not even the
    // directory.
    const std::vector<uint8_t> before = file_bytes(dir / "small.dsk");

    QlrtResult result = run_qlrt(runner, {"put", "small.dsk", "big.bin"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: small.dsk: big.bin: Incufficient free space on RT-11 disk\n");
    EXPECT_EQ(file_bytes(dir / "small.dsk"), before);

    // Among other files: those that fit go in.
    write_bytes(dir / "a.txt", pattern_bytes(10, 2));
    write_bytes(dir / "b.txt", pattern_bytes(10, 3));
    // big.bin sits between the two small files. It fails with status 1, while both small files
    // still go in, in the order given.
    result = run_qlrt(runner, {"put", "small.dsk", "a.txt", "big.bin", "b.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(names_of(checked_files(dir / "small.dsk", 100)), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

// One segment allotted and full: the directory cannot take another file,
// and the volume stays as it was.
TEST(QlrtCopy, APutIntoAFullDirectoryIsRefused)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    std::vector<TestEntry> entries;
    // 71 one-block files plus a free area make up the single segment, which is enough to leave the
    // directory unable to take another entry.
    for (int i = 0; i < 71; ++i)
        entries.push_back(file("F" + std::to_string(i) + ".X", 1));
    entries.push_back(free_area(50));
    TestVolume volume;
    volume.total = 1;
    volume.segments = {segment(entries)};
    write_volume_file(volume, dir / "full.dsk");
    write_bytes(dir / "one.txt", pattern_bytes(10, 1));
    // The saved bytes show that the refused put leaves the image unchanged, even though the 50
    // free blocks could hold the file.
    const std::vector<uint8_t> before = file_bytes(dir / "full.dsk");

    const QlrtResult result = run_qlrt(runner, {"put", "full.dsk", "one.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: full.dsk: one.txt: RT-11 directory segment full\n");
    EXPECT_EQ(file_bytes(dir / "full.dsk"), before);
}

// Text both ways, in every character set: the volume holds CR LF lines in
// the RT-11 side's code, and the Linux side gets its UTF-8 back.
TEST(QlrtCopy, TextModeRoundTrip)
{
    struct Case {
        std::vector<std::string> options;
        std::string rt;  // the file's bytes on the volume, up to the padding
    };
    const std::string text = "Привет, RT-11!\nline two\n";
    const Case cases[] = {
        {{"-t"}, "Привет, RT-11!\r\nline two\r\n"},
        {{"--charset", "koi8"}, "\xF0\xD2\xC9\xD7\xC5\xD4, RT-11!\r\nline two\r\n"},
        {{"-t", "--charset", "cp866"}, "\x8F\xE0\xA8\xA2\xA5\xE2, RT-11!\r\nline two\r\n"},
        {{"--charset=koi7"}, "\x0EpRIWET, \x0FRT-11!\r\nline two\r\n"},
    };
    for (const Case& c : cases) {
        // The last option names each case in failure output: -t, koi8, cp866 or --charset=koi7.
        SCOPED_TRACE(c.options.back());
        // Each case gets a fresh runner, so it starts with an empty 100-block volume.
        QlrtRunner runner;
        const fs::path& dir = runner.dir.path;
        ASSERT_EQ(run_qlrt(runner, {"init", "work.dsk", "--blocks", "100"}).status, 0);
        write_text(dir / "note.txt", text);

        std::vector<std::string> put = {"put", "work.dsk", "note.txt"};
        put.insert(put.end(), c.options.begin(), c.options.end());
        QlrtResult result = run_qlrt(runner, put);
        ASSERT_EQ(result.status, 0) << result.err;

        // Raw: the whole block, NUL padded.
        result = run_qlrt(runner, {"cat", "work.dsk", "NOTE.TXT"});
        EXPECT_EQ(result.status, 0) << result.err;
        std::string padded_rt = c.rt;
        padded_rt.resize(512, '\0');
        EXPECT_EQ(result.out, padded_rt);

        std::vector<std::string> cat = {"cat", "work.dsk", "NOTE.TXT"};
        cat.insert(cat.end(), c.options.begin(), c.options.end());
        // With the same options, cat converts back to the original UTF-8 text with LF line ends.
        result = run_qlrt(runner, cat);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, text);

        // -C . writes into the runner's folder, where note.txt lies. The output name NOTE.TXT
        // differs in case, so the source is not replaced.
        std::vector<std::string> get = {"get", "work.dsk", "NOTE.TXT", "-C", "."};
        get.insert(get.end(), c.options.begin(), c.options.end());
        result = run_qlrt(runner, get);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(file_text(dir / "NOTE.TXT"), text);
    }
}

TEST(QlrtCopy, CatWritesOneFile)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestVolume volume;
    volume.segments = {segment({
        file_with("ONE.TXT", pattern_bytes(600, 1), 0),
        file_with("TWO.TXT", pattern_bytes(30, 2), 0),
    })};
    write_volume_file(volume, dir / "work.dsk");
    // A lower-case name matches ONE.TXT, and its 600 bytes come out raw on stdout, padded to 1024.
    QlrtResult result = run_qlrt(runner, {"cat", "work.dsk", "one.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<uint8_t> one = padded(pattern_bytes(600, 1));
    EXPECT_EQ(result.out, std::string(one.begin(), one.end()));

    // A pattern naming two files is refused outright, with nothing written to stdout.
    result = run_qlrt(runner, {"cat", "work.dsk", "*.TXT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "qlrt: work.dsk: *.TXT: names 2 files; cat writes one\n");
    result = run_qlrt(runner, {"cat", "work.dsk", "THREE.TXT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: work.dsk: THREE.TXT: no such file\n");
}

TEST(QlrtCopy, RmDeletesWhatMatches)
{
    QlrtRunner runner;
    const fs::path& dir = runner.dir.path;
    TestVolume volume;
    volume.total = 1;
    volume.segments = {segment({
        file("A.OBJ", 2),
        protected_file("B.OBJ", 3),
        file("C.MAC", 4),
        file("D.OBJ", 5),
    })};
    write_volume_file(volume, dir / "work.dsk");
    // The files start at block 8 and take 2 + 3 + 4 + 5 = 14 blocks, so the check covers 22
    // blocks.
    const uint32_t blocks = 8 + 14;

    // A.OBJ and D.OBJ are deleted, while B.OBJ stays because it is protected, and status 1 reports
    // it.
    QlrtResult result = run_qlrt(runner, {"rm", "work.dsk", "*.OBJ"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: work.dsk: B.OBJ: File protected (--force deletes it)\n");
    // Each deleted file shows as a "-" free area with the same length and start, and C.MAC is
    // untouched.
    EXPECT_EQ(volume_listing(check_volume_file(dir / "work.dsk", blocks)),
              "- 2@8\nB.OBJ 3@10 P\nC.MAC 4@13\n- 5@17\n");

    // Removing B.OBJ frees 3@10, which joins the free 2@8 into one 5@8 area. The free 5@17 stays
    // apart because C.MAC lies between them.
    result = run_qlrt(runner, {"rm", "work.dsk", "b.obj", "--force"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(volume_listing(check_volume_file(dir / "work.dsk", blocks)), "- 5@8\nC.MAC 4@13\n- 5@17\n");

    // No .OBJ file is left, so the same pattern now fails as matching nothing.
    result = run_qlrt(runner, {"rm", "work.dsk", "*.OBJ"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qlrt: work.dsk: *.OBJ: no such file\n");
}

}  // namespace
