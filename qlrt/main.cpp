// qlrt: RT-11 volumes from the command line and from scripts.  Reads the
// command line, answers --help and --version, and runs the command.
#include <cstdio>
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/help_text.h"
#include "qlrt/messages.h"
#include "qlrt/progress_line.h"
#include "qlrt/stop_request.h"

namespace {

// Hands the parsed options to the command's run function and passes its exit status through;
// QlrtCommand::none runs nothing and yields the usage status.
int run(const QlrtOptions& options)
{
    switch (options.command) {
    case QlrtCommand::ls:
        return qlrt_run_ls(options);
    case QlrtCommand::get:
        return qlrt_run_get(options);
    case QlrtCommand::put:
        return qlrt_run_put(options);
    case QlrtCommand::rm:
        return qlrt_run_rm(options);
    case QlrtCommand::cat:
        return qlrt_run_cat(options);
    case QlrtCommand::init:
        return qlrt_run_init(options);
    case QlrtCommand::info:
        return qlrt_run_info(options);
    case QlrtCommand::mv:
        return qlrt_run_mv(options);
    case QlrtCommand::protect:
        return qlrt_run_protect(options);
    case QlrtCommand::unprotect:
        return qlrt_run_unprotect(options);
    case QlrtCommand::check:
        return qlrt_run_check(options);
    case QlrtCommand::convert:
        return qlrt_run_convert(options);
    case QlrtCommand::squeeze:
        return qlrt_run_squeeze(options);
    case QlrtCommand::none:
        break;
    }
    return kQlrtUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0], the program's own name, is skipped, so the parser sees only the words after it.
    const std::vector<std::string> words(argv + 1, argv + argc);
    QlrtOptions options;
    std::string error;
    // On a parse error options.command may already be set, so the hint can point at that command's
    // help rather than the program's.
    if (qlrt_parse_command_line(words, options, error) != 0) {
        qlrt_report_usage(error, qlrt_usage_hint(options.command));
        return kQlrtUsage;
    }
    // Help and version are answered before any stop handler or progress line is set up and without
    // opening a volume; help wins when both are asked.
    if (options.help || options.version) {
        const std::string text = options.help ? qlrt_help(options.command) : qlrt_version_text();
        std::fputs(text.c_str(), stdout);
        return kQlrtDone;
    }
    // Set up only now, so that a command's work can be stopped between files and the exit status
    // reflects the signal.
    qlrt_stop_install();
    qlrt_progress_start();
    return run(options);
}
