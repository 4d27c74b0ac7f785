#include "Morvane/Settings/SeparatedNumbers.h"

#include <limits>
#include <optional>

namespace Morvane {

namespace {

std::optional<int> decimal(QStringView piece)
{
    qsizetype i = 0;
    bool negative = false;
    if (piece.startsWith(u'+') || piece.startsWith(u'-')) {
        negative = piece.front() == u'-';
        i = 1;
    }
    if (i == piece.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < piece.size(); ++i) {
        const QChar c = piece.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(value);
}

} // namespace

QList<int> separatedNumbers(QStringView text, QChar separator)
{
    QList<int> out;
    for (const QStringView piece : text.split(separator, Qt::SkipEmptyParts)) {
        if (const auto n = decimal(piece))
            out.append(*n);
    }
    return out;
}

} // namespace Morvane
