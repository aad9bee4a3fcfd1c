/*
 * Holds every help text as a constant string and picks one by command. qlrt_help looks the command
 * up in a table that pairs each command with its text and appends the shared option list, or falls
 * back to the program overview. qlrt_version_text and qlrt_usage_hint build the two short messages
 * around the version constant and the command's name. All output is fixed text that the caller
 * writes as it stands.
 */
#include "qlrt/help_text.h"

#include <array>

namespace {

// The program-wide help, returned for QlrtCommand::none and for any command the table lacks; it
// carries its own option list, so kCommonOptions is never appended to it.
constexpr const char* kOverview =
    "Usage: qlrt COMMAND IMAGE [ARGUMENTS] [OPTIONS]\n"
    "RT-11 volumes from the command line: disk-image files, or A: and B: for\n"
    "the floppies that QUILLON_FDA and QUILLON_FDB map.\n"
    "\n"
    "Commands:\n"
    "  ls   IMAGE [PATTERN...]          list files\n"
    "  get  IMAGE PATTERN... [-C DIR]   copy files out\n"
    "  put  IMAGE FILE... [--as NAME]   copy Linux files in\n"
    "  rm   IMAGE PATTERN...            delete files\n"
    "  cat  IMAGE NAME                  one file to standard output\n"
    "  init IMAGE [--device TYPE | --blocks N] [--segments N]\n"
    "                                   give a volume a new, empty directory\n"
    "  info IMAGE                       the image, the volume's ids, sizes and use\n"
    "  mv   IMAGE OLD NEW               rename a file\n"
    "  protect   IMAGE PATTERN...       protect files against deletion\n"
    "  unprotect IMAGE PATTERN...       take the protection away\n"
    "  check IMAGE [--fix]              look for damage (and repair what is sure)\n"
    "  squeeze IMAGE                    pack the files: all free space in one area\n"
    "  convert IMAGE OUT --to FORMAT    copy the volume into another kind of image\n"
    "\n"
    "Options of every command:\n"
    "  -L NAME.DSK      enter a logical disk (repeat to go deeper)\n"
    "  -p N             partition N of a partitioned disk (0 is the first)\n"
    "  --format flat|rx01|rx02|imd\n"
    "                   what the image file is, instead of telling it from its\n"
    "                   content and size\n"
    "  --layout my|dy   the sector layout of a floppy (default my)\n"
    "  -h, --help       this help, or a command's own\n"
    "  --version        the program's version\n"
    "\n"
    "Patterns: * any run of characters, % (or ?) one; NAME and TYPE are matched\n"
    "apart; quote them so that the shell leaves them alone.\n"
    "Exit status: 0 done, 1 a file or the volume failed, 2 usage error,\n"
    "128 + N stopped by signal N (130 for Ctrl-C).\n"
    "'qlrt COMMAND --help' tells more; the manual page is qlrt(1).\n";

// Each command text starts with its usage line and ends with its own options and a newline;
// kCommonOptions begins with another newline, which leaves one blank line between the two lists.
constexpr const char* kLs =
    "Usage: qlrt ls IMAGE [PATTERN...] [-a] [--json] [-L NAME.DSK]\n"
    "Lists the files of the volume in directory order: name, blocks, P for a\n"
    "protected file, date, start block; then 'N Files, N Blocks' and\n"
    "'N Free blocks'.  No pattern lists every file.\n"
    "\n"
    "  -a, --all   also the empty areas and tentative entries\n"
    "  --json      one JSON object a line for each entry, nothing else\n";

// kCat refers back to this text with "see get" for -t, so the two should describe text conversion
// and --charset in the same terms.
constexpr const char* kGet =
    "Usage: qlrt get IMAGE PATTERN... [-C DIR] [-t] [--charset SET]\n"
    "Copies the files that match into the current folder (or DIR) under their\n"
    "RT-11 names, with their dates.  An existing Linux file is replaced only\n"
    "once the new copy is whole.\n"
    "\n"
    "  -C, --directory DIR   write into DIR\n"
    "  -t, --text            RT-11 text (CR LF, NUL padding, Ctrl-Z end) becomes\n"
    "                        Linux text (LF)\n"
    "  --charset koi8|koi7|cp866\n"
    "                        the RT-11 files' Cyrillic code; written as UTF-8\n"
    "                        (implies -t)\n";

// The rules stated here (replace only once whole, numbered variants within one run, --force for
// protected files) are what a user relies on, so they should change together with the put command.
constexpr const char* kPut =
    "Usage: qlrt put IMAGE FILE... [--as NAME.TYP] [-t] [--charset SET] [--force]\n"
    "Copies Linux files into the volume under RT-11 names made of theirs\n"
    "(letters upper case, Cyrillic spelled in Latin, at most 6.3 characters),\n"
    "dated as the files are.  A file of the same name is replaced once the new\n"
    "one is whole; a later file of the same command that comes to a name just\n"
    "written takes a numbered variant (LONGN1.TXT).\n"
    "\n"
    "  --as NAME.TYP   the RT-11 name of the one file given\n"
    "  -t, --text      Linux text (LF) becomes RT-11 text (CR LF)\n"
    "  --charset koi8|koi7|cp866\n"
    "                  UTF-8 text recoded into that Cyrillic code (implies -t)\n"
    "  -f, --force     replace protected files too\n";

// Kept in line with kProtect, which names rm as a command that leaves protected files alone unless
// told --force.
constexpr const char* kRm =
    "Usage: qlrt rm IMAGE PATTERN... [--force]\n"
    "Deletes the files that match: each becomes an empty area.\n"
    "\n"
    "  -f, --force   delete protected files too\n";

constexpr const char* kCat =
    "Usage: qlrt cat IMAGE NAME [-t] [--charset SET]\n"
    "Writes one file to standard output (every block of it, unless -t).\n"
    "\n"
    "  -t, --text    as Linux text (see get)\n"
    "  --charset koi8|koi7|cp866   recoded to UTF-8 (implies -t)\n";

// The sizes quoted here (8 to 65535 blocks, 1 to 31 segments, 12-character ids) are the limits a
// user will expect the parser to enforce.
constexpr const char* kInit =
    "Usage: qlrt init IMAGE [--device TYPE | --blocks N] [--segments N]\n"
    "                 [--volume-id ID] [--owner NAME] [--force]\n"
    "Gives the volume a new, empty directory.  A missing image file is\n"
    "created (--device or --blocks give its size): for rx01 and rx02 an image\n"
    "in the floppy's physical sector order, with --format imd an ImageDisk\n"
    "floppy (rx01, rx02 or rx50), with --format flat a flat image.  An existing\n"
    "one keeps its size (the size RT-11 gives a disk of that size) unless told;\n"
    "-p N initializes one partition of a partitioned disk.\n"
    "A volume that holds files, or a file that holds something else, is\n"
    "initialized only with --force.\n"
    "\n"
    "  --device TYPE     rx01, rx02, rx50, rk05, rl01 or rl02: the volume RT-11\n"
    "                    makes on that disk (a new image has the whole disk's size)\n"
    "  --blocks N        a volume of N blocks, 8 to 65535\n"
    "  --segments N      directory segments, 1 to 31 (default: one per 512\n"
    "                    blocks and one more)\n"
    "  --volume-id ID    the home block's volume id (12 ASCII characters)\n"
    "  --owner NAME      the home block's owner name (12 ASCII characters)\n"
    "  -f, --force       initialize whatever the image holds\n";

constexpr const char* kInfo =
    "Usage: qlrt info IMAGE [--json] [-L NAME.DSK]\n"
    "What the image file is (flat, RX01 or RX02 in physical order, ImageDisk,\n"
    "partitioned), the home block's ids, the device's and the volume's size,\n"
    "the segments allotted and in use, files, used and free blocks.  A\n"
    "partitioned disk without -p shows its partitions alone.\n"
    "\n"
    "  --json   the same as one JSON object\n";

// Unlike kRm and kProtect, mv takes one OLD name; a pattern is accepted only when it matches a
// single file.
constexpr const char* kMv =
    "Usage: qlrt mv IMAGE OLD NEW\n"
    "Gives the file OLD (a name, or a pattern that matches one file) the RT-11\n"
    "name NEW.  Only the name changes; a protected file may be renamed.  A name\n"
    "another file has, or one that is no RT-11 name, is refused.\n";

constexpr const char* kProtect =
    "Usage: qlrt protect IMAGE PATTERN...\n"
    "Protects the files that match: rm and put then leave them alone unless\n"
    "told --force.\n";

constexpr const char* kUnprotect =
    "Usage: qlrt unprotect IMAGE PATTERN...\n"
    "Takes the protection away from the files that match.\n";

// Exit status here depends only on errors, so a volume with warnings alone still gives 0.
constexpr const char* kCheck =
    "Usage: qlrt check IMAGE [--fix] [--json]\n"
    "Reads the home block, the directory's segments and entries and the\n"
    "space they describe, and says what is wrong, one finding a line with\n"
    "its segment and entry: an error (the volume can lose data if written)\n"
    "or a warning (it reads, but something is odd).  Writes nothing.\n"
    "Exit status 0 when there is no error (warnings allowed), 1 when there is.\n"
    "\n"
    "  --fix    first repair what needs no guess (the home block's checksum,\n"
    "           tentative entries made empty, adjacent empty areas joined; the\n"
    "           directory only when it has no error), saying each repair\n"
    "  --json   one JSON object a line: level, segment, entry, text\n";

constexpr const char* kConvert =
    "Usage: qlrt convert IMAGE OUT --to flat|rx01|rx02|imd [--force]\n"
    "Copies the volume block by block into a new image file OUT of the kind\n"
    "asked: flat, RX01 or RX02 in physical sector order, or ImageDisk (the\n"
    "source's own floppy, else the smallest of RX01, RX50, RX02 that holds the\n"
    "volume).  The new image is read back and must list the same files with\n"
    "the same bytes before it takes the name OUT.\n"
    "\n"
    "  --to FORMAT   the kind of image to write\n"
    "  -f, --force   replace an existing OUT\n";

// States the squeeze exit rule: files that stay are not a failure and give 0.
constexpr const char* kSqueeze =
    "Usage: qlrt squeeze IMAGE [--json]\n"
    "Moves the files towards the start of the volume, in their order, so that\n"
    "the free space becomes one area at the end, and writes the directory\n"
    "anew in as few segments as it needs.  A file's copy is whole on the disk\n"
    "before the directory points at it: a failure or Ctrl-C leaves a sound,\n"
    "partly squeezed volume with every file whole (squeeze again to finish).\n"
    "Files of type BAD stay, with the free space in front of them.  Says how\n"
    "many files moved and stayed, each file that stayed and why, and the free\n"
    "space left.  A file that stays is no failure: the exit status is 0.\n"
    "\n"
    "  --json   the report as one JSON object\n";

// One row of the lookup table: a command and its help text without the common options.
struct CommandHelp {
    QlrtCommand command;
    const char* text;
};

// Thirteen rows, one for each command that main dispatches; a new command needs a row here and a
// larger size, or its --help shows the overview.
constexpr std::array<CommandHelp, 13> kHelp{{
    {QlrtCommand::ls, kLs},
    {QlrtCommand::get, kGet},
    {QlrtCommand::put, kPut},
    {QlrtCommand::rm, kRm},
    {QlrtCommand::cat, kCat},
    {QlrtCommand::init, kInit},
    {QlrtCommand::info, kInfo},
    {QlrtCommand::mv, kMv},
    {QlrtCommand::protect, kProtect},
    {QlrtCommand::unprotect, kUnprotect},
    {QlrtCommand::check, kCheck},
    {QlrtCommand::convert, kConvert},
    {QlrtCommand::squeeze, kSqueeze},
}};

// Appended to every command's text, so each command's help ends with the options all commands
// accept, including the long form --partition.
constexpr const char* kCommonOptions =
    "\n"
    "  -L NAME.DSK      enter a logical disk (repeat to go deeper)\n"
    "  -p, --partition N   partition N of a partitioned disk (0 is the first)\n"
    "  --format flat|rx01|rx02|imd   the image file's kind, not told from it\n"
    "  --layout my|dy   the sector layout of a floppy in A: or B:\n"
    "  -h, --help       this help\n"
    "  --version        the program's version\n";

}  // namespace

// Linear search over the rows; the first row whose command matches wins, so a duplicate row would
// hide any later one.
std::string qlrt_help(QlrtCommand command)
{
    for (const CommandHelp& help : kHelp)
        if (help.command == command)
            return std::string(help.text) + kCommonOptions;
    // Reached for QlrtCommand::none and for any command without a row.
    return kOverview;
}

std::string qlrt_version_text()
{
    // Both lines end in a newline, so main can fputs the result as it is.
    return std::string("qlrt ") + kQlrtVersion + "\nRT-11 volumes from the command line and from scripts.\n";
}

std::string qlrt_usage_hint(QlrtCommand command)
{
    // When parsing failed before a command was recognised, the hint points at the program help;
    // otherwise at that command's own help, under the name qlrt_command_name gives.
    if (command == QlrtCommand::none)
        return "Try 'qlrt --help'.\n";
    return std::string("Try 'qlrt ") + qlrt_command_name(command) + " --help'.\n";
}
