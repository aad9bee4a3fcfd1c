/*
 * Turns the words after the program's name into one QlrtOptions. The first word picks the command,
 * or asks for help or the version. Each later word is either kept as a positional word or looked
 * up in the kOptions table, which gives an option's long and short name, whether it takes a value
 * and which commands accept it. take_long and take_short both hand a found rule to take_option,
 * which checks the command's bit, finds the value and calls apply to check and store it. After the
 * loop the first positional word becomes the image and the rest the operands. check_operands,
 * check_init and the floppy checks then refuse combinations that no single option shows.
 */
#include "qlrt/command_line.h"

#include <array>
#include <string_view>

#include "qlrt/patterns.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_device_sizes.h"

namespace {

// Each value has one case in apply's switch, so an option is added here, as a row in kOptions
// (with the array's size raised) and as a case in apply.
enum class OptionId {
    help, version, logical_disk, layout, all, json, directory, text, charset, as_name, force,
    device, blocks, segments, volume_id, owner, format, partition, to, fix,
};

// Which commands take an option.
constexpr unsigned bit(QlrtCommand command)
{
    // QlrtCommand runs from none (0) to squeeze (13), so each command gets its own bit; bit(get)
    // is 1 << 2 = 4.
    return 1u << static_cast<unsigned>(command);
}
// The mask covers all 13 named commands but not QlrtCommand::none, which parsing never lets reach
// take_option.
constexpr unsigned kEvery = bit(QlrtCommand::ls) | bit(QlrtCommand::get) | bit(QlrtCommand::put) |
                            bit(QlrtCommand::rm) | bit(QlrtCommand::cat) | bit(QlrtCommand::init) |
                            bit(QlrtCommand::info) | bit(QlrtCommand::mv) | bit(QlrtCommand::protect) |
                            bit(QlrtCommand::unprotect) | bit(QlrtCommand::check) | bit(QlrtCommand::convert) |
                            bit(QlrtCommand::squeeze);
// The commands that move file contents, which is where text conversion applies.
constexpr unsigned kTextCommands = bit(QlrtCommand::get) | bit(QlrtCommand::put) | bit(QlrtCommand::cat);

// One row per option; `commands` is an OR of bit() values and is tested against
// bit(options.command).
struct OptionRule {
    OptionId id;
    std::string_view long_name;
    char short_name;  // 0 for none
    // True means a value is required, attached or as the next word; false means an attached value
    // is refused.
    bool takes_value;
    unsigned commands;
};

// Lookups scan the table in order and return the first match, so long and short names must each be
// unique.
constexpr std::array<OptionRule, 20> kOptions{{
    {OptionId::help, "help", 'h', false, kEvery},
    {OptionId::version, "version", 0, false, kEvery},
    {OptionId::logical_disk, "logical-disk", 'L', true, kEvery},
    {OptionId::layout, "layout", 0, true, kEvery},
    {OptionId::all, "all", 'a', false, bit(QlrtCommand::ls)},
    {OptionId::json, "json", 0, false,
     bit(QlrtCommand::ls) | bit(QlrtCommand::info) | bit(QlrtCommand::check) | bit(QlrtCommand::squeeze)},
    {OptionId::directory, "directory", 'C', true, bit(QlrtCommand::get)},
    {OptionId::text, "text", 't', false, kTextCommands},
    {OptionId::charset, "charset", 0, true, kTextCommands},
    {OptionId::as_name, "as", 0, true, bit(QlrtCommand::put)},
    {OptionId::force, "force", 'f', false,
     bit(QlrtCommand::put) | bit(QlrtCommand::rm) | bit(QlrtCommand::init) | bit(QlrtCommand::convert)},
    {OptionId::device, "device", 0, true, bit(QlrtCommand::init)},
    {OptionId::blocks, "blocks", 0, true, bit(QlrtCommand::init)},
    {OptionId::segments, "segments", 0, true, bit(QlrtCommand::init)},
    {OptionId::volume_id, "volume-id", 0, true, bit(QlrtCommand::init)},
    {OptionId::owner, "owner", 0, true, bit(QlrtCommand::init)},
    {OptionId::format, "format", 0, true, kEvery},
    {OptionId::partition, "partition", 'p', true, kEvery},
    {OptionId::to, "to", 0, true, bit(QlrtCommand::convert)},
    {OptionId::fix, "fix", 0, false, bit(QlrtCommand::check)},
}};

struct CommandName {
    QlrtCommand command;
    const char* name;
};
// qlrt_command_named and qlrt_command_name both scan this table, one by name and one by enum
// value.
constexpr std::array<CommandName, 13> kCommands{{
    {QlrtCommand::ls, "ls"},
    {QlrtCommand::get, "get"},
    {QlrtCommand::put, "put"},
    {QlrtCommand::rm, "rm"},
    {QlrtCommand::cat, "cat"},
    {QlrtCommand::init, "init"},
    {QlrtCommand::info, "info"},
    {QlrtCommand::mv, "mv"},
    {QlrtCommand::protect, "protect"},
    {QlrtCommand::unprotect, "unprotect"},
    {QlrtCommand::check, "check"},
    {QlrtCommand::convert, "convert"},
    {QlrtCommand::squeeze, "squeeze"},
}};

const OptionRule* long_option(std::string_view name)
{
    for (const OptionRule& rule : kOptions)
        if (rule.long_name == name)
            return &rule;
    return nullptr;
}

const OptionRule* short_option(char letter)
{
    for (const OptionRule& rule : kOptions)
        if (rule.short_name != 0 && rule.short_name == letter)
            return &rule;
    return nullptr;
}

// A decimal number from `low` to `high`, digits only.
bool read_number(const std::string& text, uint32_t low, uint32_t high, uint32_t& value)
{
    // At most six digits keeps the number at 999999 or less, so the multiply-add cannot overflow
    // before the range test. A sign, a space or an empty string fails.
    if (text.empty() || text.size() > 6)
        return false;
    uint32_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    if (number < low || number > high)
        return false;
    // `value` is written only on success and is left as it was on any refusal.
    value = number;
    return true;
}

// Returns -1 so that a caller can store the message and fail in one `return refuse(...)`.
int refuse(std::string& error, const std::string& text)
{
    error = text;
    return -1;
}

int take_charset(const std::string& value, QlrtOptions& options, std::string& error)
{
    if (value == "koi8")
        options.charset = QlrtCharset::koi8;
    else if (value == "koi7")
        options.charset = QlrtCharset::koi7;
    else if (value == "cp866")
        options.charset = QlrtCharset::cp866;
    else
        return refuse(error, "unknown character set '" + value + "' (koi8, koi7 or cp866)");
    // Naming a character set also turns text mode on, so --charset needs no -t beside it.
    options.text = true;
    return 0;
}

int take_name(const std::string& value, std::string& into, std::string& error)
{
    into = qlrt_typed_name(value);
    // An empty result from qlrt_typed_name is taken as an invalid name; `into` is overwritten
    // either way.
    if (into.empty())
        return refuse(error, "'" + value + "' is no RT-11 file name (NAME.TYP: 1-6 and 0-3 of A-Z, 0-9, $)");
    return 0;
}

int take_id(const char* option, const std::string& value, std::optional<std::string>& into, std::string& error)
{
    if (!rt_home_id_valid(value))
        return refuse(error, std::string("--") + option + " takes at most 12 printable ASCII characters");
    into = value;
    return 0;
}

// A container a user may name: the kinds an image file is written as
// (a partitioned disk is only ever told from its size).
int take_container(const char* option, const std::string& value, std::optional<RtContainerKind>& into,
                   std::string& error)
{
    const std::optional<RtContainerKind> kind = rt_container_named(value);
    // A name the lookup knows is still refused when it is partitioned, so only the kinds named in
    // the message get through.
    if (!kind || *kind == RtContainerKind::partitioned)
        return refuse(error, std::string("unknown format '") + value + "' for --" + option +
                                 " (flat, rx01, rx02 or imd)");
    into = kind;
    return 0;
}

// `value` is empty for flags. A repeated option overwrites the earlier one, except -L, which
// appends.
int apply(OptionId id, const std::string& value, QlrtOptions& options, std::string& error)
{
    uint32_t number = 0;
    switch (id) {
    case OptionId::help:
        options.help = true;
        return 0;
    case OptionId::version:
        options.version = true;
        return 0;
    case OptionId::logical_disk:
        // The new slot is filled by take_name. On a bad name the empty entry stays, but the whole
        // parse fails.
        options.logical_disks.emplace_back();
        return take_name(value, options.logical_disks.back(), error);
    case OptionId::layout:
        if (value != "my" && value != "dy")
            return refuse(error, "unknown layout '" + value + "' (my or dy)");
        // "dy" gives kFloppyInterleaved and "my" gives kFloppySequential, the default, so the
        // check after the loop lets "--layout my" through even on an image file.
        options.layout = value == "dy" ? kFloppyInterleaved : kFloppySequential;
        return 0;
    case OptionId::all:
        options.all = true;
        return 0;
    case OptionId::json:
        options.json = true;
        return 0;
    case OptionId::directory:
        // An empty folder would mean the current one, so "-C ''" or "--directory=" is refused
        // rather than silently ignored.
        if (value.empty())
            return refuse(error, "-C needs a folder");
        options.directory = value;
        return 0;
    case OptionId::text:
        options.text = true;
        return 0;
    case OptionId::charset:
        return take_charset(value, options, error);
    case OptionId::as_name:
        return take_name(value, options.as_name, error);
    case OptionId::force:
        options.force = true;
        return 0;
    case OptionId::device:
        if (rt_device_named(value) == nullptr)
            return refuse(error, "unknown device '" + value + "' (rx01, rx02, rx50, rk05, rl01, rl02)");
        // Stores the table's own name string for the device rather than the word as typed.
        options.device = rt_device_named(value)->name;
        return 0;
    case OptionId::blocks:
        if (!read_number(value, kRtSmallestVolume, kRtMaxVolumeBlocks, number))
            return refuse(error, "--blocks takes a number from 8 to 65535");
        options.blocks = number;
        return 0;
    case OptionId::segments:
        if (!read_number(value, 1, kRtMaxSegments, number))
            return refuse(error, "--segments takes a number from 1 to 31");
        // The range test against kRtMaxSegments comes before the narrowing to uint16_t.
        options.init.segments = static_cast<uint16_t>(number);
        return 0;
    case OptionId::volume_id:
        return take_id("volume-id", value, options.init.volume_id, error);
    case OptionId::owner:
        return take_id("owner", value, options.init.owner, error);
    case OptionId::format:
        return take_container("format", value, options.format, error);
    case OptionId::partition:
        if (!read_number(value, 0, kRtMaxVolumeBlocks, number))
            return refuse(error, "-p takes a partition number from 0");
        // Stored in an optional, so "-p 0" still counts as given in the image-file check after the
        // loop.
        options.partition = number;
        return 0;
    case OptionId::to:
        return take_container("to", value, options.to, error);
    case OptionId::fix:
        options.fix = true;
        return 0;
    }
    // Reached only for a value outside the enum.
    return 0;
}

// Checks that the command takes the option, finds its value (attached, or
// the next word) and applies it.  `next` moves past a value word taken.
int take_option(const OptionRule& rule, const std::string& shown, const std::optional<std::string>& attached,
                const std::vector<std::string>& words, std::size_t& next, QlrtOptions& options, std::string& error)
{
    // The command's bit is checked before any value is looked for, so "ls -C x" fails on -C
    // itself.
    if ((rule.commands & bit(options.command)) == 0)
        return refuse(error, std::string(qlrt_command_name(options.command)) + " takes no option " + shown);
    if (!rule.takes_value) {
        if (attached)
            return refuse(error, "option " + shown + " takes no value");
        return apply(rule.id, {}, options, error);
    }
    if (attached)
        return apply(rule.id, *attached, options, error);
    if (next >= words.size())
        return refuse(error, "option " + shown + " needs a value");
    // The next word is taken whatever it holds: "-C -x" makes "-x" the folder.
    return apply(rule.id, words[next++], options, error);
}

int take_long(const std::string& word, const std::vector<std::string>& words, std::size_t& next,
              QlrtOptions& options, std::string& error)
{
    const std::size_t equals = word.find('=');
    // "--blocks=800" gives equals = 8, name = substr(2, 6) = "blocks" and attached "800";
    // "--json=" gives an empty attached value, which a flag then refuses.
    const std::string name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    std::optional<std::string> attached;
    if (equals != std::string::npos)
        attached = word.substr(equals + 1);
    const OptionRule* rule = long_option(name);
    if (rule == nullptr)
        return refuse(error, "unknown option --" + name);
    return take_option(*rule, "--" + name, attached, words, next, options, error);
}

// "-at", "-CDIR", "-C DIR": flags one after the other; a letter that takes
// a value takes the rest of the word, or the next word.
int take_short(const std::string& word, const std::vector<std::string>& words, std::size_t& next,
               QlrtOptions& options, std::string& error)
{
    // "-at" applies -a and then -t. "-CDIR" takes "DIR" as attached. "-aC DIR" applies -a, then -C
    // finds no rest of the word and takes the next word.
    for (std::size_t i = 1; i < word.size(); ++i) {
        const std::string shown = std::string("-") + word[i];
        const OptionRule* rule = short_option(word[i]);
        if (rule == nullptr)
            return refuse(error, "unknown option " + shown);
        std::optional<std::string> attached;
        if (rule->takes_value && i + 1 < word.size())
            attached = word.substr(i + 1);
        if (take_option(*rule, shown, attached, words, next, options, error) != 0)
            return -1;
        if (rule->takes_value)
            return 0;
    }
    return 0;
}

// How many operands each command takes after the image.
int check_operands(const QlrtOptions& options, std::string& error)
{
    const std::size_t count = options.operands.size();
    const std::string command = qlrt_command_name(options.command);
    // ls, and any command without a case, takes any number of operands, including none.
    switch (options.command) {
    case QlrtCommand::get:
    case QlrtCommand::rm:
    case QlrtCommand::protect:
    case QlrtCommand::unprotect:
        if (count == 0)
            return refuse(error, command + " needs at least one pattern");
        break;
    case QlrtCommand::put:
        if (count == 0)
            return refuse(error, "put needs at least one file");
        // "--as X.TXT" with three files gives "put was given 3".
        if (!options.as_name.empty() && count != 1)
            return refuse(error, "--as names one file; put was given " + std::to_string(count));
        break;
    case QlrtCommand::cat:
        if (count != 1)
            return refuse(error, "cat takes one file name");
        break;
    case QlrtCommand::mv:
        if (count != 2)
            return refuse(error, "mv takes the file's name and its new name");
        break;
    case QlrtCommand::convert:
        if (count != 1)
            return refuse(error, "convert takes the image to write after the one read");
        if (!options.to)
            return refuse(error, "convert needs --to flat|rx01|rx02|imd");
        break;
    case QlrtCommand::init:
    case QlrtCommand::info:
    case QlrtCommand::check:
    case QlrtCommand::squeeze:
        if (count != 0)
            return refuse(error, command + " takes no operand after the image: '" + options.operands.front() + "'");
        break;
    default:
        break;
    }
    return 0;
}

int check_init(const QlrtOptions& options, std::string& error)
{
    if (options.command != QlrtCommand::init)
        return 0;
    // An optional that holds a value counts as given, so "--blocks 8" conflicts just as any other
    // count does.
    if (!options.device.empty() && options.blocks)
        return refuse(error, "--device and --blocks both give the size; give one");
    // A logical disk's size comes from its file, so an explicit size is refused with -L.
    if (!options.logical_disks.empty() && (!options.device.empty() || options.blocks))
        return refuse(error, "a logical disk's size is its file's: no --device or --blocks with -L");
    return 0;
}

}  // namespace

int qlrt_floppy_drive(const std::string& image)
{
    // Exactly two characters, a letter and a colon: "A:" gives 0, "b:" gives 1, and "C:", "A:\x"
    // or "disk.dsk" give -1.
    if (image.size() != 2 || image[1] != ':')
        return -1;
    if (image[0] == 'A' || image[0] == 'a')
        return 0;
    if (image[0] == 'B' || image[0] == 'b')
        return 1;
    return -1;
}

QlrtCommand qlrt_command_named(const std::string& name)
{
    // The match is exact and case-sensitive: "LS" gives QlrtCommand::none.
    for (const CommandName& entry : kCommands)
        if (name == entry.name)
            return entry.command;
    return QlrtCommand::none;
}

const char* qlrt_command_name(QlrtCommand command)
{
    for (const CommandName& entry : kCommands)
        if (command == entry.command)
            return entry.name;
    // QlrtCommand::none has no row, so it gets the program's name for use in messages.
    return "qlrt";
}

int qlrt_parse_command_line(const std::vector<std::string>& words, QlrtOptions& options, std::string& error)
{
    // Clears anything from an earlier call. On a -1 return, `options` may be left partly filled.
    options = QlrtOptions{};
    if (words.empty())
        return refuse(error, "no command given");
    // Only these exact first words are checked; the command stays none, which means the program's
    // own help.
    if (words[0] == "--help" || words[0] == "-h") {
        options.help = true;
        return 0;
    }
    if (words[0] == "--version") {
        options.version = true;
        return 0;
    }
    options.command = qlrt_command_named(words[0]);
    if (options.command == QlrtCommand::none)
        return refuse(error, "unknown command '" + words[0] + "'");

    std::vector<std::string> positional;
    bool options_ended = false;
    std::size_t next = 1;
    while (next < words.size()) {
        const std::string& word = words[next++];
        int result = 0;
        // A lone "-" is shorter than two characters and so stays positional, as does every word
        // after "--", including a second "--".
        if (options_ended || word.size() < 2 || word[0] != '-')
            positional.push_back(word);
        else if (word == "--")
            options_ended = true;
        else if (word[1] == '-')
            result = take_long(word, words, next, options, error);
        else
            result = take_short(word, words, next, options, error);
        if (result != 0)
            return -1;
        // -h or --version anywhere ends the parse with the command already set, so that command's
        // help is shown; later words go unchecked, but earlier bad ones have already failed.
        if (options.help || options.version)
            return 0;
    }

    if (positional.empty())
        return refuse(error, std::string(qlrt_command_name(options.command)) + " needs an image");
    // Options may come before the image: in "ls -a disk.dsk" the image is still disk.dsk.
    options.image = positional.front();
    options.operands.assign(positional.begin() + 1, positional.end());
    if (check_operands(options, error) != 0 || check_init(options, error) != 0)
        return -1;
    // Only a layout other than the sequential default is tied to the drives A: and B:.
    if (options.layout != kFloppySequential && qlrt_floppy_drive(options.image) < 0)
        return refuse(error, "--layout is for the floppies A: and B:");
    // Either optional counts when it holds a value, so "-p 0" on "A:" is refused.
    if ((options.format || options.partition) && qlrt_floppy_drive(options.image) >= 0)
        return refuse(error, "--format and -p are for image files, not the floppies A: and B:");
    return 0;
}
