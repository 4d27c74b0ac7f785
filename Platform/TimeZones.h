#pragma once

// The two time zones the application works in: the computer's own, which the user may change
// while the application runs (so it is read at each use, never kept), and Europe/Berlin, the
// zone of the server's day keys.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>

namespace Platform {

// Gives the zone to use at the moment of the call.
using ZoneSource = std::function<QTimeZone()>;

// The computer's time zone as it is now.
QTimeZone currentTimeZone();

// Europe/Berlin; invalid where the system knows no such zone.
QTimeZone berlinTimeZone();

// The server's day key ("yyyy-MM-dd") of `instant`: its calendar day in Berlin. Empty when the
// instant is invalid or the system knows no Berlin.
QString berlinDayKey(const QDateTime &instant);

} // namespace Platform
