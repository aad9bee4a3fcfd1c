/*
 * Turns the engine's squeeze report, and the free space read back afterwards, into text or JSON.
 * The text counts moved files, files already in place and the rest. It gives a reason line for
 * each file that stayed for another reason, then adds the partial note. The JSON holds both note
 * lists in full, plus the free space, rounds, commits, partial and stopped.
 */
#include "qlrt/squeeze_report.h"

#include <string_view>
#include <vector>

#include "qlrt/json_format.h"

namespace {

// A file that had nothing to move over (the engine's kRtSqueezeInPlace)
// is not worth a line of its own, only a count.
constexpr std::string_view kInPlace = kRtSqueezeInPlace;

std::string counted(std::size_t count, const char* one, const char* many)
{
    // Example: counted(1, "area", "areas") gives "1 area", and counted(2, ...) gives "2 areas".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string notes_json(const std::vector<RtSqueezeNote>& notes)
{
    std::string array = "[";
    for (const RtSqueezeNote& note : notes) {
        QlrtJsonObject object;
        qlrt_json_field(object, "name", qlrt_json_string(note.name));
        qlrt_json_number(object, "from", note.from);
        qlrt_json_number(object, "to", note.to);
        qlrt_json_number(object, "length", note.length);
        qlrt_json_field(object, "why", note.why.empty() ? std::string("null") : qlrt_json_string(note.why));
        // A comma goes before each object except the first, told by the array holding more than
        // its opening bracket.
        array += (array.size() > 1 ? "," : "") + qlrt_json_close(object);
    }
    return array + "]";
}

}  // namespace

std::string qlrt_squeeze_text(const RtSqueezeReport& report, const QlrtFreeSpace& space)
{
    std::size_t in_place = 0;
    std::string reasons;
    for (const RtSqueezeNote& note : report.stayed) {
        if (note.why == kInPlace)
            ++in_place;
        else if (!report.stopped)
            reasons += note.name + " stays at block " + std::to_string(note.from) + ": " + note.why + "\n";
    }
    std::string out = counted(report.moved.size(), "file moved", "files moved") + ", " +
                      std::to_string(in_place) + " in place, " + std::to_string(report.stayed.size() - in_place) +
                      (report.stopped ? " not moved yet" : " stayed");
    if (space.known)
        out += "; " + counted(static_cast<std::size_t>(space.blocks), "free block", "free blocks") + " in " +
               counted(space.areas, "area", "areas");
    out += "\n" + reasons;
    if (!report.partial.empty())
        out += "partly squeezed: " + report.partial + "\n";
    return out;
}

std::string qlrt_squeeze_json(const RtSqueezeReport& report, const QlrtFreeSpace& space)
{
    const auto number_or_null = [&space](int64_t value) {
        // When the directory was not read back, both free-space fields are null rather than zeros.
        return space.known ? std::to_string(value) : std::string("null");
    };
    QlrtJsonObject object;
    qlrt_json_field(object, "moved", notes_json(report.moved));
    qlrt_json_field(object, "stayed", notes_json(report.stayed));
    qlrt_json_field(object, "free_blocks", number_or_null(space.blocks));
    qlrt_json_field(object, "free_areas", number_or_null(space.areas));
    qlrt_json_number(object, "rounds", report.rounds);
    qlrt_json_number(object, "commits", report.commits);
    qlrt_json_field(object, "partial", report.partial.empty() ? std::string("null") : qlrt_json_string(report.partial));
    qlrt_json_flag(object, "stopped", report.stopped);
    return qlrt_json_close(object) + "\n";
}
