// Hyphenation patterns parsed from arbitrary text, then used on a few words and on the input's
// own first line: break positions must lie strictly inside the word.

#include "DesignKit/Text/Hyphenation.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const DesignKit::DKHyphenationPatterns patterns = DesignKit::DKHyphenationPatterns::parse(text);
    QStringList words{QStringLiteral("zusammenarbeit"), QStringLiteral("Ärztin"), QStringLiteral("a"), QString()};
    words.append(text.section(u'\n', 0, 0).left(64));
    for (const QString &word : std::as_const(words)) {
        for (int position : patterns.breakPositions(word)) {
            if (position <= 0 || position >= word.size())
                std::abort();
        }
    }
    return 0;
}
