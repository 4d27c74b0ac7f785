#include "DesignKit/Controls/Announcing.h"

#include "DesignKit/Foundation/Announcer.h"

namespace DesignKit {
namespace {

// Posts to the announcer service at its default priority.
class ServiceAnnouncer final : public DKAnnouncing
{
public:
    void announce(const QString &text) override
    {
        if (DKAnnouncer *service = DKAnnouncer::instance())
            service->announce(text);
    }
};

ServiceAnnouncer service;
DKAnnouncing *installed = &service;

} // namespace

DKAnnouncing &DKAnnouncing::current() { return *installed; }

void DKAnnouncing::setCurrent(DKAnnouncing *announcer) { installed = announcer ? announcer : &service; }

} // namespace DesignKit
