/*
 * Turns the GUI application's state signal into one callback per move into the active state, by
 * comparing each new state with the last one kept.
 */
#include "ScenePhase.h"

#include <QGuiApplication>

namespace Morvane {

ScenePhase::ScenePhase(std::function<void()> becameActive, QObject *parent)
    : QObject(parent)
    , m_becameActive(std::move(becameActive))
{
    // Without a QGuiApplication nothing is connected, and only direct calls to changed() count.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_state = gui->applicationState();
        connect(gui, &QGuiApplication::applicationStateChanged, this, &ScenePhase::changed);
    }
}

void ScenePhase::changed(Qt::ApplicationState state)
{
    const Qt::ApplicationState before = m_state;
    m_state = state;
    if (state == Qt::ApplicationActive && before != Qt::ApplicationActive && m_becameActive)
        m_becameActive();
}

} // namespace Morvane
