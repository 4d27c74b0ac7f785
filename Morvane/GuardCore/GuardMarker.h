#pragma once

// The crash marker of the overlay: "guard-overlay.marker" exists exactly while the overlay is up,
// so a process that ends with the overlay up (a crash, a forced quit, the watchdog) leaves it
// behind, and the next launch of that day keeps the guard off.
//
// The file holds UTF-8 lines ended by a line feed: the day key of the guarded day, followed by
// the line "reported" once a launch has reported it. Readers drop empty lines and trim nothing.
// No operation reports a file-system error or throws. Main thread only.

#include <QString>

#include <optional>

namespace Morvane {

struct GuardMarker
{
    QString directory; // the folder that holds the marker file

    // The application's data folder (the temporary folder when there is none), extended by a
    // folder named after the bundle identifier.
    static GuardMarker defaultLocation();

    QString filePath() const;

    // Writes the text and a line feed atomically, creating the folder (0700) when missing; the file
    // is 0600. True only when the file now holds exactly what was written: an older marker left
    // in place by a failed write does not count.
    bool write(const QString &text) const;

    // The first non-empty line; none when the file is missing, unreadable or not UTF-8, or holds
    // no non-empty line.
    std::optional<QString> read() const;

    // Whether a non-empty line is exactly "reported"; false when the file is missing or unreadable.
    bool isReported() const;

    // Removes the file; a missing file is fine.
    void clear() const;

    enum class LaunchCheck {
        noMarker,        // no marker, or one that cannot be read (left alone)
        otherDay,        // a marker of another day, now removed
        reportNow,       // a marker of today, now marked as reported: report it once
        alreadyReported, // a marker of today that an earlier launch reported
    };

    // At launch, with today's day key.
    LaunchCheck checkAtLaunch(const QString &todayKey) const;

    bool operator==(const GuardMarker &) const = default;
};

} // namespace Morvane
