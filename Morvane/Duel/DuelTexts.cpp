/*
 * Builds the German sentences about a duel's week and the date texts laid out for the user's
 * locale. Day keys are parsed to midnight UTC and formatted by ICU in UTC too, so the local time
 * zone cannot shift the day. When parsing or formatting fails, the date texts fall back to the key
 * they were given. eveningLines puts the line from weekLeaderLine first and may add one unfinished
 * plan item.
 */
#include "Morvane/Duel/DuelTexts.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace Morvane {

namespace {

// The locale's pattern for the fields of `skeleton`. Building a pattern generator loads locale
// data, so patterns are kept per locale (main thread only, like every caller).
std::optional<icu::UnicodeString> patternFor(const QByteArray &localeName, const char16_t *skeleton)
{
    static QHash<QString, icu::UnicodeString> patterns;
    // A key looks like "de_DE/dMMMMy", so one locale can hold several skeletons. Failures are not
    // stored, so the next call tries again.
    const QString key = QString::fromLatin1(localeName) + u'/' + QString::fromUtf16(skeleton);
    if (const auto found = patterns.constFind(key); found != patterns.cend())
        return *found;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu::Locale(localeName.constData()), status));
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status))
        return std::nullopt;
    patterns.insert(key, pattern);
    return pattern;
}

// Formats `instant` in UTC with the fields of `skeleton`, laid out as the user's locale
// orders them. Empty when ICU cannot build the formatter.
QString formatUtc(const QDateTime &instant, const char16_t *skeleton)
{
    // Read on every call so a change of the user's locale takes effect at once.
    const QByteArray localeName = QLocale().name().toUtf8();
    const std::optional<icu::UnicodeString> pattern = patternFor(localeName, skeleton);
    if (!pattern)
        return {};

    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(*pattern, icu::Locale(localeName.constData()), status);
    if (U_FAILURE(status))
        return {};
    // The formatter takes ownership of the time zone, so it must not be deleted here.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));

    icu::UnicodeString out;
    format.format(static_cast<UDate>(instant.toMSecsSinceEpoch()), out);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

QString points(qint64 n)
{
    return QString::number(n);
}

} // namespace

std::optional<QDateTime> dayKeyDate(const QString &dayKey)
{
    // Anchored at both ends of the text: "$" alone would let a final line end through.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})")));
    const QRegularExpressionMatch match = shape.match(dayKey);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The pattern checks only the digits; a key such as 2023-02-30 matches it and is turned away
    // here.
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

QString longDayText(const QString &dayKey)
{
    const std::optional<QDateTime> start = dayKeyDate(dayKey);
    if (!start)
        return dayKey;
    const QString text = formatUtc(*start, u"dMMMMy");
    return text.isEmpty() ? dayKey : text;
}

QString weekRangeText(const QString &weekKey, const QString &separator)
{
    const std::optional<QDateTime> start = dayKeyDate(weekKey);
    if (!start)
        return weekKey;
    // Six days of 86,400 seconds, so the range names the first and last of seven days: 2024-03-04
    // gives an end on 10 March. UTC has no clock changes that could upset the sum.
    const QDateTime end = start->addSecs(518'400);
    const QString from = formatUtc(*start, u"dM");
    const QString to = formatUtc(end, u"dM");
    if (from.isEmpty() || to.isEmpty())
        return weekKey;
    return from + separator + to;
}

// Without a partner the line gives the player's own total, with the singular for exactly 1.
// Otherwise it names the leader and the gap: 40 against 25 gives 15.
QString weekLeaderLine(const Duel &duel)
{
    const qint64 own = duel.me.week;
    if (!duel.partner) {
        return QStringLiteral("Woche: ") + points(own) + u' '
            + (own == 1 ? QStringLiteral("Punkt") : QStringLiteral("Punkte"));
    }
    const qint64 other = duel.partner->week;
    if (own == other)
        return QStringLiteral("Gleichstand in der Woche.");
    const qint64 lead = own > other ? own - other : other - own;
    if (own > other)
        return QStringLiteral("Du führst die Woche mit ") + points(lead) + u'.';
    return duel.partner->name + QStringLiteral(" führt die Woche mit ") + points(lead) + u'.';
}

QStringList eveningLines(const TodayResponse &today)
{
    using Kind = DayCard::Kind;
    const DayCard &card = today.state;
    // An empty plan must be ruled out first, because all_of is true for an empty range.
    const bool allDone = card.plan && !card.plan->items.isEmpty()
        && std::all_of(card.plan->items.cbegin(), card.plan->items.cend(),
                       [](const PlanItem &item) { return item.done; });

    // A free or closed day counts as evening at once, an editable or locked one only when its
    // whole plan is done. Other cases give no lines.
    const bool evening = card.kind == Kind::frei || card.kind == Kind::closed
        || ((card.kind == Kind::editable || card.kind == Kind::locked) && allDone);
    if (!evening)
        return {};

    QStringList lines{weekLeaderLine(today.duel)};
    if (card.kind == Kind::closed && card.plan) {
        for (const PlanItem &item : card.plan->items) {
            if (!item.done) {
                lines.append(QStringLiteral("Morgen noch offen: ") + item.title);
                // Stops at the first open item in plan order, so at most one is named.
                break;
            }
        }
    }
    return lines;
}

} // namespace Morvane
