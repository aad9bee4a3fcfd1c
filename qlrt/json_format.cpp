/*
 * Builds JSON text by string concatenation. qlrt_json_string escapes text and qlrt_json_date
 * renders a date or null. QlrtJsonObject gathers fields through qlrt_json_field, which the number
 * and flag helpers call, until qlrt_json_close adds the final brace. qlrt_json_entry uses all of
 * these to turn one directory entry into a single-line object.
 */
#include "qlrt/json_format.h"

#include <cstdio>

#include "qlrt/selection.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_date.h"

std::string qlrt_json_string(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<uint8_t>(c)));
                out += escaped;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
    return out;
}

std::string qlrt_json_date(uint16_t date)
{
    RtDateParts parts{};
    if (!rt_date_unpack(parts, date))
        return "null";
    char text[32];
    // The year counts from 1900, so 87 prints as 1987 and 126 as 2026.
    std::snprintf(text, sizeof text, "\"%04d-%02d-%02d\"", 1900 + parts.year, parts.month, parts.day);
    return text;
}

void qlrt_json_field(QlrtJsonObject& object, std::string_view key, const std::string& json_value)
{
    // Empty text marks an object with no fields yet, so the first field opens the brace and each
    // later one is preceded by a comma.
    object.text += object.text.empty() ? "{" : ",";
    object.text += qlrt_json_string(key) + ":" + json_value;
}

void qlrt_json_number(QlrtJsonObject& object, std::string_view key, int64_t value)
{
    qlrt_json_field(object, key, std::to_string(value));
}

void qlrt_json_flag(QlrtJsonObject& object, std::string_view key, bool value)
{
    qlrt_json_field(object, key, std::string(value ? "true" : "false"));
}

std::string qlrt_json_close(const QlrtJsonObject& object)
{
    // An object that never received a field still closes as a valid {}.
    return object.text.empty() ? "{}" : object.text + "}";
}

std::string qlrt_json_entry(const RtEntryView& entry)
{
    const bool file = entry.name_words[0] != 0;
    // No name marks a free area; its tentative status bit then tells a tentative entry from a
    // plain empty one.
    const char* kind = file ? "file" : (entry.status & kStatusTentative) != 0 ? "tentative" : "empty";
    QlrtJsonObject object;
    qlrt_json_field(object, "kind", qlrt_json_string(kind));
    qlrt_json_field(object, "name", file ? qlrt_json_string(qlrt_file_name(entry)) : std::string("null"));
    qlrt_json_number(object, "blocks", static_cast<int64_t>(entry.length));
    qlrt_json_flag(object, "protected", file && entry.is_protected);
    qlrt_json_field(object, "date", qlrt_json_date(file ? entry.date : 0));
    qlrt_json_number(object, "start", static_cast<int64_t>(entry.start));
    return qlrt_json_close(object);
}
