// The strict ISO 8601 reader on arbitrary text. What it accepts must survive being written out
// and read back as the same instant.

#include "Platform/Iso8601.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QDateTime> instant = Platform::parseIso8601(text);
    if (instant) {
        const std::optional<QDateTime> again = Platform::parseIso8601(Platform::formatIso8601(*instant));
        if (!again || *again != *instant)
            std::abort();
    }
    return 0;
}
