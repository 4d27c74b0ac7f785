#pragma once

// Whether an assistive technology (a screen reader such as Orca) is listening right now: Qt's
// accessibility bridge turns active when one connects over AT-SPI. One object per process,
// which follows the changes. Main thread only.

#include <QObject>

namespace Morvane {

class ScreenReader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    static ScreenReader &shared();

    bool isActive() const { return m_active; }
    // What the accessibility bridge reports when a screen reader comes or goes (tests play it).
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged(bool active);

private:
    ScreenReader();
    ~ScreenReader() override;
    struct Observer;
    Observer *m_observer;
    bool m_active = false;
};

} // namespace Morvane
