#pragma once

// Where the kit's views post texts for assistive technologies to speak. By default that is the
// announcer service (DKAnnouncer); tests may install a recorder of their own.

#include <QString>

namespace DesignKit {

class DKAnnouncing
{
public:
    virtual ~DKAnnouncing() = default;
    virtual void announce(const QString &text) = 0;

    // The process-wide announcer the kit's views use (main thread only).
    static DKAnnouncing &current();
    // Installs `announcer` (not owned; it must outlive its use); nullptr restores the service.
    static void setCurrent(DKAnnouncing *announcer);
};

} // namespace DesignKit
