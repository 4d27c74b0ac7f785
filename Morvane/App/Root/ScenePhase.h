#pragma once

// The application's scene phase as the session needs it: each time the application becomes the
// active one, after it was not; the state it starts in does not count.

#include <QObject>

#include <functional>

namespace Morvane {

class ScenePhase : public QObject
{
    Q_OBJECT

public:
    // Follows the application object's state; `becameActive` runs once per change to active.
    explicit ScenePhase(std::function<void()> becameActive, QObject *parent = nullptr);

    // A change of the application's state.
    void changed(Qt::ApplicationState state);

private:
    std::function<void()> m_becameActive;
    Qt::ApplicationState m_state = Qt::ApplicationInactive;
};

} // namespace Morvane
