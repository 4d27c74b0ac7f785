#pragma once

#include "Platform/CalendarAccess.h"
#include "Platform/CalendarStore.h"
#include "Platform/Clock.h"
#include "Platform/TimeZones.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <QCoroTask>

#include <memory>

namespace Morvane {

class APIClient;

// One-way fingerprints of the titles of the user's all-day events, today and the next 14 days,
// uploaded before every guard check: the server can tell when both partners share an all-day
// event (a holiday) without a title leaving the machine. Day keys are days of this computer's
// own time zone, unlike everywhere else.
class CalendarReport
{
public:
    static constexpr int days = 15;
    static constexpr int perDay = 50;

    // `clock` must outlive the report; `zone` gives this computer's time zone at each use.
    CalendarReport(std::shared_ptr<Platform::CalendarStore> store, Platform::CalendarAccess access,
                   const Platform::Clock &clock = Platform::Clock::system(),
                   Platform::ZoneSource zone = &Platform::currentTimeZone);

    // Sends the fingerprints through the client's calendar request. Nothing is read or sent
    // without the user's calendar opt-in or when no calendar store answers. Never fails: a
    // failed upload is dropped, and the next guard check sends a fresh report.
    QCoro::Task<> report(APIClient *client);

    // Today and the next 14 days mapped to their fingerprints (see the static form); none when
    // no calendar store answers.
    QCoro::Task<std::optional<QMap<QString, QStringList>>> fingerprints();

    // The 15 day keys ("yyyy-MM-dd") from `today`, each with the fingerprints of the events
    // that cover it: sorted, without duplicates, at most 50. An event counts on every day of
    // the window it covers; events with a blank title count nowhere.
    static QMap<QString, QStringList> fingerprints(const QList<Platform::AllDayEvent> &events, QDate today);

    // A title lower-cased, then trimmed of white space and line breaks.
    static QString normalizedTitle(const QString &title);
    // The lower-case hexadecimal SHA-256 of the UTF-8 bytes of a normalised title.
    static QString fingerprint(const QString &normalizedTitle);

    // Today on this computer.
    QDate today() const;

private:
    std::shared_ptr<Platform::CalendarStore> m_store;
    Platform::CalendarAccess m_access;
    const Platform::Clock *m_clock;
    Platform::ZoneSource m_zone;
};

} // namespace Morvane
