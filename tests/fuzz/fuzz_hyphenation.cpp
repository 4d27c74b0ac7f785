// Soft hyphens put into arbitrary text (titles from the partner and the server) with the real
// German patterns, and for other languages through the system's dictionaries (libhyphen): the
// first byte picks the language and level, the rest is the text. Taking the soft hyphens out
// again must give back the text as it came; nothing else may change.

#include "DesignKit/Text/Hyphenation.h"

#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString withoutSoftHyphens(QString text) { return text.remove(QChar(0x00AD)); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Without its patterns the target would fuzz nothing.
    if (DesignKit::DKHyphenation::defaultSources().full().patterns.isEmpty()
        || DesignKit::DKHyphenation::defaultSources().joints().patterns.isEmpty())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    using Level = DesignKit::DKHyphenation::Level;
    static const QLocale locales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::French, QLocale::France)};
    static const Level levels[] = {Level::Joints, Level::Syllables, Level::Automatic};
    const QLocale &locale = locales[(data[0] >> 2) % std::size(locales)];
    const Level level = levels[data[0] % 4 % std::size(levels)];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString hyphenated = DesignKit::DKHyphenation::softHyphenated(text, locale, level);
    if (withoutSoftHyphens(hyphenated) != withoutSoftHyphens(text))
        std::abort();
    return 0;
}
