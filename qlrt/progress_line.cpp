#include "qlrt/progress_line.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/standard_streams.h"
#include "qlrt/stop_request.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr std::size_t kWidth = 79;

// One terminal line for the whole program.
struct ProgressLine {
    bool on = false;
    Clock::time_point started;
    Clock::time_point drawn;
    std::size_t shown = 0;  // characters on the line now
};

ProgressLine line;

}  // namespace

std::string qlrt_progress_text(const QlrtProgressState& state, std::size_t width)
{
    std::string text = "qlrt: " + state.command;
    if (state.files > 1)
        text += " " + std::to_string(state.file_number) + "/" + std::to_string(state.files);
    text += " " + state.file;
    if (state.total > 0)
        text += " " + std::to_string(state.done) + "/" + std::to_string(state.total) + " blocks";
    if (text.size() > width)
        text.resize(width);
    return text;
}

void qlrt_progress_start()
{
    line = ProgressLine{};
    line.on = platform::stream_is_terminal(platform::StandardStream::error);
    line.started = Clock::now();
}

void qlrt_progress_show(const QlrtProgressState& state)
{
    if (!line.on)
        return;
    const Clock::time_point now = Clock::now();
    if (now - line.started < kQuietStart || (line.shown > 0 && now - line.drawn < kRedrawEvery))
        return;
    const std::string text = qlrt_progress_text(state, kWidth);
    // Blanks over whatever of a longer line is left.
    const std::size_t pad = line.shown > text.size() ? line.shown - text.size() : 0;
    std::fprintf(stderr, "\r%s%*s", text.c_str(), static_cast<int>(pad), "");
    std::fflush(stderr);
    line.shown = text.size();
    line.drawn = now;
}

RtProgress qlrt_progress_for(const QlrtProgressState& state)
{
    auto current = std::make_shared<QlrtProgressState>(state);
    RtProgress progress;
    progress.advance = [current](uint32_t done, uint32_t total) {
        current->done = done;
        current->total = total;
        qlrt_progress_show(*current);
    };
    progress.stop = [] { return qlrt_stop_requested(); };
    return progress;
}

void qlrt_progress_clear()
{
    if (line.shown == 0)
        return;
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(line.shown), "");
    std::fflush(stderr);
    line.shown = 0;
}
