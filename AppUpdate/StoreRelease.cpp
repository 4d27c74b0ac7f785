/*
 * Turns the bytes of a lookup reply into a checked StoreRelease and prepares it for comparison and
 * display. Decoding yields a Response of Items whose fields are all optional; parse() then insists
 * on a version and an acceptable address, and lets the other fields be absent. The notes are
 * stored as they came and split into items only when noteItems() is called. The qml getters turn
 * absent values into null.
 */
#include "StoreRelease.h"

#include "Platform/Iso8601.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace AppUpdate {

namespace {

bool sameText(const QString &a, const QString &b)
{
    // Normalising allocates, so it runs only when the plain comparison fails, as for U+00E9
    // against "e" with U+0301.
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool sameText(const std::optional<QString> &a, const std::optional<QString> &b)
{
    // Two absent texts are equal; an absent one differs from a present one, even an empty one.
    if (!a || !b)
        return !a && !b;
    return sameText(*a, *b);
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// Space separators and tab: what surrounds a bullet item on its line.
bool isInlineSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

// Returns a view into the caller's text, which must outlive the result.
QStringView trimmedInline(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isInlineSpace(text[begin]))
        ++begin;
    while (end > begin && isInlineSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Line pieces between breaks; a carriage return and line feed in a row are one break. Empty
// pieces are dropped, so that pairing only matters for where a line ends.
QList<QStringView> lines(QStringView text)
{
    // The pieces are views into the given text and last only as long as it does.
    QList<QStringView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i]))
            continue;
        if (i > start)
            out.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The last line may end without a break and is added here.
    if (start < text.size())
        out.append(text.sliced(start));
    return out;
}

// The first user-perceived character: a bullet followed by a combining mark is no bullet.
QStringView firstCharacter(QStringView text)
{
    // The finder returns -1 when there is no further boundary, as for empty text; the whole view
    // is returned then.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    const qsizetype end = finder.toNextBoundary();
    return text.first(end > 0 ? end : text.size());
}

bool isBullet(QStringView character)
{
    static constexpr char16_t bullets[] = {u'•', u'-', u'*', u'–', u'·', u'▪'};
    // Each listed bullet is a single UTF-16 unit, which is why noteItems() can remove it by
    // cutting one unit. A longer bullet would need both places changed.
    if (character.size() != 1)
        return false;
    for (char16_t bullet : bullets) {
        if (character[0] == bullet)
            return true;
    }
    return false;
}

// The store address when it is an https address on the product-page host, as written: the
// scheme and host are compared exactly, before any normalisation of the address.
std::optional<QUrl> storeAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    static const QRegularExpression written(u"^([^:/?#]+)://(?:[^@/?#]*@)?([^:/?#\\[\\]]*)(?::[0-9]*)?(?:[/?#]|$)"_s);
    const auto match = written.match(text);
    if (!match.hasMatch() || match.capturedView(1) != u"https")
        return std::nullopt;
    // The separate emptiness test keeps an address without a host from matching a host setting
    // that is itself empty.
    if (match.capturedView(2).isEmpty() || match.capturedView(2) != storeProductHost())
        return std::nullopt;
    return url;
}

std::optional<QString> nonBlank(const std::optional<QString> &notes)
{
    // Trimming serves only the test; the notes are returned with their white space intact.
    if (!notes || notes->trimmed().isEmpty())
        return std::nullopt;
    return notes;
}

} // namespace

QString storeProductHost() { return QStringLiteral(MORVANE_STORE_PRODUCT_HOST); }

std::optional<QDateTime> parseStoreDate(QStringView text)
{
    // Anchored at both ends of the text: "$" alone would let a final line end through.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        u"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(?:Z|[+-][0-9]{2}:?[0-9]{2})"_s));
    // The pattern checks the shape only. "2026-13-01T00:00:00Z" passes it, and the values are left
    // to parseIso8601.
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return Platform::parseIso8601(text);
}

bool StoreRelease::operator==(const StoreRelease &other) const
{
    return sameText(version, other.version) && releaseDate == other.releaseDate && sameText(notes, other.notes)
        && storeURL == other.storeURL && sameText(minimumOSVersion, other.minimumOSVersion);
}

StoreRelease::Item StoreRelease::Item::decode(const Platform::Json::Value &value)
{
    Item item;
    item.version = value.opt<QString>(u"version");
    item.currentVersionReleaseDate = value.opt<QString>(u"currentVersionReleaseDate");
    item.releaseNotes = value.opt<QString>(u"releaseNotes");
    item.trackViewUrl = value.opt<QString>(u"trackViewUrl");
    item.minimumOsVersion = value.opt<QString>(u"minimumOsVersion");
    return item;
}

StoreRelease::Response StoreRelease::Response::decode(const Platform::Json::Value &value)
{
    return Response{value.opt<QList<Item>>(u"results")};
}

std::optional<StoreRelease> StoreRelease::parse(const QByteArray &bytes)
{
    const auto response = Platform::Json::decode<Response>(bytes);
    // A reply with missing or empty results is readable but names no release, so it returns
    // nothing instead of throwing, and the checker logs it as no update.
    if (!response.results || response.results->isEmpty())
        return std::nullopt;
    // Only the first result counts, even when it is refused.
    const Item &first = response.results->first();
    if (!first.version || !first.trackViewUrl)
        return std::nullopt;
    const auto address = storeAddress(*first.trackViewUrl);
    if (!address)
        return std::nullopt;

    StoreRelease release;
    release.version = *first.version;
    // A bad date costs only the date, not the release.
    release.releaseDate = first.currentVersionReleaseDate ? parseStoreDate(*first.currentVersionReleaseDate)
                                                          : std::nullopt;
    release.notes = nonBlank(first.releaseNotes);
    release.storeURL = *address;
    release.minimumOSVersion = first.minimumOsVersion;
    return release;
}

QStringList StoreRelease::noteItems() const
{
    QStringList items;
    if (!notes)
        return items;
    for (QStringView line : lines(*notes)) {
        QStringView item = trimmedInline(line);
        // Only one bullet is removed: "• - Neu" becomes "- Neu". A line holding nothing but a
        // bullet becomes empty and is dropped by the next test.
        if (!item.isEmpty() && isBullet(firstCharacter(item)))
            item = trimmedInline(item.sliced(1));
        if (!item.isEmpty())
            items.append(item.toString());
    }
    return items;
}

const StoreRelease &StoreRelease::preview()
{
    // The values follow the member order of StoreRelease, so reordering its fields means
    // reordering these too.
    static const StoreRelease sample{
        u"99.0"_s,
        QDateTime::fromSecsSinceEpoch(1'792'000'000, Qt::UTC),
        u"• Neue Suche mit Vorschlägen\n• Schnellerer Start\n• Fehler beim Teilen behoben"_s,
        QUrl(u"https://"_s + storeProductHost() + u"/de/app/id1"_s),
        std::nullopt,
    };
    return sample;
}

QVariant StoreRelease::qmlReleaseDate() const
{
    // A QVariant holding nullptr reaches QML as null, whereas an empty QVariant would arrive as
    // undefined.
    return releaseDate ? QVariant(*releaseDate) : QVariant::fromValue(nullptr);
}

QVariant StoreRelease::qmlNotes() const { return notes ? QVariant(*notes) : QVariant::fromValue(nullptr); }

QVariant StoreRelease::qmlMinimumOSVersion() const
{
    return minimumOSVersion ? QVariant(*minimumOSVersion) : QVariant::fromValue(nullptr);
}

} // namespace AppUpdate
