#include "rt11/rt_squeeze.h"

#include <algorithm>
#include <memory>
#include <new>

#include "rt11/rt_directory_commit.h"
#include "rt11/rt_merge.h"
#include "rt11/rt_segments.h"
#include "rt11/rt_squeeze_in_place.h"
#include "rt11/rt_squeeze_plan.h"
#include "rt11/rt_squeeze_steps.h"
#include "rt11/rt_walker.h"

namespace {

// Commits of the high slots the last commit may need before the compact
// one: the first may land on slots the chain uses, the second not.
constexpr int kRenumberSteps = 3;

struct Squeeze {
    RtVolume& volume;
    const RtProgress& progress;
    RtSqueezeReport& report;
    RtError& error;
    std::unique_ptr<uint8_t[]> chunk;
    uint32_t chunk_blocks = 0;
    RtSqueezeLayout layout;
    RtCommittedDirectory committed;
    uint32_t to_move = 0;  // files away from their target at the start
    uint32_t arrived = 0;  // files that reached it
};

std::string name_of(const RtRawEntry& raw)
{
    return rt_squeeze_name(rt_get_entry(raw, 0));
}

// The loaded directory as a layout: every entry but the plain empty ones;
// code 9 when its segments do not follow each other in block order.
int read_layout(RtVolume& volume, RtSqueezeLayout& layout, RtError& error)
{
    const RtSegment* first = rt_first_segment(volume);
    if (first == nullptr) {
        error.code = kRtErrDirectory;
        return -1;
    }
    layout = RtSqueezeLayout{};
    layout.first_block = rt_get_segment_header(first->buffer).first_block;
    layout.end = layout.first_block;
    rt_walk_restart(volume);
    RtEntryView view;
    int step = 0;
    while ((step = rt_next_entry_raw(volume, view, error)) == 1) {
        const RtSegment* segment = rt_loaded_segment(volume, view.segment);
        if (segment == nullptr || view.position == 0) {
            error.code = kRtErrDirectory;
            return -1;
        }
        const std::size_t offset = rt_entry_offset(view.position - 1u, segment->entry_words);
        const std::size_t bytes = static_cast<std::size_t>(segment->entry_words) * 2;
        // Each segment must go on where the one before it ended: the new
        // directory counts every entry's blocks from the first data block,
        // so a segment whose header places its blocks elsewhere would move
        // files onto other blocks in the directory's eyes.
        if (view.start != layout.end) {
            error.code = kRtErrDirectory;
            return -1;
        }
        layout.end = static_cast<uint32_t>(view.start) + view.length;
        if (rt_is_plain_empty(view.status))
            continue;
        RtSqueezeItem item;
        item.entry.assign(segment->buffer.begin() + static_cast<std::ptrdiff_t>(offset),
                          segment->buffer.begin() + static_cast<std::ptrdiff_t>(offset + bytes));
        const RtDirEntry entry = rt_get_entry(item.entry, 0);
        item.movable = rt_is_file(entry) && !rt_is_bad_file(entry);
        item.length = view.length;
        item.original = item.at = view.start;
        layout.items.push_back(std::move(item));
    }
    return step == 0 ? 0 : -1;
}

// Copies `length` blocks from `from` to `to` (runs that do not overlap).
int copy_data(Squeeze& squeeze, uint32_t from, uint32_t to, uint32_t length)
{
    return rt_copy_blocks(squeeze.volume.device, from, to, length,
                          {squeeze.chunk.get(), static_cast<std::size_t>(squeeze.chunk_blocks) * kRtBlockBytes},
                          squeeze.error);
}

RtSqueezeLayout after_moves(const RtSqueezeLayout& layout, const std::vector<RtSqueezeMove>& moves,
                            std::size_t count)
{
    RtSqueezeLayout after = layout;
    for (std::size_t i = 0; i < count; ++i)
        after.items[moves[i].item].at = moves[i].to;
    return after;
}

bool can_commit(const Squeeze& squeeze, const RtSqueezeLayout& layout, RtCommitKind kind)
{
    return rt_commit_possible(squeeze.committed, rt_layout_entries(layout).size(), kind);
}

// Whether a round may commit `layout`: a commit can take it, and when
// more rounds are to come, one more commit of as many entries can still be
// made after it (else the squeeze would stop halfway with files out of
// their order, every free slot taken by the chain).
bool can_commit_round(const Squeeze& squeeze, const RtSqueezeLayout& layout)
{
    const std::size_t count = rt_layout_entries(layout).size();
    if (!rt_commit_possible(squeeze.committed, count, RtCommitKind::intermediate))
        return false;
    return rt_plan_round(layout).empty() ||
           rt_commit_possible(rt_committed_after(squeeze.committed, count, RtCommitKind::intermediate), count,
                              RtCommitKind::intermediate);
}

int commit(Squeeze& squeeze, const RtSqueezeLayout& layout, RtCommitKind kind)
{
    if (rt_commit_directory(squeeze.volume.device, squeeze.committed, rt_layout_entries(layout), kind,
                            squeeze.error) != 0)
        return -1;
    ++squeeze.report.commits;
    squeeze.layout = layout;
    return 0;
}

bool stop_asked(const Squeeze& squeeze)
{
    return squeeze.progress.stop && squeeze.progress.stop();
}

enum class Round : uint8_t { moved, nothing, stopped };

// One round: the planned copies (as many as a commit can take), then the
// commit of what was copied.
int run_round(Squeeze& squeeze, Round& outcome)
{
    std::vector<RtSqueezeMove> moves = rt_plan_round(squeeze.layout);
    while (!moves.empty() && !can_commit_round(squeeze, after_moves(squeeze.layout, moves, moves.size())))
        moves.pop_back();
    outcome = Round::nothing;
    if (moves.empty())
        return 0;
    ++squeeze.report.rounds;
    std::size_t done = 0;
    for (const RtSqueezeMove& move : moves) {
        if (stop_asked(squeeze)) {
            outcome = Round::stopped;
            break;
        }
        const RtSqueezeItem& item = squeeze.layout.items[move.item];
        if (squeeze.progress.item)
            squeeze.progress.item(name_of(item.entry));
        if (copy_data(squeeze, item.at, move.to, item.length) != 0)
            return -1;
        ++done;
        if (!move.staged)
            ++squeeze.arrived;
        if (squeeze.progress.advance)
            squeeze.progress.advance(squeeze.arrived, squeeze.to_move);
    }
    if (outcome != Round::stopped)
        outcome = Round::moved;
    const RtSqueezeLayout after = after_moves(squeeze.layout, moves, done);
    // A stop may leave copies whose layout no commit can take: they are
    // left unused in free blocks, the committed directory as it was.
    if (done == 0 || !can_commit(squeeze, after, RtCommitKind::intermediate))
        return 0;
    // After the last round of copies its commit can be the compact one
    // itself, when that may be made now: one commit, and its syncs, fewer.
    if (outcome == Round::moved && rt_plan_round(after).empty() && can_commit(squeeze, after, RtCommitKind::final))
        return commit(squeeze, after, RtCommitKind::final);
    return commit(squeeze, after, RtCommitKind::intermediate);
}

// Whether the last commit, of the layout as it is, already put it into as
// few segments as it needs, in slots 1, 2, ...
bool in_first_slots(const Squeeze& squeeze, const std::vector<RtRawEntry>& entries)
{
    const RtCommittedDirectory& committed = squeeze.committed;
    if (committed.count != rt_commit_segments(committed, entries.size(), RtCommitKind::final))
        return false;
    for (uint16_t i = 0; i < committed.count; ++i)
        if (committed.chain[i] != i)
            return false;
    return true;
}

// The compact directory in slots 1, 2, ...; through the high slots first
// while slots it needs are in the committed chain.
int final_commit(Squeeze& squeeze)
{
    const std::vector<RtRawEntry> entries = rt_layout_entries(squeeze.layout);
    if (squeeze.report.commits == 0 ? rt_directory_is(squeeze.volume, entries) : in_first_slots(squeeze, entries))
        return 0;
    for (int step = 0; step < kRenumberSteps; ++step) {
        if (can_commit(squeeze, squeeze.layout, RtCommitKind::final))
            return commit(squeeze, squeeze.layout, RtCommitKind::final);
        if (!can_commit(squeeze, squeeze.layout, RtCommitKind::intermediate))
            break;
        if (commit(squeeze, squeeze.layout, RtCommitKind::intermediate) != 0)
            return -1;
    }
    squeeze.report.partial = "the directory has no free segments to be rewritten into segments 1 to " +
                             std::to_string(rt_commit_segments(squeeze.committed, entries.size(), RtCommitKind::final));
    return 0;
}

// Why the directory is squeezed in place: the segments left free beside
// the committed chain cannot take the copies of the directory that the
// rounds would commit one after the other.
std::string no_room_text(const Squeeze& squeeze)
{
    const RtCommittedDirectory& committed = squeeze.committed;
    const uint32_t allotted = std::min<uint32_t>(committed.total, kRtMaxSegments);
    const uint32_t free = allotted > committed.count ? allotted - committed.count : 0;
    return "the directory has " + std::to_string(free) + " free segments of " + std::to_string(allotted) +
           ", too few for the copies of it that moving files needs: files moved only into free space right in "
           "front of them";
}

void fill_report(Squeeze& squeeze)
{
    for (std::size_t i = 0; i < squeeze.layout.items.size(); ++i) {
        const RtSqueezeItem& item = squeeze.layout.items[i];
        const RtDirEntry entry = rt_get_entry(item.entry, 0);
        if (!rt_is_file(entry))
            continue;
        RtSqueezeNote note{name_of(item.entry), static_cast<uint16_t>(item.original),
                           static_cast<uint16_t>(item.at), item.length, ""};
        if (item.at != item.original) {
            squeeze.report.moved.push_back(std::move(note));
            continue;
        }
        if (!item.movable)
            note.why = "type BAD: it marks bad blocks";
        else if (item.at == item.target)
            note.why = kRtSqueezeInPlace;
        else
            note.why = squeeze.report.stopped ? "the squeeze stopped before it" : rt_squeeze_stay_reason(squeeze.layout, i);
        squeeze.report.stayed.push_back(std::move(note));
    }
}

// The squeeze after the layout is read; the volume's directory is loaded
// again by the caller.
int squeeze_rounds(Squeeze& squeeze, bool& in_place)
{
    rt_squeeze_targets(squeeze.layout);
    for (const RtSqueezeItem& item : squeeze.layout.items)
        squeeze.to_move += item.movable && item.at != item.target ? 1 : 0;
    for (bool first = true;; first = false) {
        Round outcome = Round::nothing;
        if (run_round(squeeze, outcome) != 0)
            return -1;
        if (outcome == Round::stopped) {
            squeeze.report.stopped = true;
            squeeze.error = RtError{};
            return -1;
        }
        if (outcome == Round::nothing) {
            in_place = first && !rt_plan_round(squeeze.layout).empty();
            break;
        }
    }
    return in_place ? 0 : final_commit(squeeze);
}

}  // namespace

int rt_squeeze_volume(RtVolume& volume, const RtProgress& progress, RtSqueezeReport& report, RtError& error,
                      uint32_t chunk_blocks)
{
    report = RtSqueezeReport{};
    error = RtError{};
    Squeeze squeeze{volume, progress, report, error, nullptr, 0, {}, {}};
    squeeze.chunk_blocks = std::clamp<uint32_t>(chunk_blocks, 1, kRtMaxChunkBlocks);
    squeeze.chunk.reset(new (std::nothrow) uint8_t[static_cast<std::size_t>(squeeze.chunk_blocks) * kRtBlockBytes]);
    if (!squeeze.chunk) {
        error.code = kRtErrMemory;
        return -1;
    }
    if (read_layout(volume, squeeze.layout, error) != 0)
        return -1;
    squeeze.committed = rt_committed_directory(volume);
    bool in_place = false;
    const int result = squeeze_rounds(squeeze, in_place);
    if (in_place) {
        report.partial = no_room_text(squeeze);
        return rt_squeeze_in_place(volume, progress, report, error, squeeze.chunk_blocks);
    }
    // The loaded directory is the last commit's, whatever came after it.
    RtError reload;
    if (rt_read_segments(volume, reload) != 0 && result == 0) {
        error = reload;
        return -1;
    }
    fill_report(squeeze);
    return result;
}
