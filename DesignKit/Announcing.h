#pragma once

// Where the kit's views post texts for assistive technologies to speak. Until an announcer is
// set, announcements go nowhere.

#include <QString>

namespace DesignKit {

class DKAnnouncing
{
public:
    virtual ~DKAnnouncing() = default;
    virtual void announce(const QString &text) = 0;

    // The process-wide announcer the kit's views use (main thread only).
    static DKAnnouncing &current();
    // Installs `announcer` (not owned; it must outlive its use); nullptr restores the silent one.
    static void setCurrent(DKAnnouncing *announcer);
};

} // namespace DesignKit
