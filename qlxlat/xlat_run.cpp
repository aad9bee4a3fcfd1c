// The recoder's flow: banner, command line, file list, one file after the
// other, closing message.
#include "qlxlat/xlat_run.h"

#include "qlxlat/convert_file.h"
#include "qlxlat/file_list.h"

namespace xlat {

namespace {

// The usage text for the error stream: the window's lines in order.
std::string usage_stream_text(const char* reason)
{
    // The same lines as the usage window, without its blank rows and its key prompt. Because it is
    // plain text, it can be printed once the terminal has been given back.
    return std::string("Usage: ") + reason +
           "\n"
           "qlxlat -{78aks} file(s) [file(s) ...]\n"
           "Translate a cyrillic codes in selected file(s):\n"
           "-7  from KOI7-2 to ALT;     -8  from KOI8 to ALT;\n"
           "-a  from KOI7-SISO to ALT;  -k  from ALT to KOI8;\n"
           "-s  from ALT to KOI7-SISO;  -o  outfile: name.~ext\n";
}

// The whole file list is built before any file is converted. The first failure ends the run, and
// the files after it are left unconverted.
int run_files(XlatRun& run)
{
    xlat_open_file_window(run.screen);
    if (build_file_list(run) != 0)
        return -1;
    for (const FileEntry& entry : run.files) {
        if (convert_file(run, entry) != 0)
            return -1;
    }
    run.message = make_message(kMsgDone, std::string(), false);
    return 0;
}

}  // namespace

int xlat_fail(XlatRun& run, const char* format, const std::string& arg)
{
    run.message = make_message(format, arg, true);
    return -1;
}

int xlat_program(const std::vector<std::string>& words, XlatRun& run)
{
    run.usage_text.clear();
    xlat_screen_start(run.screen);
    if (parse_command_line(words, run.options) != 0) {
        run.usage_text = usage_stream_text(run.options.usage_reason);
        // On a wrong command line the closing message is emptied, so only usage_text remains to be
        // printed. xlat_show_usage waits for a key and closes the banner itself.
        run.message = XlatMessage{};
        xlat_show_usage(run.screen, run.options.usage_reason);
        return 1;
    }
    const int result = run_files(run);
    // The message window is shown both after a failure and after success, and it closes every
    // window. Any nonzero result becomes exit status 1.
    recode_fatal(run.screen, run.message.screen);
    return result == 0 ? 0 : 1;
}

}  // namespace xlat
