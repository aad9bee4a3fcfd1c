/*
 * Copies an RT-11 file's blocks to a caller's write function, either raw or as text. In text mode
 * each chunk runs through the text reader into lines, then through the decoder into characters,
 * and is written before the next chunk is read. After the last chunk, the reader's leftover text
 * is flushed and written too.
 */
#include "qlrt/read_out.h"

#include <cerrno>
#include <string>

#include "qlrt/charsets.h"
#include "qlrt/text_mode.h"
#include "qlrt/transfer.h"
#include "rt11/rt_file_io.h"

namespace {

int write_failed(RtError& error)
{
    // Taken before anything else runs, so the failed write's errno is the one reported.
    const int cause = errno;
    error = RtError{};
    error.code = kRtErrDosWrite;
    error.sys_errno = cause;
    return -1;
}

std::span<const uint8_t> bytes_of(const std::string& text)
{
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

int qlrt_read_out(const RtVolume& volume, const RtEntryView& file, const QlrtOptions& options,
                  const QlrtWrite& write, const RtProgress& progress, RtError& error)
{
    if (!options.text) {
        return rt_read_file(
            volume, file.start, file.length,
            [&write](std::span<const uint8_t> chunk, RtError& failure) {
                return write(chunk) == 0 ? 0 : write_failed(failure);
            },
            progress, error, kQlrtChunkBlocks);
    }

    QlrtTextReader reader;
    QlrtDecoder decoder;
    qlrt_decoder_init(decoder, options.charset);
    std::string lines;
    std::string text;
    // Lines of one chunk, then their characters, then out.
    const auto pass_on = [&](RtError& failure) {
        text.clear();
        qlrt_decode(decoder, lines, text);
        lines.clear();
        return write(bytes_of(text)) == 0 ? 0 : write_failed(failure);
    };
    const int result = rt_read_file(
        volume, file.start, file.length,
        [&](std::span<const uint8_t> chunk, RtError& failure) {
            qlrt_text_from_rt(reader, chunk, lines);
            return pass_on(failure);
        },
        progress, error, kQlrtChunkBlocks);
    // A failed read returns here without writing the text the reader still holds.
    if (result != 0)
        return result;
    // Text the reader still holds after the last chunk goes out in one more pass through the
    // decoder and write.
    qlrt_text_from_rt_finish(reader, lines);
    return pass_on(error);
}
