#include "Morvane/Settings/SeparatedNumbers.h"

#include <algorithm>
#include <limits>

namespace Morvane {

namespace {

enum class Piece { number, noNumber, tooLarge };

// Reads one piece: a whole decimal number with an optional sign, or not, or one beyond an int.
Piece decimal(QStringView piece, int &out)
{
    qsizetype i = 0;
    bool negative = false;
    if (piece.startsWith(u'+') || piece.startsWith(u'-')) {
        negative = piece.front() == u'-';
        i = 1;
    }
    if (i == piece.size())
        return Piece::noNumber;
    constexpr qint64 beyond = qint64(std::numeric_limits<int>::max()) + 2;
    qint64 value = 0;
    for (; i < piece.size(); ++i) {
        const QChar c = piece.at(i);
        if (c < u'0' || c > u'9')
            return Piece::noNumber;
        // Stops growing once out of range; the digits still to come are checked all the same.
        value = std::min(value * 10 + (c.unicode() - u'0'), beyond);
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return Piece::tooLarge;
    out = int(value);
    return Piece::number;
}

} // namespace

QList<int> separatedNumbers(QStringView text, QChar separator)
{
    QList<int> out;
    for (const QStringView piece : text.split(separator, Qt::SkipEmptyParts)) {
        int n = 0;
        switch (decimal(piece, n)) {
        case Piece::number:
            out.append(n);
            break;
        case Piece::noNumber:
            break;
        case Piece::tooLarge:
            return {};
        }
    }
    return out;
}

} // namespace Morvane
