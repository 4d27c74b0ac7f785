/*
 * Builds one list of suggestions without duplicates and prepares it for display. rank sends the
 * sources one after another through a single offer step whose set of seen keys starts with the
 * planned titles, so the order of its loops decides which source keeps a title that several bring.
 * filter and group narrow or split such a list without reordering the entries. detail cuts its
 * line out of the reason that rank stored, so the German leads must stay the same in both places.
 */
#include "SuggestionRanker.h"

#include "Morvane/Backend/WireRecord.h"
#include "Morvane/PlanningCore/TitleKeys.h"

#include <QSet>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Morvane {

QVariantList SuggestionGroup::entriesValue() const { return WireRecord::toVariantList(entries); }

namespace SuggestionRanker {
namespace {

using Source = Suggestion::Source;

// Titles are the same suggestion when their keys are equal, up to canonical equivalence.
QString sameKey(QStringView title) { return suggestionKey(title).normalized(QString::NormalizationForm_C); }

// Full case folding (ß matches ss), on composed text: case-insensitive comparison as the German
// locale has it, accents and umlauts kept.
QString folded(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const auto *source = reinterpret_cast<const UChar *>(composed.utf16());
    const auto length = int32_t(composed.size());
    UErrorCode status = U_ZERO_ERROR;
    // The first call only measures: without a buffer ICU reports U_BUFFER_OVERFLOW_ERROR, which is
    // expected here. The length can grow, as one ß becomes two letters.
    const int32_t needed = u_strFoldCase(nullptr, 0, source, length, U_FOLD_CASE_DEFAULT, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return composed.toCaseFolded();
    QString out(needed, Qt::Uninitialized);
    // ICU functions do nothing when the status passed in already holds a failure, so the overflow
    // from measuring has to be cleared.
    status = U_ZERO_ERROR;
    // The buffer fits the text exactly; the missing terminator is only a warning to ICU and does
    // not count as U_FAILURE.
    u_strFoldCase(reinterpret_cast<UChar *>(out.data()), needed, source, length, U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        return composed.toCaseFolded();
    return out.normalized(QString::NormalizationForm_C);
}

// The zone must be applied before the date is taken: 23:30 UTC on 4 March is already 5 March in
// Berlin.
QDate dayIn(const QDateTime &instant, const QTimeZone &zone) { return instant.toTimeZone(zone).date(); }

QString reminderReason(const OpenReminder &reminder, const QDateTime &now, const QDateTime &startOfToday,
                       const QTimeZone &zone)
{
    if (!reminder.due || !(*reminder.due < startOfToday))
        return u"Erinnerung, heute fällig"_s;
    // Counts calendar days, not spans of 24 hours: due on the 3rd at 23:00 and seen on the 5th at
    // 01:00 gives 2. Since the due instant lies before today, anything below 2 means yesterday.
    const qint64 days = dayIn(*reminder.due, zone).daysTo(dayIn(now, zone));
    if (days >= 2)
        return u"Erinnerung, seit %1 Tagen fällig"_s.arg(days);
    return u"Erinnerung, seit gestern fällig"_s;
}

// The rest of `text` after `lead`, or all of it when it does not begin so.
QString withoutLead(const QString &text, QStringView lead)
{
    return text.startsWith(lead) ? text.mid(lead.size()) : text;
}

} // namespace

QList<Suggestion> rank(const Input &input)
{
    QSet<QString> seen;
    for (const QString &title : input.planned) {
        if (QString key = sameKey(title); !key.isEmpty())
            seen.insert(std::move(key));
    }
    QList<Suggestion> ranked;
    // A candidate is offered under the first source that brings it, unless it is already planned.
    const auto offer = [&](const QString &candidate, Source source, const QString &reason) {
        QString title = trimmedTitle(candidate);
        if (title.isEmpty())
            return;
        QString key = sameKey(title);
        if (seen.contains(key))
            return;
        seen.insert(std::move(key));
        ranked.append(Suggestion{std::move(title), source, reason});
    };

    for (const QString &leftover : input.leftovers)
        offer(leftover, Source::leftover, u"Von gestern übrig"_s);

    // Taken from ranked while it holds nothing but leftovers, so a first step is offered only if
    // its task made it into the list. A leftover that is already planned therefore brings no step.
    QSet<QString> leftoverKeys;
    for (const Suggestion &suggestion : std::as_const(ranked))
        leftoverKeys.insert(sameKey(suggestion.title));
    for (const FirstStep &step : input.firstSteps) {
        if (leftoverKeys.contains(sameKey(step.task)))
            offer(step.step, Source::firstStep, u"Erster Schritt für „"_s + trimmedTitle(step.task) + u"“"_s);
    }

    const QDateTime startOfToday = dayIn(input.now, input.zone).startOfDay(input.zone);
    // std::sort does not keep equal elements in order, so each reminder carries its input position
    // as the last tie-breaker.
    QList<PositionedReminder> due;
    due.reserve(input.reminders.size());
    for (qsizetype i = 0; i < input.reminders.size(); ++i)
        due.append({i, input.reminders[i]});
    std::sort(due.begin(), due.end(), [&](const PositionedReminder &a, const PositionedReminder &b) {
        return reminderOrder(a, b, startOfToday);
    });
    for (const auto &[position, reminder] : std::as_const(due))
        offer(reminder.title, Source::reminder, reminderReason(reminder, input.now, startOfToday, input.zone));

    for (const QString &task : input.tembro)
        offer(task, Source::tembro, u"Aus tembro"_s);

    // Unlike the due reminders, these are not sorted here and keep the order the caller gave them.
    for (const OpenReminder &reminder : input.laterReminders)
        offer(reminder.title, Source::laterReminder, laterReason(reminder, input.now, input.zone));

    return ranked;
}

// With today starting on 5 March at 00:00, a reminder due on 3 March comes before one due on 5
// March at 09:00, and one without a date comes after both.
bool reminderOrder(const PositionedReminder &a, const PositionedReminder &b, const QDateTime &startOfToday)
{
    const auto overdue = [&](const OpenReminder &r) { return r.due && *r.due < startOfToday; };
    if (overdue(a.second) != overdue(b.second))
        return overdue(a.second);
    const std::optional<QDateTime> &dueA = a.second.due;
    const std::optional<QDateTime> &dueB = b.second.due;
    if (dueA && dueB && *dueA != *dueB)
        return *dueA < *dueB;
    if (dueA.has_value() != dueB.has_value())
        return dueA.has_value(); // no date counts as the distant future
    return a.first < b.first;
}

QString laterReason(const OpenReminder &reminder, const QDateTime &now, const QTimeZone &zone)
{
    if (!reminder.due)
        return u"Erinnerung, ohne Datum"_s;
    const QDate day = dayIn(*reminder.due, zone);
    // An empty year still fills the third placeholder, so the text ends with the dot after the
    // month; in any other year it reads like "5.3.2031".
    const QString year = day.year() == dayIn(now, zone).year() ? QString() : QString::number(day.year());
    return u"Erinnerung, fällig am %1.%2.%3"_s.arg(day.day()).arg(day.month()).arg(year);
}

QList<Suggestion> filter(const QList<Suggestion> &suggestions, QStringView query)
{
    // Query and titles go through the same folding, so "STRASSE" finds "Straße", while "a" does
    // not find "ä".
    const QString needle = folded(query.trimmed().toString());
    if (needle.isEmpty())
        return suggestions;
    QList<Suggestion> kept;
    for (const Suggestion &suggestion : suggestions) {
        if (folded(suggestion.title).contains(needle))
            kept.append(suggestion);
    }
    return kept;
}

QList<SuggestionGroup> group(const QList<Suggestion> &suggestions)
{
    // This table sets both the order and the headings of the groups. Suggestions of a source
    // without a row here would be left out.
    static const std::pair<Source, QString> headings[] = {
        {Source::leftover, u"Von gestern übrig"_s}, {Source::firstStep, u"Erster Schritt"_s},
        {Source::reminder, u"Erinnerungen"_s},      {Source::tembro, u"Aus tembro"_s},
        {Source::laterReminder, u"Später oder ohne Datum"_s},
    };
    QList<SuggestionGroup> groups;
    for (const auto &[source, heading] : headings) {
        SuggestionGroup group{source, heading, {}};
        for (const Suggestion &suggestion : suggestions) {
            if (suggestion.source == source)
                group.entries.append(suggestion);
        }
        if (!group.entries.isEmpty())
            groups.append(std::move(group));
    }
    return groups;
}

std::optional<QString> detail(const Suggestion &suggestion, const QList<StaleTask> &staleTasks)
{
    switch (suggestion.source) {
    case Source::leftover: {
        // Compared by wordKey, so differences in inner spacing between the leftover and the stale
        // task do not matter.
        const QString key = wordKey(suggestion.title);
        const auto stale = std::find_if(staleTasks.cbegin(), staleTasks.cend(),
                                        [&](const StaleTask &task) { return wordKey(task.title) == key; });
        if (stale == staleTasks.cend())
            return std::nullopt;
        return u"seit %1 Tagen offen"_s.arg(stale->day);
    }
    case Source::firstStep:
        // "Erster Schritt für „Steuer“" becomes "für „Steuer“".
        return withoutLead(suggestion.reason, u"Erster Schritt ");
    case Source::reminder:
    case Source::laterReminder:
        return withoutLead(suggestion.reason, u"Erinnerung, ");
    case Source::tembro:
        break;
    }
    return std::nullopt;
}

} // namespace SuggestionRanker
} // namespace Morvane
