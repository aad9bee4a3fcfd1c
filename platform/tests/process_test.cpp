// Starting programs: the interpreter, "> nul", quoting, the program's
// own directory.
#include <unistd.h>

#include <cstdlib>

#include "platform/process.h"
#include "platform/tests/scratch_dir.h"

namespace platform_test {
namespace {

using namespace platform;

// Fixture that makes the interpreter choice start from a known state and puts the environment back
// afterwards.
class ProcessTest : public ScratchDir {
protected:
    // COMSPEC is removed and SHELL set to /bin/sh, so command_interpreter sees only SHELL unless a
    // test sets COMSPEC itself.
    void SetUp() override {
        ScratchDir::SetUp();
        const char* comspec = std::getenv("COMSPEC");
        const char* shell = std::getenv("SHELL");
        had_comspec_ = comspec != nullptr;
        had_shell_ = shell != nullptr;
        if (had_comspec_) comspec_ = comspec;
        if (had_shell_) shell_ = shell;
        unsetenv("COMSPEC");
        setenv("SHELL", "/bin/sh", 1);
        map_drive_d();
    }
    // Restores each variable as it was, unsetting it if it had not been set before.
    void TearDown() override {
        if (had_comspec_) setenv("COMSPEC", comspec_.c_str(), 1);
        else unsetenv("COMSPEC");
        if (had_shell_) setenv("SHELL", shell_.c_str(), 1);
        else unsetenv("SHELL");
        ScratchDir::TearDown();
    }
    // Kept apart from the strings so that an unset variable and one set to an empty value are
    // restored differently.
    bool had_comspec_ = false;
    bool had_shell_ = false;
    std::string comspec_;
    std::string shell_;
};

// COMSPEC wins over SHELL, SHELL over the /bin/sh default. With COMSPEC unset, env_get("COMSPEC")
// still answers with the chosen interpreter, "/bin/sh" here.
TEST_F(ProcessTest, InterpreterChoice) {
    EXPECT_EQ(command_interpreter(), "/bin/sh");
    EXPECT_EQ(env_get("COMSPEC"), std::optional<std::string>("/bin/sh"));
    setenv("SHELL", "/bin/bash", 1);
    EXPECT_EQ(command_interpreter(), "/bin/bash");
    setenv("COMSPEC", "/bin/dash", 1);
    EXPECT_EQ(command_interpreter(), "/bin/dash");
    EXPECT_EQ(env_get("COMSPEC"), std::optional<std::string>("/bin/dash"));
    unsetenv("COMSPEC");
    unsetenv("SHELL");
    EXPECT_EQ(command_interpreter(), "/bin/sh");
    EXPECT_EQ(env_get("QUILLON_SURELY_UNSET_VARIABLE"), std::nullopt);
}

TEST_F(ProcessTest, ProgramDirectoryHoldsThisTest) {
    const std::string dir = program_directory();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    EXPECT_EQ(access((dir + "/dos_tests").c_str(), X_OK) == 0 ||
                  access((dir + "/platform_tests").c_str(), X_OK) == 0,
              true)
        << dir;
}

// The file shows up under work/, so the command runs in the directory change_directory set.
// run_command's result tells whether the command started, so "exit 3" still gives 0.
TEST_F(ProcessTest, RunCommandRunsInTheCurrentDirectory) {
    make_dir("work");
    ASSERT_EQ(change_directory("work"), 0);
    EXPECT_EQ(run_command("echo made > out.txt"), 0);
    EXPECT_EQ(read_file("work/out.txt"), "made\n");
    // The exit status is not a failure to start.
    EXPECT_EQ(run_command("exit 3"), 0);
}

// Redirecting to nul in either case goes to the null device and makes no file.
TEST_F(ProcessTest, NulIsTheNullDevice) {
    EXPECT_EQ(run_command("echo hidden > nul"), 0);
    EXPECT_EQ(run_command("echo hidden >NUL"), 0);
    EXPECT_FALSE(exists("nul"));
    EXPECT_FALSE(exists("NUL"));
    // A name that only begins with "nul" is a file of its own.
    EXPECT_EQ(run_command("echo kept > nullfile"), 0);
    EXPECT_EQ(read_file("nullfile"), "kept\n");
}

// Only a redirection target that is nul in any case, with an optional trailing colon, is
// rewritten: "prog < nul: && next" becomes "prog < /dev/null && next". Quoted or backslash-escaped
// text, a plain argument, a name that only begins with nul and a '>' with no target are left
// alone.
TEST_F(ProcessTest, NullRedirectionRewrite) {
    struct Case {
        const char* line;
        const char* rewritten;
    };
    const Case cases[] = {
        {"qlview -bw help > nul", "qlview -bw help > /dev/null"},
        {"prog >nul", "prog >/dev/null"},
        {"prog >> NUL", "prog >> /dev/null"},
        {"prog 2> nul", "prog 2> /dev/null"},
        {"prog < nul: && next", "prog < /dev/null && next"},
        {"prog > nul;next", "prog > /dev/null;next"},
        {"prog > nullfile", "prog > nullfile"},
        {"prog nul", "prog nul"},
        {"echo '> nul'", "echo '> nul'"},
        {"echo \"a > nul\" > nul", "echo \"a > nul\" > /dev/null"},
        {"echo \\> nul", "echo \\> nul"},
        {"prog >", "prog >"},
    };
    for (const Case& c : cases) EXPECT_EQ(dos_null_redirections(c.line), c.rewritten) << c.line;
}

TEST_F(ProcessTest, LongCommandLinesAreWhole) {
    std::string word(400, 'x');
    EXPECT_EQ(run_command("printf %s " + word + " > long.txt"), 0);
    EXPECT_EQ(read_file("long.txt"), word);
}

// The name holds quotes, $(), backticks, a semicolon, a backslash, a star and a newline; cat must
// read it as one file, and the missing touch files show no part of it ran as a command. Embedded
// quotes close, escape and reopen: "it's" becomes 'it'\''s'.
TEST_F(ProcessTest, QuotedHostilePathStaysOneWord) {
    const std::string hostile = "a b'c\"d$(touch pwned)`touch pwned2`;touch pwned3 \\ *\n.txt";
    write_file(hostile, "payload");
    EXPECT_EQ(run_command("cat " + shell_quote(path(hostile)) + " > copy.txt"), 0);
    EXPECT_EQ(read_file("copy.txt"), "payload");
    EXPECT_FALSE(exists("pwned"));
    EXPECT_FALSE(exists("pwned2"));
    EXPECT_FALSE(exists("pwned3"));
    EXPECT_EQ(shell_quote(""), "''");
    EXPECT_EQ(shell_quote("it's"), "'it'\\''s'");
}

// A script with a shebang line runs directly. A missing program gives -1 with errno ENOENT, and a
// COMSPEC naming a missing shell makes run_command fail with -1 rather than fall back to SHELL.
TEST_F(ProcessTest, RunProgram) {
    write_file("script.sh", "#!/bin/sh\necho ran > ran.txt\n");
    ASSERT_EQ(chmod(path("script.sh").c_str(), 0755), 0);
    EXPECT_EQ(run_program(path("script.sh")), 0);
    EXPECT_EQ(read_file("ran.txt"), "ran\n");
    errno = 0;
    EXPECT_EQ(run_program(path("missing-program")), -1);
    EXPECT_EQ(errno, ENOENT);
    setenv("COMSPEC", path("missing-shell").c_str(), 1);
    EXPECT_EQ(run_command("true"), -1);
}

}  // namespace
}  // namespace platform_test
