#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace Platform {

// Strict ISO 8601 instants as the backend writes them: "2026-03-02T07:15:00Z" or with
// fractional seconds ("…00.250Z"); the zone is "Z" or a numeric offset (±HHMM or ±HH:MM).
// Anything else — a blank for "T", a missing zone, a date alone, out-of-range fields — is refused.
// Fractions finer than a millisecond are truncated.
std::optional<QDateTime> parseIso8601(QStringView text);

// The backend's own form: UTC with "Z", milliseconds only when present.
QString formatIso8601(const QDateTime &instant);

} // namespace Platform
