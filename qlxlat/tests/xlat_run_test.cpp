// Whole runs of the recoder on scratch files, on the headless screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/console.h"
#include "platform/drives.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "qlxlat/file_names.h"
#include "qlxlat/xlat_keys.h"
#include "xlat_fixture.h"

namespace fs = std::filesystem;

namespace {

// "Привет мир " in KOI8 and in code page 866, 11 bytes each.
const std::string kKoi8Word = "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2 ";
// kAltWord is kKoi8Word after -8, so ten copies are 110 bytes, the total size shown during the
// conversion.
const std::string kAltWord = "\x8F\xE0\xA8\xA2\xA5\xE2 \xAC\xA8\xE0 ";

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Matches names in the form "cd" followed by five characters and ".tmp", 11 in all. This is the
// form of temp_file_name seen in PlantedTemporaryNamesAreNeverFollowed, for example cd00007.tmp.
bool has_temp_file(const std::set<std::string>& names)
{
    for (const std::string& n : names) {
        if (n.rfind("cd", 0) == 0 && n.size() == 11 && n.substr(7) == ".tmp")
            return true;
    }
    return false;
}

using XlatRunTest = XlatFixture;

TEST_F(XlatRunTest, ConvertsKoi8InPlace)
{
    // The file is converted in place, and afterwards only a.txt is left, so no temporary file
    // remains.
    write("a.txt", repeat(kKoi8Word, 10));
    EXPECT_EQ(run_words({"-8", path("a.txt")}), 0);
    EXPECT_EQ(read("a.txt"), repeat(kAltWord, 10));
    EXPECT_EQ(names(), std::set<std::string>{"a.txt"});
    EXPECT_FALSE(run.message.failure);
    EXPECT_EQ(run.message.stream, "Translate operation compleet!");
    EXPECT_NE(screen_at_wait.find("Translate operation compleet!"), std::string::npos);
    EXPECT_NE(screen_at_wait.find("100% - Ready!"), std::string::npos);
    EXPECT_NE(screen_at_wait.find("from KOI8 to ALT"), std::string::npos);
    // The poll copy is taken at the second key poll, after the first bar cell. For 110 bytes the
    // first even percentage, 2%, is reached at byte 3, because 3 * 100 / 110 = 2.
    EXPECT_NE(screen_at_poll.find("Total file size: 110."), std::string::npos);
    EXPECT_NE(screen_at_poll.find("Press ESC to stop..."), std::string::npos);
    EXPECT_NE(screen_at_poll.find("2% Compleet"), std::string::npos);
    // Fifty cells, one for each even percentage from 2 to 100.
    EXPECT_EQ(bar_cells(), 50);
    EXPECT_EQ(waits, 1);
}

TEST_F(XlatRunTest, BarCellsFollowTheEvenPercentages)
{
    // 10 bytes: every byte is 10 % more, every one of them even
    write("ten.txt", "0123456789");
    // ALT to KOI8 leaves digits as they are, so the content does not change even though the run
    // succeeds.
    EXPECT_EQ(run_words({"-k", path("ten.txt")}), 0);
    EXPECT_EQ(bar_cells(), 10);
    EXPECT_EQ(read("ten.txt"), "0123456789");
}

TEST_F(XlatRunTest, NineBytesAreTooSmall)
{
    write("nine.txt", "\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1");
    // Nine bytes are refused with status 1. The file is left untouched and no other file appears.
    EXPECT_EQ(run_words({"-8", path("nine.txt")}), 1);
    EXPECT_EQ(read("nine.txt"), "\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1");
    EXPECT_EQ(run.message.stream, "File '" + path("nine.txt") + "' too small");
    EXPECT_TRUE(run.message.failure);
    EXPECT_EQ(names(), std::set<std::string>{"nine.txt"});
    EXPECT_NE(screen_at_wait.find("too small"), std::string::npos);
}

TEST_F(XlatRunTest, EarlierFilesStayConvertedWhenALaterOneFails)
{
    write("a1.txt", repeat(kKoi8Word, 2));
    write("a2.txt", "short");
    // "short" is five bytes, so a2.txt fails after a1.txt has already been converted.
    EXPECT_EQ(run_words({"-8", path("a1.txt"), path("a2.txt")}), 1);
    EXPECT_EQ(read("a1.txt"), repeat(kAltWord, 2));
    EXPECT_EQ(read("a2.txt"), "short");
    EXPECT_FALSE(has_temp_file(names()));
}

TEST_F(XlatRunTest, SideFileKeepsTheWholeExtension)
{
    write("b.text", repeat(kAltWord, 3));
    write("readme", repeat(kAltWord, 3));
    // -o writes the converted text to a side file and leaves the source as it was. The side name
    // puts "~" in front of the extension, or adds ".~" when there is no extension.
    EXPECT_EQ(run_words({"-k", "-o", path("b.text"), path("readme")}), 0);
    EXPECT_EQ(read("b.text"), repeat(kAltWord, 3));
    EXPECT_EQ(read("b.~text"), repeat(kKoi8Word, 3));
    EXPECT_EQ(read("readme.~"), repeat(kKoi8Word, 3));
    EXPECT_EQ(names(), (std::set<std::string>{"b.text", "b.~text", "readme", "readme.~"}));
}

TEST_F(XlatRunTest, SideFileReplacesAnOlderOne)
{
    write("c.txt", repeat(kAltWord, 1));
    write("c.~txt", "old side file");
    // The two options are joined in one word, and the side file that already exists is
    // overwritten.
    EXPECT_EQ(run_words({"-ko", path("c.txt")}), 0);
    EXPECT_EQ(read("c.~txt"), kKoi8Word);
}

TEST_F(XlatRunTest, NulBytesGoAndFormFeedsBecomeLineFeeds)
{
    static const char kText[] = "ab\0c\fde\0\0f\fgh\0";
    const std::string text(kText, sizeof kText - 1);
    write("n.txt", text);
    write("m.txt", text);
    // -l on its own selects no mode, so the bytes are copied under the form-feed rule.
    EXPECT_EQ(run_words({"-l", path("n.txt")}), 0) << run.message.stream;
    EXPECT_EQ(read("n.txt"), "abc\ndef\ngh");
    // no mode at all: bytes are copied, NUL bytes still go
    EXPECT_EQ(run_words({path("m.txt"), path("n.txt")}), 0) << run.message.stream;
    EXPECT_EQ(read("m.txt"), "abc\fdef\fgh");
    EXPECT_EQ(read("n.txt"), "abc\ndef\ngh");
}

TEST_F(XlatRunTest, EscapeStopsAndLeavesTheFileUnchanged)
{
    const std::string text = repeat(kKoi8Word, 100);
    write("big.txt", text);
    // The ESC is queued before the run and is read at the first poll, before any bar cell is
    // drawn, so bar_cells is 0.
    platform::headless_push_keys("\x1b");
    EXPECT_EQ(run_words({"-8", path("big.txt")}), 1);
    EXPECT_EQ(read("big.txt"), text);
    EXPECT_EQ(names(), std::set<std::string>{"big.txt"});
    EXPECT_EQ(run.message.stream, "Process terminated by user...");
    EXPECT_NE(screen_at_wait.find("Process terminated by user..."), std::string::npos);
    EXPECT_EQ(bar_cells(), 0);
}

TEST_F(XlatRunTest, OtherKeysDoNotStop)
{
    write("k.txt", repeat(kKoi8Word, 20));
    // The other keys are read and ignored, and the conversion runs to its end.
    platform::headless_push_keys("xy");
    EXPECT_EQ(run_words({"-8", path("k.txt")}), 0);
    EXPECT_EQ(read("k.txt"), repeat(kAltWord, 20));
}

TEST_F(XlatRunTest, EscapeDuringTheSecondFileKeepsTheFirstConverted)
{
    write("one.txt", repeat(kKoi8Word, 20));
    write("two.txt", repeat(kKoi8Word, 20));
    bool pushed = false;
    // This test uses its own hook instead of run_words, because the ESC has to be queued only once
    // the second file's name is on the screen.
    platform::headless_set_idle_hook([&] {
        if (!pushed && platform::headless_screen_text().find("'two.txt'") != std::string::npos) {
            pushed = true;
            platform::headless_push_keys("\x1b");
        } else if (platform::headless_screen_text().find("Message window") != std::string::npos) {
            platform::headless_push_keys("\r");
        }
    });
    EXPECT_EQ(xlat::xlat_program({"-8", path("one.txt"), path("two.txt")}, run), 1);
    EXPECT_TRUE(pushed);
    EXPECT_EQ(read("one.txt"), repeat(kAltWord, 20));
    EXPECT_EQ(read("two.txt"), repeat(kKoi8Word, 20));
    EXPECT_EQ(run.message.stream, "Process terminated by user...");
    EXPECT_FALSE(has_temp_file(names()));
}

TEST_F(XlatRunTest, BreakStopsLikeEscape)
{
    write("br.txt", repeat(kKoi8Word, 20));
    // The break handler is installed for this test only. The flag is read first and then reset, so
    // nothing is carried over to later tests.
    platform::set_break_handler(xlat::xlat_break_handler);
    platform::headless_push_break();
    const int status = run_words({"-8", path("br.txt")});
    const bool seen = xlat::xlat_break_requested();
    xlat::xlat_break_reset();
    platform::set_break_handler(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read("br.txt"), repeat(kKoi8Word, 20));
    EXPECT_EQ(run.message.stream, "Process terminated by user...");
    EXPECT_FALSE(has_temp_file(names()));
}

TEST_F(XlatRunTest, PatternThatMatchesNothing)
{
    write("a.txt", repeat(kKoi8Word, 2));
    const std::string pattern = path("*.none");
    // A pattern that matches no file ends the run with status 1, and the message shows the pattern
    // as given.
    EXPECT_EQ(run_words({"-8", pattern}), 1);
    EXPECT_EQ(run.message.stream, "File(s) '" + pattern + "' not found!");
    EXPECT_EQ(read("a.txt"), repeat(kKoi8Word, 2));
}

TEST_F(XlatRunTest, EveryPatternIsExpandedBeforeAnyConversion)
{
    write("a.txt", repeat(kKoi8Word, 2));
    // The failing pattern comes after a.txt, yet a.txt is not converted: all the words are checked
    // first.
    EXPECT_EQ(run_words({"-8", path("a.txt"), path("*.none")}), 1);
    EXPECT_EQ(read("a.txt"), repeat(kKoi8Word, 2));
}

TEST_F(XlatRunTest, DosPatternMatchesWithoutRegardToCase)
{
    write("a.txt", repeat(kKoi8Word, 2));
    write("B.Txt", repeat(kKoi8Word, 2));
    write("c.dat", repeat(kKoi8Word, 2));
    EXPECT_EQ(run_words({"-8", path("*.TXT")}), 0);
    EXPECT_EQ(read("a.txt"), repeat(kAltWord, 2));
    EXPECT_EQ(read("B.Txt"), repeat(kAltWord, 2));
    EXPECT_EQ(read("c.dat"), repeat(kKoi8Word, 2));
    // run.files holds only the two files that matched.
    EXPECT_EQ(run.files.size(), 2u);
}

TEST_F(XlatRunTest, BareNamesInTheCurrentDirectory)
{
    const std::string back = fs::current_path().string();
    // Bare names resolve against the current directory, so the test moves into dir and moves back
    // before any expectation can fail.
    ASSERT_EQ(platform::change_directory(dir.string()), 0);
    write("here.txt", repeat(kKoi8Word, 2));
    const int status = run_words({"-8o", "here.txt"});
    platform::change_directory(back);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read("here.~txt"), repeat(kAltWord, 2));
    EXPECT_EQ(read("here.txt"), repeat(kKoi8Word, 2));
}

TEST_F(XlatRunTest, MoreThanTwoHundredFiles)
{
    for (int i = 0; i < 201; ++i)
        write("f" + std::to_string(1000 + i) + ".txt", repeat(kKoi8Word, 1));
    // 201 matches is more than the limit of two hundred, so the run refuses them all and converts
    // none of the files.
    EXPECT_EQ(run_words({"-8", path("f*.txt")}), 1);
    EXPECT_EQ(run.message.stream, "Select too many files");
    EXPECT_EQ(read("f1000.txt"), kKoi8Word);
    EXPECT_EQ(read("f1200.txt"), kKoi8Word);
}

TEST_F(XlatRunTest, UsageWhenWordsAreMissing)
{
    // A file name with no option word leads to the usage window. Usage is not a message, so the
    // stream text stays empty.
    EXPECT_EQ(run_words({"a.txt"}), 1);
    EXPECT_NE(screen_at_wait.find(" Usage: Missing opion or file(s) name "), std::string::npos);
    EXPECT_NE(screen_at_wait.find("-s  from ALT to KOI7-SISO;  -o  outfile: name.~ext"),
              std::string::npos);
    EXPECT_EQ(run.usage_text.rfind("Usage: Missing opion or file(s) name\n", 0), 0u);
    EXPECT_TRUE(run.message.stream.empty());
}

TEST_F(XlatRunTest, UsageForAnUnknownOption)
{
    write("a.txt", repeat(kKoi8Word, 2));
    // One unknown letter rejects the whole word, even after the valid 8.
    EXPECT_EQ(run_words({"-8z", path("a.txt")}), 1);
    EXPECT_NE(screen_at_wait.find(" Usage: Unknow option "), std::string::npos);
    EXPECT_EQ(read("a.txt"), repeat(kKoi8Word, 2));
}

TEST_F(XlatRunTest, OnlyOptionGroupsReportTheLastAsNotFound)
{
    // When every word is an option group, the last one is taken as the file name.
    EXPECT_EQ(run_words({"-8", "-o"}), 1);
    EXPECT_EQ(run.message.stream, "File(s) '-o' not found!");
}

TEST_F(XlatRunTest, TheScreenIsLeftAsFound)
{
    uint8_t* cells = platform::video_memory();
    // A pattern that no window would draw is written into video memory, so any cell left changed
    // by the run shows up in the comparison.
    for (int i = 0; i < platform::kVideoBytes; ++i)
        cells[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<uint8_t> before(cells, cells + platform::kVideoBytes);
    platform::cursor_set(5, 7);
    write("a.txt", repeat(kKoi8Word, 2));
    EXPECT_EQ(run_words({"-8", path("a.txt")}), 0);
    EXPECT_EQ(std::vector<uint8_t>(cells, cells + platform::kVideoBytes), before);
    int column = 0;
    int row = 0;
    platform::cursor_get(column, row);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 7);
    // The cursor shape is checked after both runs, along with the cells.
    EXPECT_EQ(platform::cursor_shape_get(), 0x0607);

    // This run fails with status 1 and must also leave the screen and the cursor shape as they
    // were found.
    EXPECT_EQ(run_words({"-q", path("a.txt")}), 1);
    EXPECT_EQ(std::vector<uint8_t>(cells, cells + platform::kVideoBytes), before);
    EXPECT_EQ(platform::cursor_shape_get(), 0x0607);
}

TEST_F(XlatRunTest, PlantedTemporaryNamesAreNeverFollowed)
{
    // Whoever could write the directory beforehand planted links under the
    // first candidate names, and a stale temporary file after them.
    const fs::path victim = dir / "outside" / "victim";
    fs::create_directories(victim.parent_path());
    {
        std::ofstream out(victim, std::ios::binary);
        out << "precious";
    }
    // Seed 7 makes cd00007.tmp through cd00011.tmp the first candidate names, and the links are
    // planted under those. The stale file takes the next name.
    run.temp_seed = 7;
    for (int n = 7; n <= 11; ++n)
        fs::create_symlink(victim, dir / xlat::temp_file_name("", static_cast<uint32_t>(n)));
    write("cd00012.tmp", "stale");
    write("a.txt", repeat(kKoi8Word, 2));

    // The run must pass over all six names, write through none of them, and still convert the
    // file.
    EXPECT_EQ(run_words({"-8", path("a.txt")}), 0);
    EXPECT_EQ(read("a.txt"), repeat(kAltWord, 2));
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_EQ(read("cd00012.tmp"), "stale");
    for (const char* link : {"cd00007.tmp", "cd00008.tmp", "cd00009.tmp", "cd00010.tmp", "cd00011.tmp"})
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
    // a.txt, outside, the five links and the stale file: no temporary file
    // is left behind
    EXPECT_EQ(names().size(), 8u);
}

TEST_F(XlatRunTest, AFailedReplaceIsReportedAndCleansUp)
{
    write("d.txt", repeat(kAltWord, 2));
    // A non-empty directory under the side-file name makes the final replace fail.
    fs::create_directories(dir / "d.~txt" / "inside");
    EXPECT_EQ(run_words({"-ko", path("d.txt")}), 1);
    EXPECT_EQ(run.message.stream, "Can't replace file '" + path("d.~txt") + "'");
    // The source is left untouched, and the temporary file is removed even though the replace
    // failed.
    EXPECT_EQ(read("d.txt"), repeat(kAltWord, 2));
    EXPECT_FALSE(has_temp_file(names()));
}

TEST_F(XlatRunTest, WithoutATerminalNothingIsDrawnOrAwaited)
{
    write("q.txt", repeat(kKoi8Word, 5));
    // With the screen off nothing is drawn and nothing waits, so xlat_program is called directly,
    // with no hook.
    run.screen.on = false;
    const std::string blank = platform::headless_screen_text();
    EXPECT_EQ(xlat::xlat_program({"-8", path("q.txt")}, run), 0);
    EXPECT_EQ(read("q.txt"), repeat(kAltWord, 5));
    EXPECT_EQ(platform::headless_screen_text(), blank);
    EXPECT_EQ(run.message.stream, "Translate operation compleet!");
}

TEST_F(XlatRunTest, LongArgumentsAreShortenedOnTheScreenOnly)
{
    // The 60 x's together with the directory make the pattern too long for the window line.
    const std::string pattern = path(std::string(60, 'x') + ".none");
    EXPECT_EQ(run_words({"-8", pattern}), 1);
    EXPECT_EQ(run.message.stream, "File(s) '" + pattern + "' not found!");
    // the window line keeps the tail of the name and its frame intact
    EXPECT_NE(screen_at_wait.find("xxx.none' not found!"), std::string::npos);
    // The screen form is filled to exactly kMessageRoom bytes, while the stream keeps the full
    // pattern.
    EXPECT_EQ(run.message.screen.size(), static_cast<std::size_t>(xlat::kMessageRoom));
}

}  // namespace
