/*
 * Keeps the current announcer in one pointer that is never null, because a silent object stands in
 * when none is set.
 */
#include "Announcing.h"

namespace DesignKit {
namespace {

class SilentAnnouncer final : public DKAnnouncing
{
public:
    void announce(const QString &) override {}
};

SilentAnnouncer silent;
DKAnnouncing *installed = &silent;

} // namespace

DKAnnouncing &DKAnnouncing::current() { return *installed; }

void DKAnnouncing::setCurrent(DKAnnouncing *announcer) { installed = announcer ? announcer : &silent; }

} // namespace DesignKit
