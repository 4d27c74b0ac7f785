/*
 * Holds the process's shared flags object and stores a new mode before announcing it, so slots
 * reading `mode()` agree.
 */
#include "PresentationFlags.h"

namespace Morvane {

PresentationFlags &PresentationFlags::process()
{
    static PresentationFlags flags;
    return flags;
}

void PresentationFlags::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged(mode);
}

} // namespace Morvane
