/*
 * Keeps the reminders that planning shows and works out which titles were completed on a given
 * day. A refresh passes through permission, lists and open reminders in that order, and each step
 * that finds nothing to read clears what depends on it. Both readers wait on the store, so
 * refreshes check after each wait that they are still the latest, while the query for completed
 * titles works from copies. The static rules below do the sorting, splitting and removal of
 * duplicates without touching the model's state.
 */
#include "PlanReminders.h"

#include "Morvane/Backend/WireRecord.h"
#include "Morvane/PlanningCore/TitleKeys.h"
#include "Platform/Clock.h"
#include "Platform/SettingsStore.h"
#include "Platform/TimeZones.h"

#include <QDate>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace Morvane {
namespace {

// The stored selection; anything but an array of texts is no selection.
QStringList readSelection(const Platform::SettingsStore &defaults)
{
    const QVariant stored = defaults.value(PlanReminders::selectionKey());
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList();
    if (stored.typeId() != QMetaType::QVariantList)
        return {};
    QStringList ids;
    for (const QVariant &id : stored.toList()) {
        // One element that is no text voids the whole selection: ["a", 3] reads as empty, not as
        // ["a"].
        if (id.typeId() != QMetaType::QString)
            return {};
        ids.append(id.toString());
    }
    return ids;
}

// The chosen ids that name one of `lists`, in the order they were chosen.
QStringList chosenAmong(const QStringList &selected, const QList<ReminderList> &lists)
{
    QSet<QString> existing;
    for (const ReminderList &list : lists)
        existing.insert(list.id);
    QStringList ids;
    // Walking the selection rather than the lists keeps the order of choice: b, x, a among the
    // lists a and b gives b, a.
    for (const QString &id : selected) {
        if (existing.contains(id))
            ids.append(id);
    }
    return ids;
}

// A title as planning shows it, when it is not empty and not yet in `seen` (which it then
// joins). Titles count as the same up to canonical equivalence, so `seen` holds composed forms.
std::optional<QString> firstTime(const QString &raw, QSet<QString> &seen)
{
    QString title = cutTo120(trimmedTitle(raw));
    if (title.isEmpty())
        return std::nullopt;
    // An "é" stored as one character or as "e" plus an accent gives the same composed form. Only
    // the comparison uses it; the title goes back as it was written. Case still counts, so
    // "Steuer" and "steuer" are two titles.
    const QString composed = title.normalized(QString::NormalizationForm_C);
    if (seen.contains(composed))
        return std::nullopt;
    seen.insert(composed);
    return title;
}

QDateTime startOfTomorrow(const QDateTime &now, const QTimeZone &zone)
{
    if (!now.isValid() || !zone.isValid())
        return {};
    // Steps by calendar date, not by 24 hours, so the boundary stays right on days of 23 or 25
    // hours.
    return now.toTimeZone(zone).date().addDays(1).startOfDay(zone);
}

void sortByDue(QList<OpenReminder> &reminders)
{
    // Dereferences both due dates, so callers must pass only reminders that have one. Stable, so
    // equal due dates keep their given order.
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const OpenReminder &a, const OpenReminder &b) { return *a.due < *b.due; });
}

// A decimal integer as a day key holds one: digits, perhaps after a plus sign. Digits beyond
// 64 bits read as the largest value, so that they fail the key rather than drop out of it.
std::optional<qint64> decimal(QStringView piece)
{
    // Takes off a single sign: "+3" gives 3, while "+" and "++3" are no numbers.
    if (piece.startsWith(u'+'))
        piece = piece.mid(1);
    if (piece.isEmpty() || !std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = piece.toLongLong(&ok);
    return ok ? value : std::numeric_limits<qint64>::max();
}

} // namespace

QString PlanReminders::selectionKey() { return u"planReminderListIDs"_s; }

PlanReminders::PlanReminders(std::shared_ptr<ReminderStore> store, Platform::SettingsStore &defaults,
                             Platform::Clock &clock, Zone zone, QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_defaults(defaults), m_clock(clock), m_zone(std::move(zone))
{
    m_access = m_store->access();
    m_selectedIDs = readSelection(m_defaults);
}

QCoro::Task<> PlanReminders::refreshAsync()
{
    QPointer<PlanReminders> self(this);
    std::shared_ptr<ReminderStore> store = m_store;
    // The refresh started last wins: one that resumes after a later one began applies nothing.
    const quint64 generation = ++m_generation;
    // Tests self first: once the model is gone, m_generation must not be read. The counter then
    // tells a refresh that is still the latest from one overtaken during its wait.
    const auto current = [&] { return self && m_generation == generation; };

    const auto nothingToRead = [this](ReminderAccess access) {
        setAccess(access);
        setLists({});
        setOpen({});
        setLater({});
    };
    const ReminderAccess given = store->access();
    if (given != ReminderAccess::granted) {
        nothingToRead(given);
        co_return;
    }

    // The user's yes alone is not access: without a store that answers nothing can be read, which
    // counts as denied. Until the store has answered, the access stays as it was.
    QCoro::Task<std::optional<QList<ReminderList>>> reading = store->lists();
    std::optional<QList<ReminderList>> lists = co_await reading;
    if (!current())
        co_return;
    if (!lists) {
        nothingToRead(ReminderAccess::denied);
        co_return;
    }
    setAccess(ReminderAccess::granted);
    setLists(std::move(*lists));
    // Reads the selection after the wait, so a list chosen while the lists were loading already
    // counts. Ids of vanished lists are left out of the query but stay in the stored selection.
    const QStringList ids = chosenAmong(m_selectedIDs, m_lists);
    if (ids.isEmpty()) {
        setOpen({});
        setLater({});
        co_return;
    }

    QCoro::Task<QList<OpenReminder>> fetching = store->openReminders(ids);
    const QList<OpenReminder> fetched = co_await fetching;
    if (!current())
        co_return;
    // One instant and one zone, taken after the last wait, serve both halves. With the same
    // boundary, a reminder cannot fall into both or between them.
    const QDateTime now = m_clock.now();
    const QTimeZone zone = m_zone();
    QSet<QString> seen;
    // Must run before the later half, because both share `seen`: a "Milch" due today and an
    // undated "Milch" appear once, in `open`.
    QList<OpenReminder> open = normalized(dueByToday(fetched, now, zone), seen);
    QList<OpenReminder> later = normalized(laterOrUndated(fetched, now, zone), seen);
    setOpen(std::move(open));
    setLater(std::move(later));
}

QCoro::QmlTask PlanReminders::refresh() { return refreshAsync(); }

void PlanReminders::storeChanged()
{
    // Each change reads anew; the task runs to its end on its own.
    QCoro::Task<> running = refreshAsync();
    Q_UNUSED(running)
}

void PlanReminders::setSelected(const QString &listID, bool on)
{
    QStringList ids = m_selectedIDs;
    // Removing first means that choosing a list again moves it to the end: with a, b chosen,
    // switching a on gives b, a.
    ids.removeAll(listID);
    if (on)
        ids.append(listID);
    // Written before the comparison, so the settings are stored even when the selection stays the
    // same; only the signal depends on a change.
    m_defaults.setValue(selectionKey(), ids);
    if (ids == m_selectedIDs)
        return;
    m_selectedIDs = std::move(ids);
    Q_EMIT selectedIDsChanged();
}

// Relies on the access found by the constructor or the last refresh, not on a fresh question to
// the store. Missing access, an unusable key, no answer and no chosen list all end in an empty
// result.
QCoro::Task<QStringList> PlanReminders::completedTitles(QString dayKey)
{
    // Nothing of `this` is touched after a wait: the model may be gone by then.
    if (!accessGranted())
        co_return {};
    const std::optional<Span> span = dayInterval(dayKey, m_zone());
    if (!span)
        co_return {};
    const QStringList selected = m_selectedIDs;
    std::shared_ptr<ReminderStore> store = m_store;

    QCoro::Task<std::optional<QList<ReminderList>>> reading = store->lists();
    const std::optional<QList<ReminderList>> lists = co_await reading;
    if (!lists)
        co_return {};
    const QStringList ids = chosenAmong(selected, *lists);
    if (ids.isEmpty())
        co_return {};
    QCoro::Task<QList<CompletedReminder>> fetching = store->completedReminders(ids, span->start, span->end);
    QList<CompletedReminder> completed = co_await fetching;
    // Filters by the span again, so the half-open day holds whatever the store returns at its
    // edges.
    co_return completedWithin(std::move(completed), span->start, span->end);
}

QList<OpenReminder> PlanReminders::dueByToday(const QList<OpenReminder> &reminders, const QDateTime &now,
                                              const QTimeZone &zone)
{
    const QDateTime boundary = startOfTomorrow(now, zone);
    if (!boundary.isValid())
        return {};
    QList<OpenReminder> due;
    for (const OpenReminder &reminder : reminders) {
        // Strictly before: a reminder due exactly at the start of tomorrow belongs to
        // laterOrUndated, which tests with >=.
        if (reminder.due && *reminder.due < boundary)
            due.append(reminder);
    }
    sortByDue(due);
    return due;
}

QList<OpenReminder> PlanReminders::laterOrUndated(const QList<OpenReminder> &reminders, const QDateTime &now,
                                                  const QTimeZone &zone)
{
    const QDateTime boundary = startOfTomorrow(now, zone);
    if (!boundary.isValid())
        return {};
    QList<OpenReminder> later;
    QList<OpenReminder> undated;
    for (const OpenReminder &reminder : reminders) {
        if (!reminder.due)
            undated.append(reminder);
        else if (*reminder.due >= boundary)
            later.append(reminder);
    }
    sortByDue(later);
    return later + undated;
}

QList<OpenReminder> PlanReminders::normalized(const QList<OpenReminder> &reminders, QSet<QString> &seen)
{
    QList<OpenReminder> kept;
    for (const OpenReminder &reminder : reminders) {
        // Titles past the limit still join `seen`, so they cannot come back in a later list.
        std::optional<QString> title = firstTime(reminder.title, seen);
        if (title && kept.size() < listLimit)
            kept.append(OpenReminder{std::move(*title), reminder.due});
    }
    return kept;
}

std::optional<PlanReminders::Span> PlanReminders::dayInterval(QStringView dayKey, const QTimeZone &fallback)
{
    QList<qint64> numbers;
    // Empty pieces and pieces that are no numbers are skipped, not refused: "2026-03-02-x" still
    // names March 2, while "2026-03-02T10" keeps only two numbers and fails.
    for (const QStringView piece : dayKey.split(u'-', Qt::SkipEmptyParts)) {
        if (const std::optional<qint64> number = decimal(piece))
            numbers.append(*number);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    // QDate takes int, and a bare cast could wrap a huge number into a plausible one: 4294967298
    // would become 2.
    const auto fits = [](qint64 n) { return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max(); };
    if (!std::all_of(numbers.cbegin(), numbers.cend(), fits))
        return std::nullopt;
    const QDate day{int(numbers[0]), int(numbers[1]), int(numbers[2])};
    const QTimeZone berlin = Platform::berlinTimeZone();
    const QTimeZone zone = berlin.isValid() ? berlin : fallback;
    if (!day.isValid() || !zone.isValid())
        return std::nullopt;
    // Both ends are starts of a day in the zone, so the span follows clock changes: 2026-03-29 in
    // Berlin lasts 23 hours.
    Span span{day.startOfDay(zone), day.addDays(1).startOfDay(zone)};
    if (!span.start.isValid() || !span.end.isValid())
        return std::nullopt;
    return span;
}

QStringList PlanReminders::completedWithin(QList<CompletedReminder> completed, const QDateTime &start,
                                           const QDateTime &end)
{
    completed.removeIf([&](const CompletedReminder &reminder) {
        return !(reminder.completed >= start && reminder.completed < end);
    });
    // Sorted before duplicates are dropped, so a title completed twice keeps the place of its
    // earlier completion.
    std::stable_sort(completed.begin(), completed.end(),
                     [](const CompletedReminder &a, const CompletedReminder &b) { return a.completed < b.completed; });
    QSet<QString> seen;
    QStringList titles;
    for (const CompletedReminder &reminder : completed) {
        if (std::optional<QString> title = firstTime(reminder.title, seen))
            titles.append(std::move(*title));
    }
    return titles;
}

QVariantList PlanReminders::listsValue() const { return WireRecord::toVariantList(m_lists); }
QVariantList PlanReminders::openValue() const { return WireRecord::toVariantList(m_open); }
QVariantList PlanReminders::laterValue() const { return WireRecord::toVariantList(m_later); }

// Each setter writes the field before it signals, so a handler reads the new value. During a
// refresh, a handler of accessChanged still sees the previous lists, because access is set first.
void PlanReminders::setAccess(ReminderAccess access) { assign(m_access, access, &PlanReminders::accessChanged); }
void PlanReminders::setLists(QList<ReminderList> lists) { assign(m_lists, std::move(lists), &PlanReminders::listsChanged); }
void PlanReminders::setOpen(QList<OpenReminder> open) { assign(m_open, std::move(open), &PlanReminders::openChanged); }
void PlanReminders::setLater(QList<OpenReminder> later) { assign(m_later, std::move(later), &PlanReminders::laterChanged); }

} // namespace Morvane
