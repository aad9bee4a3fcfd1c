// JSON for scripts: strings, the objects of ls --json (one a line, one for
// each entry) and the object of info --json.
//
//   {"kind":"file","name":"SWAP.SYS","blocks":27,"protected":true,"date":"1987-01-05","start":14}
//   {"kind":"empty","name":null,"blocks":790,"protected":false,"date":null,"start":43}
//
// kind is "file", "empty" (a free area) or "tentative" (a file a program
// never finished writing; its blocks are free).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt11/rt_walker.h"

// The text as a JSON string: quoted, with quote, backslash and control
// characters escaped.  Other bytes are passed as they are.
std::string qlrt_json_string(std::string_view text);

// "1987-01-05", or null for no date.
std::string qlrt_json_date(uint16_t date);

// One entry of a listing as an object, on one line without its newline.
std::string qlrt_json_entry(const RtEntryView& entry);

// Builds one flat object field by field: {"a":1,"b":"x"}.  A field's
// value is JSON text already (a qlrt_json_string, "null"), a number or a
// flag.
struct QlrtJsonObject {
    std::string text;
};
void qlrt_json_field(QlrtJsonObject& object, std::string_view key, const std::string& json_value);
void qlrt_json_number(QlrtJsonObject& object, std::string_view key, int64_t value);
void qlrt_json_flag(QlrtJsonObject& object, std::string_view key, bool value);
// The finished object, braces included.
std::string qlrt_json_close(const QlrtJsonObject& object);
