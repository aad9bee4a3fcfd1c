/*
 * Draws and clears the single progress line on standard error. A file-scope QlrtProgressLine holds
 * whether the line is on, when the work started and how wide the last drawing was.
 * qlrt_progress_start must run first to set it. After that, qlrt_progress_show redraws through the
 * pure qlrt_progress_redraw, and qlrt_progress_clear wipes through qlrt_progress_wipe.
 * qlrt_progress_for wraps a state in the callbacks the engine calls.
 */
#include "qlrt/progress_line.h"

#include <cstdio>
#include <memory>

#include "platform/standard_streams.h"
#include "qlrt/stop_request.h"

namespace {

constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr std::size_t kWidth = 79;

// The one terminal line of the program.
QlrtProgressLine program_line;

void write_out(const std::string& bytes)
{
    if (bytes.empty())
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

std::string qlrt_progress_text(const QlrtProgressState& state, std::size_t width)
{
    std::string text = "qlrt: " + state.command;
    if (state.files > 1)
        text += " " + std::to_string(state.file_number) + "/" + std::to_string(state.files);
    if (!state.file.empty())
        text += " " + state.file;
    if (state.total > 0)
        text += " " + std::to_string(state.done) + "/" + std::to_string(state.total) + " " + state.unit;
    if (text.size() > width)
        text.resize(width);
    return text;
}

std::string qlrt_progress_redraw(QlrtProgressLine& line, const QlrtProgressState& state,
                                 QlrtProgressLine::Clock::time_point now)
{
    // The first drawing (shown 0) is held back only by the quiet start, not by the redraw
    // interval; each later one waits until 100 ms have passed since the last.
    if (!line.on || now - line.started < kQuietStart || (line.shown > 0 && now - line.drawn < kRedrawEvery))
        return {};
    const std::string text = qlrt_progress_text(state, kWidth);
    // Example: a 40-character line drawn after a 52-character one gets 12 blanks to cover the old
    // tail, and the next pad is then measured against 40.
    const std::size_t pad = line.shown > text.size() ? line.shown - text.size() : 0;
    line.shown = text.size();
    line.drawn = now;
    return "\r" + text + std::string(pad, ' ');
}

std::string qlrt_progress_wipe(QlrtProgressLine& line)
{
    if (line.shown == 0)
        return {};
    const std::string bytes = "\r" + std::string(line.shown, ' ') + "\r";
    line.shown = 0;
    return bytes;
}

void qlrt_progress_start()
{
    program_line = QlrtProgressLine{};
    program_line.on = platform::stream_is_terminal(platform::StandardStream::error);
    program_line.started = QlrtProgressLine::Clock::now();
}

void qlrt_progress_show(const QlrtProgressState& state)
{
    write_out(qlrt_progress_redraw(program_line, state, QlrtProgressLine::Clock::now()));
}

RtProgress qlrt_progress_for(const QlrtProgressState& state)
{
    // The state is shared so that the file name item sets is kept for later advance calls, and so
    // that the state outlives this call inside both lambdas.
    auto current = std::make_shared<QlrtProgressState>(state);
    RtProgress progress;
    progress.advance = [current](uint32_t done, uint32_t total) {
        current->done = done;
        current->total = total;
        qlrt_progress_show(*current);
    };
    progress.stop = [] { return qlrt_stop_requested(); };
    progress.item = [current](std::string_view name) {
        current->file = name;
        qlrt_progress_show(*current);
    };
    return progress;
}

void qlrt_progress_clear()
{
    write_out(qlrt_progress_wipe(program_line));
}
