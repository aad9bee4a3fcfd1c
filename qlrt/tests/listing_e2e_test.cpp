// The built qlrt reading volumes: ls in columns and as JSON, patterns,
// info, and logical disks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qlrt/tests/qlrt_runner.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "rt11/rt_date.h"

namespace {

// Four files, a tentative entry and two empty areas in one segment of
// four allotted (data from block 14).
TestVolume sample_volume()
{
    // Four segments are allotted, but only one is given, so info reports 4 allotted and 1 in use.
    TestVolume volume;
    volume.total = 4;
    // Starting blocks follow from the lengths: SWAP 14, HELLO 17, empty area 19, NOTYPE 24,
    // tentative 25, README 29 and the last empty area 30. The volume therefore ends at block 50.
    // Files count 3+2+1+1 = 7 blocks. Free space is 5+4+20 = 29, with the tentative entry counted
    // as free.
    volume.segments = {segment({
        protected_file("SWAP.SYS", 3, rt_date_pack(1987, 1, 5)),
        file("HELLO.MAC", 2, rt_date_pack(2026, 3, 12)),
        free_area(5),
        file("NOTYPE", 1),
        tentative("TEMP.TMP", 4),
        file("README.TXT", 1, rt_date_pack(1999, 12, 31)),
        free_area(20),
    })};
    return volume;
}

// The file names of a column listing, in its order.
std::vector<std::string> listed_names(const std::string& listing)
{
    // Example: "SWAP  .SYS" becomes SWAP.SYS and "NOTYPE.   " becomes NOTYPE. Summary lines begin
    // with a blank and empty areas begin with '<', so both are skipped.
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < listing.size()) {
        const std::size_t end = listing.find('\n', at);
        const std::string line = listing.substr(at, end - at);
        // On a last line without a newline, end is npos. substr takes the rest of the text and at
        // jumps to the end to stop the loop.
        at = end == std::string::npos ? listing.size() : end + 1;
        if (line.empty() || line[0] == ' ' || line[0] == '<')
            continue;
        std::string name;
        // The name and type take the first ten columns. Blanks are dropped and a bare trailing dot
        // is removed for files without a type.
        for (const char c : line.substr(0, 10))
            if (c != ' ')
                name.push_back(c);
        if (!name.empty() && name.back() == '.')
            name.pop_back();
        names.push_back(name);
    }
    return names;
}

TEST(QlrtListing, ColumnsLikeDir)
{
    QlrtRunner runner;
    // Each test writes its own copy of the volume into a fresh runner folder.
    write_volume_file(sample_volume(), runner.dir.path / "work.dsk");

    const QlrtResult plain = run_qlrt(runner, {"ls", "work.dsk"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    // The columns are name and type, blocks with P for protected, date and start block. NOTYPE has
    // no date, so its date column is blank.
    EXPECT_EQ(plain.out,
              "SWAP  .SYS      3P 05-Jan-87     14\n"
              "HELLO .MAC      2  12-Mar-26     17\n"
              "NOTYPE.         1                24\n"
              "README.TXT      1  31-Dec-99     29\n"
              " 4 Files, 7 Blocks\n"
              " 29 Free blocks\n");

    // With -a, both the empty areas and the tentative entry appear as < UNUSED >.
    const QlrtResult all = run_qlrt(runner, {"ls", "-a", "work.dsk"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out,
              "SWAP  .SYS      3P 05-Jan-87     14\n"
              "HELLO .MAC      2  12-Mar-26     17\n"
              "< UNUSED >      5                19\n"
              "NOTYPE.         1                24\n"
              "< UNUSED >      4                25\n"
              "README.TXT      1  31-Dec-99     29\n"
              "< UNUSED >     20                30\n"
              " 4 Files, 7 Blocks\n"
              " 29 Free blocks\n");

    // With a pattern the counts are those of the files listed; the free
    // blocks are the volume's.
    const QlrtResult some = run_qlrt(runner, {"ls", "work.dsk", "*.SYS"});
    // Only SWAP.SYS is counted, giving 1 file and 3 blocks, while the free total stays 29.
    EXPECT_EQ(some.out, "SWAP  .SYS      3P 05-Jan-87     14\n 1 Files, 3 Blocks\n 29 Free blocks\n");
}

TEST(QlrtListing, JsonLines)
{
    QlrtRunner runner;
    write_volume_file(sample_volume(), runner.dir.path / "work.dsk");
    // Options may follow the image in either order. In JSON the tentative entry keeps its own
    // kind, which the column listing shows as unused.
    const QlrtResult result = run_qlrt(runner, {"ls", "work.dsk", "--json", "-a"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              R"({"kind":"file","name":"SWAP.SYS","blocks":3,"protected":true,"date":"1987-01-05","start":14})" "\n"
              R"({"kind":"file","name":"HELLO.MAC","blocks":2,"protected":false,"date":"2026-03-12","start":17})" "\n"
              R"({"kind":"empty","name":null,"blocks":5,"protected":false,"date":null,"start":19})" "\n"
              R"({"kind":"file","name":"NOTYPE","blocks":1,"protected":false,"date":null,"start":24})" "\n"
              R"({"kind":"tentative","name":null,"blocks":4,"protected":false,"date":null,"start":25})" "\n"
              R"({"kind":"file","name":"README.TXT","blocks":1,"protected":false,"date":"1999-12-31","start":29})" "\n"
              R"({"kind":"empty","name":null,"blocks":20,"protected":false,"date":null,"start":30})" "\n");
}

TEST(QlrtListing, Patterns)
{
    QlrtRunner runner;
    write_volume_file(sample_volume(), runner.dir.path / "work.dsk");
    struct Case {
        std::vector<std::string> patterns;
        std::vector<std::string> names;
        std::string unmatched;  // the pattern reported, "" when all matched
    };
    // Each case lists the names expected in volume order, whatever the order of the patterns.
    const Case cases[] = {
        {{}, {"SWAP.SYS", "HELLO.MAC", "NOTYPE", "README.TXT"}, ""},
        {{"*"}, {"SWAP.SYS", "HELLO.MAC", "NOTYPE", "README.TXT"}, ""},
        {{"*.*"}, {"SWAP.SYS", "HELLO.MAC", "NOTYPE", "README.TXT"}, ""},
        {{"*.mac"}, {"HELLO.MAC"}, ""},
        {{"h*"}, {"HELLO.MAC"}, ""},
        {{"NOTYPE"}, {"NOTYPE"}, ""},
        {{"%%%%.SYS", "R*"}, {"SWAP.SYS", "README.TXT"}, ""},
        {{"README.*", "*.TXT"}, {"README.TXT"}, ""},
        {{"H?LLO.MAC"}, {"HELLO.MAC"}, ""},
        // A plain name without a dot is the file without type.
        {{"SWAP"}, {}, "SWAP"},
        {{"X*", "*.MAC"}, {"HELLO.MAC"}, "X*"},
        // The tentative entry is no file.
        {{"TEMP.TMP"}, {}, "TEMP.TMP"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"ls", "work.dsk"};
        args.insert(args.end(), c.patterns.begin(), c.patterns.end());
        SCOPED_TRACE(c.patterns.empty() ? std::string("no pattern") : c.patterns.front());
        const QlrtResult result = run_qlrt(runner, args);
        // Names are compared even when a pattern fails, so files matched by the other patterns
        // must still be listed.
        EXPECT_EQ(listed_names(result.out), c.names);
        if (c.unmatched.empty()) {
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.err, "");
        } else {
            // A pattern that matches nothing makes the run exit 1 and is named after the image.
            // The patterns that do match still list their files.
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "qlrt: work.dsk: " + c.unmatched + ": no such file\n");
        }
    }
}

TEST(QlrtListing, Info)
{
    QlrtRunner runner;
    write_volume_file(sample_volume(), runner.dir.path / "work.dsk");
    const QlrtResult text = run_qlrt(runner, {"info", "work.dsk"});
    EXPECT_EQ(text.status, 0) << text.err;
    // The numbers follow from the sample: 50 blocks, 4 files using 7 blocks, and 29 free.
    EXPECT_EQ(text.out,
              "volume            work.dsk\n"
              "container         flat\n"
              "device blocks     50\n"
              "volume id         RT11A\n"
              "owner             \n"
              "system id         DECRT11A\n"
              "volume blocks     50\n"
              "segments          4 allotted, 1 in use\n"
              "files             4\n"
              "used blocks       7\n"
              "free blocks       29\n");

    const QlrtResult json = run_qlrt(runner, {"info", "work.dsk", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    // A flat image has no partition, so partition is null and partitions is an empty array.
    EXPECT_EQ(json.out, R"({"volume":"work.dsk","container":"flat","partition":null,"device_blocks":50,)"
                        R"("device_kind":null,"read_only":false,)"
                        R"("volume_id":"RT11A","owner":"","system_id":"DECRT11A","volume_blocks":50,)"
                        R"("segments_allotted":4,"segments_in_use":1,"files":4,"used_blocks":7,"free_blocks":29,)"
                        R"("partitions":[]})"
                        "\n");
}

// Volumes inside volumes: made, filled and read with -L, one inside the
// other, while the outer volume's own files stay as they were.
TEST(QlrtListing, LogicalDisks)
{
    QlrtRunner runner;
    const auto& dir = runner.dir.path;
    // A new 400-block outer volume.
    ASSERT_EQ(run_qlrt(runner, {"init", "outer.dsk", "--blocks", "400"}).status, 0);
    // A 120-block file of zeros. It is stored in the outer volume and becomes a logical disk
    // there.
    write_bytes(dir / "tools.dsk", std::vector<uint8_t>(120 * 512, 0));
    write_bytes(dir / "keep.dat", pattern_bytes(3000, 1));
    ASSERT_EQ(run_qlrt(runner, {"put", "outer.dsk", "tools.dsk", "keep.dat"}).status, 0);
    // The outer image as it is before any logical disk is made or written.
    const std::vector<uint8_t> keep = file_bytes(dir / "outer.dsk");

    // The host name tools.dsk was stored as TOOLS.DSK. The later runs name it in upper case.
    QlrtResult result = run_qlrt(runner, {"init", "outer.dsk", "-L", "tools.dsk"});
    ASSERT_EQ(result.status, 0) << result.err;
    write_bytes(dir / "inner.dsk", std::vector<uint8_t>(40 * 512, 0));
    write_bytes(dir / "tool.sav", pattern_bytes(5 * 512, 2));
    result = run_qlrt(runner, {"put", "outer.dsk", "-L", "TOOLS.DSK", "inner.dsk", "tool.sav"});
    ASSERT_EQ(result.status, 0) << result.err;
    result = run_qlrt(runner, {"init", "outer.dsk", "-L", "TOOLS.DSK", "-L", "INNER.DSK"});
    ASSERT_EQ(result.status, 0) << result.err;
    write_bytes(dir / "deep.txt", pattern_bytes(700, 3));
    result = run_qlrt(runner, {"put", "outer.dsk", "-L", "TOOLS.DSK", "-L", "INNER.DSK", "deep.txt"});
    ASSERT_EQ(result.status, 0) << result.err;

    result = run_qlrt(runner, {"ls", "outer.dsk", "-L", "TOOLS.DSK"});
    EXPECT_EQ(listed_names(result.out), (std::vector<std::string>{"INNER.DSK", "TOOL.SAV"}));
    // The option also takes its value attached to -L.
    result = run_qlrt(runner, {"ls", "outer.dsk", "-LTOOLS.DSK", "-L", "INNER.DSK"});
    EXPECT_EQ(listed_names(result.out), (std::vector<std::string>{"DEEP.TXT"}));
    result = run_qlrt(runner, {"ls", "outer.dsk"});
    EXPECT_EQ(listed_names(result.out), (std::vector<std::string>{"TOOLS.DSK", "KEEP.DAT"}));

    std::filesystem::create_directory(dir / "out");
    result = run_qlrt(runner, {"get", "outer.dsk", "-L", "TOOLS.DSK", "-L", "INNER.DSK", "*", "-C", "out"});
    EXPECT_EQ(result.status, 0) << result.err;
    // get writes whole blocks, so the 700 bytes come back padded with zeros to 1024.
    EXPECT_EQ(file_bytes(dir / "out" / "DEEP.TXT"), padded(pattern_bytes(700, 3)));

    // Only the logical disk's own blocks changed in the outer image.
    const std::vector<uint8_t> now = file_bytes(dir / "outer.dsk");
    ASSERT_EQ(now.size(), keep.size());
    // TOOLS.DSK, the first file put, starts there, and its 120 blocks end at byte 4096 + 61440 =
    // 65536.
    const std::size_t tools_start = 8 * 512;  // the first data block of a 400-block volume
    const std::size_t tools_end = tools_start + 120 * 512;
    // Bytes before and after TOOLS.DSK must match the snapshot. Only the bytes inside it may
    // differ.
    EXPECT_TRUE(std::equal(now.begin(), now.begin() + tools_start, keep.begin()));
    EXPECT_TRUE(std::equal(now.begin() + tools_end, now.end(), keep.begin() + tools_end));

    // A logical disk that is not there.
    result = run_qlrt(runner, {"ls", "outer.dsk", "-L", "GAMES.DSK"});
    EXPECT_EQ(result.status, 1);
    // The message names the outer image, then the logical disk that was not found.
    EXPECT_EQ(result.err, "qlrt: outer.dsk: GAMES.DSK: no such file\n");
}

}  // namespace
