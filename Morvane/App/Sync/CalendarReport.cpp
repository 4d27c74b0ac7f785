/*
 * Reads the all-day events of a 15-day window, reduces their titles to hashes grouped by day and
 * hands the result to the client for upload. report() checks the calendar access first, then
 * awaits the member fingerprints(), which reads the store and passes the events to the static
 * overload. Both coroutines keep what they need in locals across their waits, so neither touches a
 * member after its first suspension.
 */
#include "CalendarReport.h"

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/APIError.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <exception>

namespace Morvane {

using Platform::CalendarAccess;

CalendarReport::CalendarReport(std::shared_ptr<Platform::CalendarStore> store, CalendarAccess access,
                               const Platform::Clock &clock, Platform::ZoneSource zone)
    : m_store(std::move(store)), m_access(access), m_clock(&clock), m_zone(std::move(zone))
{
}

QString CalendarReport::normalizedTitle(const QString &title) { return title.toLower().trimmed(); }

QString CalendarReport::fingerprint(const QString &normalizedTitle)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(normalizedTitle.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QDate CalendarReport::today() const { return m_clock->now().toTimeZone(m_zone()).date(); }

QMap<QString, QStringList> CalendarReport::fingerprints(const QList<Platform::AllDayEvent> &events, QDate today)
{
    // Exclusive: the last day of the window is today plus 14.
    const QDate end = today.addDays(days);
    QMap<QDate, QSet<QString>> byDay;
    // Each day gets its key up front, so a day without events is still reported, with an empty
    // list.
    for (int offset = 0; offset < days; ++offset)
        byDay.insert(today.addDays(offset), {});

    for (const Platform::AllDayEvent &event : events) {
        const QString title = normalizedTitle(event.summary);
        if (title.isEmpty())
            continue;
        const QString print = fingerprint(title);
        // event.end is exclusive as well: an event from the 10th with end on the 12th counts on
        // the 10th and 11th. One that began before today is counted from today on.
        for (QDate day = std::max(event.first, today); day < event.end && day < end; day = day.addDays(1))
            byDay[day].insert(print);
    }

    QMap<QString, QStringList> result;
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        QStringList prints(it.value().cbegin(), it.value().cend());
        // The set has no fixed order, so sorting before the cut makes the choice repeatable: of 60
        // fingerprints, the 50 lowest in hexadecimal order stay.
        std::sort(prints.begin(), prints.end());
        if (prints.size() > perDay)
            prints.resize(perDay);
        result.insert(it.key().toString(Qt::ISODate), prints);
    }
    return result;
}

QCoro::Task<std::optional<QMap<QString, QStringList>>> CalendarReport::fingerprints()
{
    // Copied before the wait: the report may be gone when it resumes.
    std::shared_ptr<Platform::CalendarStore> store = m_store;
    // Read once, so the window asked of the store and the day keys agree even when midnight passes
    // during the wait.
    const QDate first = today();
    QCoro::Task<std::optional<QList<Platform::AllDayEvent>>> reading = store->allDayEvents(first, first.addDays(days));
    const std::optional<QList<Platform::AllDayEvent>> events = co_await reading;
    // No answer differs from an empty list, which still yields 15 empty days.
    if (!events)
        co_return std::nullopt;
    co_return fingerprints(*events, first);
}

QCoro::Task<> CalendarReport::report(APIClient *client)
{
    if (m_access.status(CalendarAccess::Entity::events) != CalendarAccess::Status::fullAccess)
        co_return;
    // The client may be destroyed while the calendar is being read; the pointer then turns null
    // and nothing is sent.
    QPointer<APIClient> target(client);
    QCoro::Task<std::optional<QMap<QString, QStringList>>> building = fingerprints();
    std::optional<QMap<QString, QStringList>> prints = co_await building;
    if (!prints || !target)
        co_return;
    try {
        QCoro::Task<> sending = target->reportCalendar(std::move(*prints));
        co_await sending;
    } catch (const APIError &) {
        // Dropped: the next guard check sends a fresh report.
    } catch (const std::exception &) {
    }
}

} // namespace Morvane
