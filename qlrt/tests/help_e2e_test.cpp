// The built qlrt's help, version and usage errors, and its manual page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "qlrt/tests/qlrt_runner.h"

namespace fs = std::filesystem;

namespace {

// The thirteen commands. Each check below loops over all of them.
const std::vector<std::string> kCommands = {"ls",   "get",  "put",     "rm",        "cat",   "init",   "info",
                                            "mv",   "protect", "unprotect", "check", "convert", "squeeze"};

// The page as built beside the program.
fs::path man_page()
{
    // The page lives in the build tree one folder above the program's folder, under
    // share/man/man1.
    return fs::path(QUILLON_BIN_DIR).parent_path() / "share" / "man" / "man1" / "qlrt.1";
}

bool tool_available(const std::string& name)
{
    // command -v exits 0 only when the shell finds the name. Its output is discarded.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(QlrtHelp, EveryCommandHasHelpAndVersion)
{
    QlrtRunner runner;
    for (const std::string& command : kCommands) {
        SCOPED_TRACE(command);
        // Asking for help must exit 0 and write nothing on standard error.
        const QlrtResult help = run_qlrt(runner, {command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "");
        // rfind with position 0 only tests whether the text starts with the string, so this
        // requires the usage line to come first.
        EXPECT_EQ(help.out.rfind("Usage: qlrt " + command + " IMAGE", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos);
        // Here an image name is given for a file that does not exist. --version still answers, and
        // the emptiness check at the end shows no image was made.
        const QlrtResult version = run_qlrt(runner, {command, "x.dsk", "--version"});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out.rfind("qlrt 1.0\n", 0), 0u) << version.out;
    }
    const QlrtResult overview = run_qlrt(runner, {"--help"});
    EXPECT_EQ(overview.status, 0);
    for (const std::string& command : kCommands)
        EXPECT_NE(overview.out.find("\n  " + command + " "), std::string::npos) << command;
    // Help asks nothing of the image: none was made.
    EXPECT_TRUE(fs::is_empty(runner.dir.path));
}

TEST(QlrtHelp, UsageErrorsDoNothing)
{
    QlrtRunner runner;
    // Each case pairs the arguments with the exact text expected on standard error.
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{}, "qlrt: no command given\nTry 'qlrt --help'.\n"},
        {{"copy", "x.dsk"}, "qlrt: unknown command 'copy'\nTry 'qlrt --help'.\n"},
        {{"get", "x.dsk"}, "qlrt: get needs at least one pattern\nTry 'qlrt get --help'.\n"},
        {{"init", "x.dsk", "--blocks", "3"}, "qlrt: --blocks takes a number from 8 to 65535\nTry 'qlrt init --help'.\n"},
        {{"init", "x.dsk"}, "qlrt: x.dsk does not exist: --device or --blocks gives a new image its size\n"
                            "Try 'qlrt init --help'.\n"},
    };
    for (const Case& c : cases) {
        const QlrtResult result = run_qlrt(runner, c.args);
        // Every usage error exits 2 with nothing on standard output. Failures on a volume exit 1
        // instead.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
    // Not even the init cases leave an image behind.
    EXPECT_TRUE(fs::is_empty(runner.dir.path));
}

// The page is well-formed roff (groff warns of nothing), man shows it,
// and it documents every command and every option.
TEST(QlrtHelp, ManualPage)
{
    const fs::path page = man_page();
    // ASSERT stops the test here rather than searching the text of a missing file.
    ASSERT_TRUE(fs::exists(page)) << page;
    const std::string text = file_text(page);
    for (const std::string& command : kCommands)
        EXPECT_NE(text.find(".SS \"" + command + " IMAGE"), std::string::npos) << command;
    // The roff source escapes each hyphen as \-, so the C++ literal "\\-\\-all" searches for the
    // text \-\-all.
    for (const char* option : {"\\-\\-all", "\\-\\-json", "\\-\\-directory", "\\-\\-text", "\\-\\-charset",
                               "\\-\\-as", "\\-\\-force", "\\-\\-device", "\\-\\-blocks", "\\-\\-segments",
                               "\\-\\-volume\\-id", "\\-\\-owner", "\\-\\-logical\\-disk", "\\-\\-layout",
                               "\\-\\-help", "\\-\\-version", "\\-\\-format", "\\-\\-partition",
                               "\\-\\-to", "\\-\\-fix", "EXIT STATUS"})
        EXPECT_NE(text.find(option), std::string::npos) << option;

    // Holds groff's warnings and man's rendered page.
    ScratchDir scratch;
    const std::string quoted = platform::shell_quote(page.string());
    const std::string warnings = (scratch.path / "warnings").string();
    // Where groff or man is not installed, its check is skipped.
    if (tool_available("groff")) {
        // -ww turns on all warnings and -z discards the formatted output, so only warnings reach
        // the file, and that file must stay empty.
        ASSERT_EQ(std::system(("groff -man -Tutf8 -ww -z " + quoted + " 2>" + platform::shell_quote(warnings)).c_str()),
                  0);
        EXPECT_EQ(file_text(warnings), "");
    }
    if (tool_available("man")) {
        const std::string shown = (scratch.path / "shown").string();
        // MANWIDTH=80 fixes the rendering width, and man -l reads the page from this path.
        ASSERT_EQ(std::system(("MANWIDTH=80 man -l " + quoted + " >" + platform::shell_quote(shown) + " 2>" +
                               platform::shell_quote(warnings))
                                  .c_str()),
                  0);
        // The NAME line as man renders it.
        EXPECT_NE(file_text(shown).find("qlrt - RT-11 volumes from the command line"), std::string::npos);
    }
}

}  // namespace
