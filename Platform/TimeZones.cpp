/*
 * Reads the computer's zone at each call, but builds Berlin's once for the day keys.
 */
#include "Platform/TimeZones.h"

namespace Platform {

QTimeZone currentTimeZone() { return QTimeZone::systemTimeZone(); }

QTimeZone berlinTimeZone()
{
    static const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    return berlin;
}

QString berlinDayKey(const QDateTime &instant)
{
    const QTimeZone berlin = berlinTimeZone();
    if (!berlin.isValid() || !instant.isValid())
        return {};
    // 23:30 UTC on 30 June is 01:30 in Berlin, so the key ends in "07-01".
    const QDate day = instant.toTimeZone(berlin).date();
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

} // namespace Platform
