// make_help: builds the help file from its readable source.
//   make_help <source.txt> <output.hlp>
// Reports every line that breaks the format's limits and then fails, so
// that a help file the viewer would refuse or cut is never built.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qlview/help_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help <source> <help file>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_help: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string bytes;
    std::vector<HelpSourceError> errors;
    if (help_source_convert(source, bytes, errors) != 0) {
        for (const HelpSourceError& e : errors) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], e.line, e.message.c_str());
        }
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_help: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
