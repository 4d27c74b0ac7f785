#pragma once

#include <QByteArray>
#include <QUrl>

namespace Morvane {

// Where "today.json" lives: the raw bytes of the last whole-day reply that decoded.
// The folder is kept at 0700 and the file at 0600; writes are atomic.
struct TodaySnapshot
{
    QUrl fileURL;

    // "Morvane/today.json" under the generic data location (~/.local/share).
    static TodaySnapshot defaultLocation();

    // Replaces the file with `bytes`, unchanged. False when the write failed (callers ignore it).
    bool write(const QByteArray &bytes) const;
    // Deletes the file; a missing file is fine.
    void remove() const;

    bool operator==(const TodaySnapshot &) const = default;
};

} // namespace Morvane
