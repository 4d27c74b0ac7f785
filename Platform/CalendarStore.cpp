/*
 * Places a calendar value in time: its own instant wins, otherwise date and time are read in the
 * given zone.
 */
#include "CalendarStore.h"

namespace Platform {

QDateTime CalendarTime::toInstant(const QTimeZone &local) const
{
    if (instant)
        return *instant;
    if (!date.isValid())
        return {};
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), local);
}

} // namespace Platform
