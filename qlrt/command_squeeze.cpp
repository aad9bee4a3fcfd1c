// qlrt squeeze: the files move towards the start of the volume so that the
// free space becomes one area at the end (the engine's squeeze, inside a
// change), and the command says what moved, what stayed and why, and the
// free space left.  Files that stay are a result, not a failure: the exit
// status is 1 only when the squeeze could not read or write the volume.
//
// Ctrl-C stops the squeeze between files; what it had moved is kept (the
// volume is sound and partly squeezed) and the exit status is 130.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/json_format.h"
#include "qlrt/messages.h"
#include "qlrt/progress_line.h"
#include "qlrt/stop_request.h"
#include "qlrt/transfer.h"
#include "qlrt/volume_open.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_squeeze.h"

namespace {

// The engine's reason for a file that had nothing to move over: it is not
// worth a line of its own, only a count.
constexpr std::string_view kInPlace = "already in place";

// The free space after the squeeze.
struct FreeSpace {
    bool known = false;  // the directory could be listed again
    int32_t blocks = 0;
    uint32_t areas = 0;
};

FreeSpace free_space(QlrtVolume& opened)
{
    FreeSpace space;
    RtListing listing;
    std::string message;
    if (qlrt_list(opened, listing, message) != 0)
        return space;
    space.known = true;
    space.blocks = listing.free_blocks;
    for (const RtEntryView& entry : listing.entries)
        if (entry.name_words[0] == 0 && (entry.status & kStatusTentative) == 0 && entry.length > 0)
            ++space.areas;
    return space;
}

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string report_text(const RtSqueezeReport& report, const FreeSpace& space)
{
    std::size_t in_place = 0;
    std::string reasons;
    for (const RtSqueezeNote& note : report.stayed) {
        if (note.why == kInPlace)
            ++in_place;
        else
            reasons += note.name + " stays at block " + std::to_string(note.from) + ": " + note.why + "\n";
    }
    std::string out = counted(report.moved.size(), "file moved", "files moved") + ", " +
                      std::to_string(in_place) + " in place, " + std::to_string(report.stayed.size() - in_place) +
                      " stayed";
    if (space.known)
        out += "; " + counted(static_cast<std::size_t>(space.blocks), "free block", "free blocks") + " in " +
               counted(space.areas, "area", "areas");
    out += "\n" + reasons;
    if (!report.partial.empty())
        out += "partly squeezed: " + report.partial + "\n";
    return out;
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
        array += (array.size() > 1 ? "," : "") + qlrt_json_close(object);
    }
    return array + "]";
}

std::string report_json(const RtSqueezeReport& report, const FreeSpace& space)
{
    const auto number_or_null = [&space](int64_t value) {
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

}  // namespace

int qlrt_run_squeeze(const QlrtOptions& options)
{
    QlrtVolume opened;
    if (qlrt_open_reported(options, opened) != 0)
        return kQlrtFailed;
    return qlrt_squeeze_opened(opened, options);
}

int qlrt_squeeze_opened(QlrtVolume& opened, const QlrtOptions& options)
{
    RtListing listing;
    if (qlrt_begin_change_reported(opened, listing) != 0)
        return kQlrtFailed;
    QlrtProgressState progress;
    progress.command = "squeeze";
    progress.unit = "files";
    RtSqueezeReport report;
    RtError error;
    const int squeezed =
        rt_squeeze_volume(opened.volume, qlrt_progress_for(progress), report, error, kQlrtChunkBlocks);
    // The engine reads its last directory back whatever happened: what it
    // says is what the disk holds.
    const FreeSpace space = free_space(opened);
    int status = qlrt_end_change_reported(opened) == 0 ? kQlrtDone : kQlrtFailed;
    qlrt_progress_clear();

    // A failure says what had moved before it, if anything had.
    if (squeezed == 0 || report.stopped || !report.moved.empty()) {
        const std::string out = options.json ? report_json(report, space) : report_text(report, space);
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }
    const std::string& name = opened.volume.device.name;
    if (report.stopped) {
        qlrt_report(name, "stopped: the volume is sound and partly squeezed (squeeze it again to finish)");
    } else if (squeezed != 0) {
        const bool whole = error.code == kRtErrRead || error.code == kRtErrWrite;
        qlrt_report(name, "the squeeze failed: " + qlrt_error_words(error) +
                              (whole ? " (the volume is sound, every file whole)" : ""));
        status = kQlrtFailed;
    }
    return qlrt_stop_requested() ? qlrt_stop_status() : status;
}
