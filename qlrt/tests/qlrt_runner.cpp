/*
 * Each run builds one shell command line: change into the run folder, put the environment
 * assignments in front, then the quoted qlrt path and arguments, with standard input from
 * /dev/null and standard output and standard error sent to files in the captures folder. The exit
 * status is echoed into a third file there. The remaining helpers read and write whole files as
 * bytes or text, and make block-sized test data.
 */
#include "qlrt/tests/qlrt_runner.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/process.h"

namespace fs = std::filesystem;

QlrtResult run_qlrt(const QlrtRunner& runner, const std::vector<std::string>& args)
{
    const fs::path out = runner.captures.path / "out";
    const fs::path err = runner.captures.path / "err";
    const fs::path status = runner.captures.path / "status";
    std::string command = "cd " + platform::shell_quote(runner.dir.path.string()) + " &&";
    // NAME=value: the name bare, so the shell takes the word for an
    // assignment, the value quoted.
    for (const std::string& word : runner.environment) {
        const std::size_t equals = word.find('=');
        // For "A=b c" this gives A= followed by the quoted "b c". A word without '=' finds npos,
        // and npos + 1 wraps to 0, so the name part is empty and the whole word is quoted.
        command += " " + word.substr(0, equals + 1) + platform::shell_quote(word.substr(equals + 1));
    }
    command += " " + platform::shell_quote(std::string(QUILLON_BIN_DIR) + "/qlrt");
    for (const std::string& arg : args)
        command += " " + platform::shell_quote(arg);
    command += " </dev/null >" + platform::shell_quote(out.string()) + " 2>" + platform::shell_quote(err.string()) +
               "; echo $? >" + platform::shell_quote(status.string());
    QlrtResult result;
    // If the shell itself fails, the result keeps status -1 and empty streams.
    if (std::system(command.c_str()) != 0)
        return result;
    result.out = file_text(out);
    result.err = file_text(err);
    result.status = std::atoi(file_text(status).c_str());
    return result;
}

std::vector<uint8_t> file_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_text(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string file_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> pattern_bytes(std::size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 512);
    return bytes;
}

std::vector<uint8_t> padded(std::vector<uint8_t> bytes)
{
    // Rounds up to a multiple of 512: 700 bytes become 1024, and 0 stays 0.
    bytes.resize((bytes.size() + 511) / 512 * 512, 0);
    return bytes;
}
