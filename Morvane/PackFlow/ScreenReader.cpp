/*
 * Passes Qt's accessibility activation callbacks on as a property with a change signal. The
 * constructor reads the current state and installs an observer, which calls setActive on later
 * changes.
 */
#include "Morvane/PackFlow/ScreenReader.h"

#include <QAccessible>

namespace Morvane {

struct ScreenReader::Observer : QAccessible::ActivationObserver
{
    explicit Observer(ScreenReader *owner) : owner(owner) {}
    void accessibilityActiveChanged(bool active) override { owner->setActive(active); }
    ScreenReader *owner;
};

ScreenReader &ScreenReader::shared()
{
    static ScreenReader *reader = new ScreenReader; // lives with the process, like the bridge
    return *reader;
}

ScreenReader::ScreenReader() : m_observer(new Observer(this)), m_active(QAccessible::isActive())
{
    QAccessible::installActivationObserver(m_observer);
}

ScreenReader::~ScreenReader()
{
    // Unregister before deleting, since Qt keeps the bare pointer.
    QAccessible::removeActivationObserver(m_observer);
    delete m_observer;
}

void ScreenReader::setActive(bool active)
{
    if (m_active == active)
        return;
    // Stored before the signal, so that slots reading isActive see the new value.
    m_active = active;
    Q_EMIT activeChanged(active);
}

} // namespace Morvane
