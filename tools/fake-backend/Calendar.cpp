/*
 * Converts between UTC instants, Berlin wall-clock times, backend days and their text keys. Time
 * zone work goes through the one shared zone object.
 */
#include "Calendar.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace FakeBackendTool {

const QTimeZone &berlin()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

// Moving back four hours lets the calendar date name the day: 03:30 on 10 March becomes 23:30 on 9
// March.
QDate dayOf(const QDateTime &instant) { return instant.toTimeZone(berlin()).addSecs(-4 * 3600).date(); }

QDateTime berlinAt(QDate day, QTime time) { return QDateTime(day, time, berlin()).toUTC(); }

QTime berlinTime(const QDateTime &instant) { return instant.toTimeZone(berlin()).time(); }

QString keyOf(QDate day) { return day.toString(u"yyyy-MM-dd"); }

std::optional<QDate> dayOfKey(const QString &key)
{
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    // The pattern fixes the digit counts; isValid then turns away dates such as 2023-02-30.
    if (!form.match(key).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(key, u"yyyy-MM-dd");
    if (!day.isValid())
        return std::nullopt;
    return day;
}

// Qt counts Monday as 1 and Sunday as 7, so Wednesday goes back two days and Sunday six.
QDate weekStart(QDate day) { return day.addDays(1 - day.dayOfWeek()); }

bool isWeekend(QDate day) { return day.dayOfWeek() >= 6; }

QString germanWeekday(QDate day)
{
    static const QStringList names{u"Montag"_s,  u"Dienstag"_s, u"Mittwoch"_s, u"Donnerstag"_s,
                                   u"Freitag"_s, u"Samstag"_s,  u"Sonntag"_s};
    return names.at(day.dayOfWeek() - 1);
}

} // namespace FakeBackendTool
