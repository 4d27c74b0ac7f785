// The live stream's line reader on arbitrary bytes, fed in arbitrary pieces as the network would:
// the first byte sets the piece length. Every line it gives must be a line (no line end inside)
// and no longer than its limit.

#include "Morvane/App/Sync/LiveSync.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = size_t(data[0] % 64) + 1;
    Morvane::LiveSync::LineReader reader;
    const auto check = [](const QByteArray &line) {
        if (line.contains('\n') || line.contains('\r') || line.size() > Morvane::LiveSync::LineReader::maxLineLength)
            std::abort();
    };
    for (size_t at = 1; at < size; at += piece) {
        reader.append(QByteArrayView(reinterpret_cast<const char *>(data + at), qsizetype(std::min(piece, size - at))));
        while (const auto line = reader.nextLine()) {
            check(*line);
            (void)reader.handle(*line);
        }
        if (reader.overflowed())
            return 0;
    }
    if (const auto last = reader.rest()) {
        check(*last);
        (void)reader.handle(*last);
    }
    return 0;
}
