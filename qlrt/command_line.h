// qlrt's command line: the command, the image, the operands and the
// options, checked before anything is opened.
//
//   qlrt COMMAND IMAGE [OPERAND...] [OPTION...]
//
// Options may stand anywhere after the command, in the GNU way: "-C DIR"
// or "-CDIR", "--blocks 800" or "--blocks=800", flags bundled ("-at"),
// and "--" ends them (for a file whose name starts with "-").  Each
// command takes only its own options; any other is a usage error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rt11/floppy_map.h"
#include "rt11/image_detect.h"
#include "rt11/rt_initialize.h"

enum class QlrtCommand { none, ls, get, put, rm, cat, init, info, mv, protect, unprotect, check, convert,
                          squeeze };

// The Linux side's character set in text mode.
enum class QlrtCharset { none, koi8, koi7, cp866 };

struct QlrtOptions {
    QlrtCommand command = QlrtCommand::none;
    bool help = false;     // --help, -h: the command's help, nothing else
    bool version = false;  // --version
    std::string image;     // an image file, or "A:" / "B:"
    // -L: logical disks entered one inside the other, outermost first, as
    // canonical RT-11 names ("TOOLS.DSK").
    std::vector<std::string> logical_disks;
    // Patterns (ls, get, rm, cat, protect, unprotect), the old and the new
    // name (mv), Linux files (put) or the image written (convert).
    std::vector<std::string> operands;
    uint8_t layout = kFloppySequential;  // --layout my|dy, floppies only
    // --format: the container the image file is opened as; none: told
    // from its content and size.
    std::optional<RtContainerKind> format;
    // -p: the partition of a partitioned disk (0 is the first).
    std::optional<uint32_t> partition;

    bool all = false;         // ls -a: free areas too
    bool json = false;        // ls, info, check, squeeze --json
    std::string directory;    // get -C; empty: the current folder
    bool text = false;        // -t (also set by --charset)
    QlrtCharset charset = QlrtCharset::none;
    std::string as_name;      // put --as, canonical
    bool force = false;       // put, rm, init, convert --force
    bool fix = false;         // check --fix
    std::optional<RtContainerKind> to;  // convert --to

    // init: the size asked, if any (--device gives the table's entry).
    std::string device;       // lower case, a name of rt_device_sizes()
    std::optional<uint32_t> blocks;
    RtInitOptions init;       // --segments, --volume-id, --owner
};

// 0 (A:) or 1 (B:) for the floppy drive an IMAGE argument names, -1 for
// an image file.
int qlrt_floppy_drive(const std::string& image);

// The command of its name ("ls", ...), QlrtCommand::none for no command.
QlrtCommand qlrt_command_named(const std::string& name);
const char* qlrt_command_name(QlrtCommand command);

// Reads the words after the program's name.  0 with `options` filled; or
// -1 with `error` saying what is wrong (a usage error).  With --help or
// --version the rest is not checked: options.help / options.version say
// which, and options.command which command's help (none: the program's).
int qlrt_parse_command_line(const std::vector<std::string>& words, QlrtOptions& options, std::string& error);
