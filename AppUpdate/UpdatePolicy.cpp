/*
 * Decides on an offer by comparing dotted versions as lists of 64-bit numbers. readVersion() reads
 * each piece through readPiece(), and one bad piece makes the whole version unreadable. isNewer()
 * and shouldOffer() compare only lists that were read in full.
 */
#include "UpdatePolicy.h"

#include <algorithm>
#include <limits>

namespace AppUpdate {

namespace {

std::optional<qint64> readPiece(QStringView piece)
{
    bool negative = false;
    if (!piece.isEmpty() && (piece.front() == u'+' || piece.front() == u'-')) {
        negative = piece.front() == u'-';
        piece = piece.sliced(1);
    }
    if (piece.isEmpty())
        return std::nullopt;
    // Read as a negative number so that the whole signed range fits, then flip.
    qint64 value = 0;
    for (QChar c : piece) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tests for overflow before multiplying. At -922337203685477580 a further digit 8 still
        // fits and gives the minimum, while a 9 is refused.
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value == 0 ? std::optional<qint64>(0) : std::nullopt; // "-0" is zero
    // The minimum has no positive counterpart, so negating it would overflow; 9223372036854775808
    // is therefore unreadable.
    if (value == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -value;
}

// -1, 0 or 1 as a is older than, equal to or newer than b.
int compareVersions(QList<qint64> a, QList<qint64> b)
{
    const qsizetype length = std::max(a.size(), b.size());
    // The lists are taken by value because they are padded here: 2 against 2.0.1 compares as 2.0.0
    // against 2.0.1 and gives -1.
    a.resize(length, 0);
    b.resize(length, 0);
    for (qsizetype i = 0; i < length; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

} // namespace

std::optional<QList<qint64>> readVersion(QStringView text)
{
    QList<qint64> numbers;
    for (QStringView piece : text.tokenize(u'.')) {
        const auto number = readPiece(piece);
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    if (numbers.isEmpty()) // the empty text: one empty piece
        return std::nullopt;
    return numbers;
}

bool isNewer(QStringView a, QStringView b)
{
    const auto first = readVersion(a);
    if (!first)
        return false;
    const auto second = readVersion(b);
    if (!second)
        return false;
    return compareVersions(*first, *second) > 0;
}

bool shouldOffer(bool isProduction, QStringView installed, const StoreRelease &release, QStringView osVersion)
{
    if (!isProduction)
        return false;
    const auto offered = readVersion(release.version);
    if (!offered)
        return false;
    const auto current = readVersion(installed);
    if (!current)
        return false;
    // Pieces compare as numbers, so 1.10 is newer than 1.9.
    if (compareVersions(*offered, *current) <= 0)
        return false;
    if (!release.minimumOSVersion)
        return true;
    // isNewer() is false when either text cannot be read, so the negation lets the offer through.
    // A minimum of 6.2 on 6.1.0 blocks it.
    return !isNewer(*release.minimumOSVersion, osVersion);
}

} // namespace AppUpdate
