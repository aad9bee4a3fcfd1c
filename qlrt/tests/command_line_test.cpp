// The command line: what each accepted line sets, and what each refused
// one is told.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qlrt/command_line.h"

namespace {

// Builds the trace label by putting one space between the words: the first word gets none because
// text is still empty, so {"ls", "a.dsk"} gives "ls a.dsk" and an empty list gives "".
std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Expected values for every field the test reads back from QlrtOptions. Each member after operands
// has a default that stands for "the line did not set this", so a case names only what its words
// change.
struct Expected {
    QlrtCommand command;
    std::string image;
    std::vector<std::string> operands;
    std::vector<std::string> logical_disks = {};
    std::string directory = {};
    bool text = false;
    QlrtCharset charset = QlrtCharset::none;
    std::string as_name = {};
    bool force = false;
    bool all = false;
    bool json = false;
    std::string device = {};
    // Empty means no --blocks was given, which the comparison keeps apart from any number,
    // including the accepted extremes 8 and 65535.
    std::optional<uint32_t> blocks = {};
    // Compared with options.init.segments, not a top-level field; 0 is what a line without
    // --segments must leave there.
    uint16_t segments = 0;
    // The "--layout=my" case leaves this default, so the expected layout for my is the same as for
    // a line with no --layout at all; only dy changes it.
    uint8_t layout = kFloppySequential;
};

// One accepted line and everything it must set; every field not named in expected is checked
// against its default too.
struct Accepted {
    std::vector<std::string> words;
    Expected expected;
};

TEST(QlrtCommandLine, AcceptedLines)
{
    // Cases mix positional initialization (command, image, operands, the rest defaulted) with
    // designated initializers, which C++20 requires to follow the declaration order of Expected,
    // so .all must precede .json and .as_name must follow .charset. The expectations show the
    // parser upper-casing -L and --as names ("tools.dsk" becomes "TOOLS.DSK") and lower-casing
    // --device ("RL02" becomes "rl02"). They also show "--" ending the options so "-odd.dsk" is
    // taken as the image, and a value joined to its letter ("-Cout", "-Lgames2.dsk") read the same
    // as one given apart.
    const Accepted cases[] = {
        {{"ls", "a.dsk"}, {QlrtCommand::ls, "a.dsk", {}}},
        {{"ls", "a.dsk", "*.MAC", "A%%.SAV"}, {QlrtCommand::ls, "a.dsk", {"*.MAC", "A%%.SAV"}}},
        // Options anywhere after the command, bundled or apart.
        {{"ls", "-a", "a.dsk", "--json"}, {.command = QlrtCommand::ls, .image = "a.dsk", .operands = {}, .all = true, .json = true}},
        {{"ls", "-a", "--", "-odd.dsk"}, {.command = QlrtCommand::ls, .image = "-odd.dsk", .operands = {}, .all = true}},
        {{"ls", "games.dsk", "-L", "tools.dsk", "-Lgames2.dsk"},
         {.command = QlrtCommand::ls, .image = "games.dsk", .operands = {}, .logical_disks = {"TOOLS.DSK", "GAMES2.DSK"}}},
        {{"ls", "A:", "--layout", "dy"}, {.command = QlrtCommand::ls, .image = "A:", .operands = {}, .layout = kFloppyInterleaved}},
        {{"ls", "b:", "--layout=my"}, {.command = QlrtCommand::ls, .image = "b:", .operands = {}}},
        {{"get", "a.dsk", "*", "-C", "out"}, {.command = QlrtCommand::get, .image = "a.dsk", .operands = {"*"}, .directory = "out"}},
        {{"get", "a.dsk", "-Cout", "-t", "X.TXT"},
         {.command = QlrtCommand::get, .image = "a.dsk", .operands = {"X.TXT"}, .directory = "out", .text = true}},
        {{"get", "a.dsk", "X.TXT", "--directory=out/sub"},
         {.command = QlrtCommand::get, .image = "a.dsk", .operands = {"X.TXT"}, .directory = "out/sub"}},
        // A character set implies text mode.
        {{"cat", "a.dsk", "X.TXT", "--charset", "koi7"},
         {.command = QlrtCommand::cat, .image = "a.dsk", .operands = {"X.TXT"}, .text = true, .charset = QlrtCharset::koi7}},
        {{"put", "a.dsk", "x.txt", "--as", "new.mac", "-tf", "--charset=cp866"},
         {.command = QlrtCommand::put, .image = "a.dsk", .operands = {"x.txt"}, .text = true,
          .charset = QlrtCharset::cp866, .as_name = "NEW.MAC", .force = true}},
        {{"put", "a.dsk", "x", "y", "z"}, {QlrtCommand::put, "a.dsk", {"x", "y", "z"}}},
        {{"rm", "a.dsk", "*.OBJ", "--force"},
         {.command = QlrtCommand::rm, .image = "a.dsk", .operands = {"*.OBJ"}, .force = true}},
        {{"init", "new.dsk", "--device", "RL02", "--segments", "31"},
         {.command = QlrtCommand::init, .image = "new.dsk", .operands = {}, .device = "rl02", .segments = 31}},
        {{"init", "new.dsk", "--blocks=8"}, {.command = QlrtCommand::init, .image = "new.dsk", .operands = {}, .blocks = 8}},
        {{"init", "new.dsk", "--blocks", "65535"},
         {.command = QlrtCommand::init, .image = "new.dsk", .operands = {}, .blocks = 65535}},
        {{"info", "a.dsk", "--json"}, {.command = QlrtCommand::info, .image = "a.dsk", .operands = {}, .json = true}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(joined(c.words));
        // A fresh QlrtOptions for each case, so nothing set by an earlier line can make a later
        // one pass.
        QlrtOptions options;
        std::string error;
        // A failed ASSERT returns from the whole test, so later cases go unchecked; the streamed
        // error text shows why the parser refused the line.
        ASSERT_EQ(qlrt_parse_command_line(c.words, options, error), 0) << error;
        const Expected& e = c.expected;
        EXPECT_EQ(options.command, e.command);
        EXPECT_EQ(options.image, e.image);
        EXPECT_EQ(options.operands, e.operands);
        EXPECT_EQ(options.logical_disks, e.logical_disks);
        EXPECT_EQ(options.directory, e.directory);
        EXPECT_EQ(options.text, e.text);
        EXPECT_EQ(options.charset, e.charset);
        EXPECT_EQ(options.as_name, e.as_name);
        EXPECT_EQ(options.force, e.force);
        EXPECT_EQ(options.all, e.all);
        EXPECT_EQ(options.json, e.json);
        EXPECT_EQ(options.device, e.device);
        EXPECT_EQ(options.blocks, e.blocks);
        EXPECT_EQ(options.init.segments, e.segments);
        EXPECT_EQ(options.layout, e.layout);
        // No accepted line in this table asks for help or version, so both must stay false; those
        // lines are checked separately.
        EXPECT_FALSE(options.help);
        EXPECT_FALSE(options.version);
    }
}

// The container options and the commands of volume upkeep.
TEST(QlrtCommandLine, ContainersAndUpkeep)
{
    // Filled positionally, so each case's values run in this order: words, command, operands,
    // format, partition, to, fix, json, force.
    struct Case {
        std::vector<std::string> words;
        QlrtCommand command;
        std::vector<std::string> operands;
        // An empty optional means the option was absent. Partition 0 is a real value here and
        // differs from {}.
        std::optional<RtContainerKind> format;
        std::optional<uint32_t> partition;
        std::optional<RtContainerKind> to;
        bool fix;
        bool json;
        bool force;
    };
    // Format names are matched regardless of case ("RX01" gives rx01), and "-p0" is read like "-p
    // 0". For convert, the operand list holds the image to write while the image field holds the
    // source, and -f sets force even when it comes before the image.
    const Case cases[] = {
        {{"ls", "d.img", "--format", "RX01"}, QlrtCommand::ls, {}, RtContainerKind::rx01, {}, {}, false, false, false},
        {{"get", "big.dsk", "-p", "2", "*"}, QlrtCommand::get, {"*"}, {}, 2u, {}, false, false, false},
        {{"init", "big.dsk", "-p0", "--format=flat"}, QlrtCommand::init, {}, RtContainerKind::flat, 0u, {}, false,
         false, false},
        {{"info", "d.imd", "--partition=1", "--format", "imd"}, QlrtCommand::info, {}, RtContainerKind::imd, 1u, {},
         false, false, false},
        {{"convert", "a.dsk", "b.imd", "--to", "imd"}, QlrtCommand::convert, {"b.imd"}, {}, {}, RtContainerKind::imd,
         false, false, false},
        {{"convert", "--to=rx02", "-f", "a.imd", "b.dsk", "--format", "imd"}, QlrtCommand::convert, {"b.dsk"},
         RtContainerKind::imd, {}, RtContainerKind::rx02, false, false, true},
        {{"mv", "a.dsk", "old.mac", "NEW.MAC"}, QlrtCommand::mv, {"old.mac", "NEW.MAC"}, {}, {}, {}, false, false, false},
        {{"protect", "a.dsk", "*.SAV", "X"}, QlrtCommand::protect, {"*.SAV", "X"}, {}, {}, {}, false, false, false},
        {{"unprotect", "a.dsk", "*"}, QlrtCommand::unprotect, {"*"}, {}, {}, {}, false, false, false},
        {{"check", "a.dsk", "--fix", "--json"}, QlrtCommand::check, {}, {}, {}, {}, true, true, false},
        {{"squeeze", "-p", "1", "big.dsk", "--json"}, QlrtCommand::squeeze, {}, {}, 1u, {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.words));
        QlrtOptions options;
        std::string error;
        ASSERT_EQ(qlrt_parse_command_line(c.words, options, error), 0) << error;
        EXPECT_EQ(options.command, c.command);
        EXPECT_EQ(options.operands, c.operands);
        EXPECT_EQ(options.format, c.format);
        EXPECT_EQ(options.partition, c.partition);
        EXPECT_EQ(options.to, c.to);
        EXPECT_EQ(options.fix, c.fix);
        EXPECT_EQ(options.json, c.json);
        EXPECT_EQ(options.force, c.force);
    }
}

// An empty value after "=" still counts as given: owner becomes an engaged optional holding "",
// not an absent one. The volume id keeps its blank and its case.
TEST(QlrtCommandLine, HomeBlockIds)
{
    QlrtOptions options;
    std::string error;
    ASSERT_EQ(qlrt_parse_command_line({"init", "n.dsk", "--blocks", "100", "--volume-id", "BUILD 7", "--owner="},
                                      options, error),
              0)
        << error;
    EXPECT_EQ(options.init.volume_id, std::optional<std::string>("BUILD 7"));
    EXPECT_EQ(options.init.owner, std::optional<std::string>(""));
}

// says is matched as a substring of the error, so the parser may add text around it.
struct Refused {
    std::vector<std::string> words;
    const char* says;  // part of the error
};

TEST(QlrtCommandLine, RefusedLines)
{
    // The --as cases refuse a name too long before the dot, an extension of four letters, a
    // hyphen, and an empty name. Numbers are bounded: -p up to 65535, --blocks from 8 to 65535
    // with no suffix or sign, and --segments from 1 to 31. --device and --blocks together are
    // refused, as is either one with -L. --owner is refused for bytes above 0x7F, which are not
    // printable ASCII. "--layout dy" on a file is refused although it is accepted for "A:".
    const Refused cases[] = {
        {{}, "no command"},
        {{"list", "a.dsk"}, "unknown command 'list'"},
        {{"ls"}, "ls needs an image"},
        {{"ls", "a.dsk", "--bogus"}, "unknown option --bogus"},
        {{"ls", "a.dsk", "-z"}, "unknown option -z"},
        {{"ls", "a.dsk", "--as", "X"}, "ls takes no option --as"},
        {{"ls", "a.dsk", "-t"}, "ls takes no option -t"},
        {{"get", "a.dsk"}, "get needs at least one pattern"},
        {{"get", "a.dsk", "X", "-C"}, "option -C needs a value"},
        {{"get", "a.dsk", "X", "--json"}, "get takes no option --json"},
        {{"get", "a.dsk", "X", "--charset", "utf8"}, "unknown character set 'utf8'"},
        {{"rm", "a.dsk"}, "rm needs at least one pattern"},
        {{"rm", "a.dsk", "X", "--force=yes"}, "option --force takes no value"},
        {{"put", "a.dsk"}, "put needs at least one file"},
        {{"put", "a.dsk", "x", "y", "--as", "Z.TXT"}, "--as names one file"},
        {{"put", "a.dsk", "x", "--as", "TOOLONGNAME.TXT"}, "is no RT-11 file name"},
        {{"put", "a.dsk", "x", "--as", "A.TEXT"}, "is no RT-11 file name"},
        {{"put", "a.dsk", "x", "--as", "A-B.TXT"}, "is no RT-11 file name"},
        {{"put", "a.dsk", "x", "--as", ".TXT"}, "is no RT-11 file name"},
        {{"cat", "a.dsk"}, "cat takes one file name"},
        {{"cat", "a.dsk", "X", "Y"}, "cat takes one file name"},
        {{"info", "a.dsk", "X"}, "info takes no operand"},
        {{"check", "a.dsk", "X"}, "check takes no operand"},
        {{"squeeze", "a.dsk", "X"}, "squeeze takes no operand"},
        {{"squeeze", "a.dsk", "--fix"}, "squeeze takes no option --fix"},
        {{"squeeze", "a.dsk", "-f"}, "squeeze takes no option -f"},
        {{"ls", "a.dsk", "--fix"}, "ls takes no option --fix"},
        {{"mv", "a.dsk", "X.TXT"}, "mv takes the file's name and its new name"},
        {{"mv", "a.dsk", "X", "Y", "Z"}, "mv takes the file's name and its new name"},
        {{"protect", "a.dsk"}, "protect needs at least one pattern"},
        {{"unprotect", "a.dsk"}, "unprotect needs at least one pattern"},
        {{"convert", "a.dsk", "b.dsk"}, "convert needs --to"},
        {{"convert", "a.dsk", "--to", "imd"}, "convert takes the image to write"},
        {{"convert", "a.dsk", "b", "--to", "raw"}, "unknown format 'raw' for --to"},
        {{"convert", "a.dsk", "b", "--to", "partitioned"}, "unknown format 'partitioned' for --to"},
        {{"ls", "a.dsk", "--to", "imd"}, "ls takes no option --to"},
        {{"ls", "a.dsk", "--format", "rx03"}, "unknown format 'rx03' for --format"},
        {{"ls", "a.dsk", "-p", "x"}, "-p takes a partition number"},
        {{"ls", "a.dsk", "-p", "65536"}, "-p takes a partition number"},
        {{"ls", "A:", "-p", "1"}, "--format and -p are for image files"},
        {{"ls", "B:", "--format", "imd"}, "--format and -p are for image files"},
        {{"init", "a.dsk", "X"}, "init takes no operand"},
        {{"init", "a.dsk", "--device", "rl03"}, "unknown device 'rl03'"},
        {{"init", "a.dsk", "--blocks", "7"}, "--blocks takes a number from 8 to 65535"},
        {{"init", "a.dsk", "--blocks", "65536"}, "--blocks takes a number from 8 to 65535"},
        {{"init", "a.dsk", "--blocks", "12k"}, "--blocks takes a number from 8 to 65535"},
        {{"init", "a.dsk", "--blocks", "-5"}, "--blocks takes a number from 8 to 65535"},
        {{"init", "a.dsk", "--segments", "0"}, "--segments takes a number from 1 to 31"},
        {{"init", "a.dsk", "--segments", "32"}, "--segments takes a number from 1 to 31"},
        {{"init", "a.dsk", "--device", "rl01", "--blocks", "100"}, "give one"},
        {{"init", "a.dsk", "-L", "X.DSK", "--blocks", "100"}, "no --device or --blocks with -L"},
        {{"init", "a.dsk", "--volume-id", "THIRTEEN CHAR"}, "at most 12 printable ASCII"},
        {{"init", "a.dsk", "--owner", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"}, "at most 12 printable ASCII"},
        {{"ls", "a.dsk", "-L", "NOT*.DSK"}, "is no RT-11 file name"},
        {{"ls", "a.dsk", "--layout", "dz"}, "unknown layout 'dz'"},
        {{"ls", "a.dsk", "--layout", "dy"}, "--layout is for the floppies"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(joined(c.words));
        QlrtOptions options;
        std::string error;
        // -1 is the refusal status, against 0 for every accepted line above.
        EXPECT_EQ(qlrt_parse_command_line(c.words, options, error), -1);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// --help and --version answer whatever else the line lacks; an option the
// command does not take in front of them is still an error.
TEST(QlrtCommandLine, HelpAndVersion)
{
    struct Case {
        std::vector<std::string> words;
        bool help;
        bool version;
        QlrtCommand command;
    };
    // --help and --version succeed without an image, and a command given before them is still
    // recorded. In "rm --version --bogus" the unknown option after --version does not turn the
    // line into an error.
    const Case cases[] = {
        {{"--help"}, true, false, QlrtCommand::none},
        {{"-h"}, true, false, QlrtCommand::none},
        {{"--version"}, false, true, QlrtCommand::none},
        {{"get", "--help"}, true, false, QlrtCommand::get},
        {{"put", "-h"}, true, false, QlrtCommand::put},
        {{"init", "x.dsk", "--version"}, false, true, QlrtCommand::init},
        {{"rm", "--version", "--bogus"}, false, true, QlrtCommand::rm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.words));
        QlrtOptions options;
        std::string error;
        ASSERT_EQ(qlrt_parse_command_line(c.words, options, error), 0) << error;
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
        EXPECT_EQ(options.command, c.command);
    }
    QlrtOptions options;
    std::string error;
    // Here the option ls does not take comes before --help, so the line is refused rather than
    // answered with help.
    EXPECT_EQ(qlrt_parse_command_line({"ls", "--as", "X", "--help"}, options, error), -1);
}

TEST(QlrtCommandLine, FloppyDrives)
{
    struct Case {
        const char* image;
        int drive;
    };
    // Only "A:" and "B:", in either case and with nothing around them, name drives 0 and 1. "C:",
    // trailing text, a missing colon, a file name and a path all give -1.
    const Case cases[] = {{"A:", 0}, {"a:", 0}, {"B:", 1}, {"b:", 1}, {"C:", -1},
                          {"A:x", -1}, {"A", -1}, {"a.dsk", -1}, {"./A:", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(qlrt_floppy_drive(c.image), c.drive) << c.image;
}

}  // namespace
