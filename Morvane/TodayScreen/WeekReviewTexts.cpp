/*
 * Composes the lines of the weekly review card from one review and the current day key. The result
 * line comes first, and its wording depends on whether the week is decided, complete or still
 * running. The stake line appears only beneath a result line, while the points line stands in when
 * the result or the partner's name is missing. Lines that do not apply stay empty optionals until
 * the value getters hand them to QML.
 */
#include "Morvane/TodayScreen/WeekReviewTexts.h"

#include "Morvane/TodayScreen/RichText.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Morvane::WeekReviewTexts {

namespace {

std::optional<QDate> parseDayKey(const QString &key)
{
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    // The pattern demands the zero-padded form; the validity test after it rejects well-formed
    // keys for days that do not exist, such as 30 February.
    if (!form.match(key).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(key, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString scoreText(qint64 own, qint64 partner)
{
    // The higher number always leads, whoever holds it: 3 own against 5 partner points give "5 zu
    // 3", which suits a sentence that names the winner.
    return QString::number(std::max(own, partner)) + u" zu "_s + QString::number(std::min(own, partner));
}

} // namespace

bool isFullWeek(const QString &weekKey, const QString &dayKey)
{
    const std::optional<QDate> week = parseDayKey(weekKey);
    const std::optional<QDate> day = parseDayKey(dayKey);
    // Six days after the week key is the seventh day: from a Monday key only the following Sunday
    // matches, and the next Monday gives 7. An unreadable key gives false.
    return week && day && week->daysTo(*day) == 6;
}

std::optional<QString> headline(const WeekReview &review, bool fullWeek)
{
    if (!review.result || !review.partnerName)
        return std::nullopt;
    const WeekReview::Result &result = *review.result;
    const QString &partner = *review.partnerName;
    const QString score = scoreText(result.own, result.partner);
    using Outcome = WeekReview::Result::Outcome;
    // A decided result is worded as final even before the week is full; only an undecided one goes
    // on to the full-week test.
    if (result.decided) {
        switch (result.outcome) {
        case Outcome::me: return u"Du hast die Woche "_s + score + u" gewonnen."_s;
        case Outcome::partner: return partner + u" hat die Woche "_s + score + u" gewonnen."_s;
        case Outcome::draw: return u"Unentschieden, "_s + score + u"."_s;
        }
    }
    if (fullWeek) {
        switch (result.outcome) {
        case Outcome::me: return u"Du führst "_s + score + u"."_s;
        case Outcome::partner: return partner + u" führt "_s + score + u"."_s;
        case Outcome::draw: return u"Gleichstand, "_s + score + u"."_s;
        }
    }
    // Own points lead here, unlike in scoreText, because the sentence names no leader.
    return u"Wochenstand "_s + QString::number(result.own) + u" zu "_s + QString::number(result.partner)
        + u", Auswertung folgt."_s;
}

std::optional<QString> stakeLine(const WeekReview &review)
{
    // Cancellation wins over a stake that is still present; an absent flag counts as not
    // cancelled.
    if (review.stakeCancelled.value_or(false))
        return u"Der Einsatz entfällt."_s;
    if (!review.stake)
        return std::nullopt;
    if (review.stake->owedByMe)
        return u"Dein Einsatz: "_s + review.stake->text;
    // The fallback name is needed because a week without scoring gets its result line, and so a
    // stake line, even without a partner name.
    return review.partnerName.value_or(u"Dein Partner"_s) + u" schuldet dir: "_s + review.stake->text;
}

} // namespace Morvane::WeekReviewTexts

namespace Morvane {

ReviewCardContent ReviewCardContent::make(const WeekReview &review, const QString &dayKey)
{
    ReviewCardContent content;
    if (review.result && review.result->scored == false)
        content.resultLine = u"Diese Woche ohne Wertung."_s;
    else
        content.resultLine =
            WeekReviewTexts::headline(review, WeekReviewTexts::isFullWeek(review.weekKey, dayKey));
    if (content.resultLine)
        content.stakeLine = WeekReviewTexts::stakeLine(review);

    for (const WeekReview::Wandered &item : review.wandered)
        content.wanderedLines.append(item.title + u": "_s + QString::number(item.days) + u" Tage im Pack, "_s
                                     + (item.done ? u"dann erledigt"_s : u"noch offen"_s));

    if (review.bestDay)
        content.bestDayLine = u"Am besten lief der "_s + RichText::bold(review.bestDay->name) + u" mit "_s
            + QString::number(review.bestDay->points) + (review.bestDay->points == 1 ? u" Punkt."_s : u" Punkten."_s);

    // With both result and partner the result line speaks for the week. Otherwise the totals are
    // shown, and the partner's part is added only if there is a name for it.
    if (!(review.result && review.partnerName)) {
        QString line = u"Woche: "_s + QString::number(review.points.own) + u" Punkte"_s;
        if (review.partnerName)
            line += u", "_s + *review.partnerName + u" "_s + QString::number(review.points.partner);
        content.pointsLine = line + u"."_s;
    }
    return content;
}

// An empty optional becomes an invalid QVariant, which QML reads as undefined, so a missing line
// differs from an empty text.
QVariant ReviewCardContent::resultLineValue() const { return resultLine ? QVariant(*resultLine) : QVariant(); }
QVariant ReviewCardContent::stakeLineValue() const { return stakeLine ? QVariant(*stakeLine) : QVariant(); }
QVariant ReviewCardContent::bestDayLineValue() const { return bestDayLine ? QVariant(*bestDayLine) : QVariant(); }
QVariant ReviewCardContent::pointsLineValue() const { return pointsLine ? QVariant(*pointsLine) : QVariant(); }

} // namespace Morvane
