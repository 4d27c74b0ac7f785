#pragma once

// What the main window's root view does besides choosing its content: the start task (the
// day's first refresh, the notification status and the end of the update prompt's start flow,
// each time a signed-in user is shown the window) and the release task (the store check, once
// per process). QML: AppRootState { session: root.session }.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace Morvane {

class AppSession;

class AppRootState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_MOC_INCLUDE("Morvane/App/Root/AppSession.h")
    Q_PROPERTY(Morvane::AppSession *session READ session WRITE setSession NOTIFY sessionChanged)
    // Always true: there is no launch reveal to wait for.
    Q_PROPERTY(bool launchRevealFinished READ launchRevealFinished CONSTANT)

public:
    explicit AppRootState(QObject *parent = nullptr);
    ~AppRootState() override;

    AppSession *session() const { return m_session; }
    void setSession(AppSession *session);
    static constexpr bool launchRevealFinished() { return true; }

    // Starts both tasks, as the view being shown does (a QML instance does so itself).
    void shown();

    void classBegin() override {}
    void componentComplete() override { shown(); }

Q_SIGNALS:
    void sessionChanged();
    // The start task ran to its end.
    void startTaskFinished();

private:
    void restartStartTask();
    QCoro::Task<> runStartTask(quint64 generation);

    QPointer<AppSession> m_session;
    bool m_shown = false;
    bool m_key = false;
    quint64 m_generation = 0; // a new start task makes the running one stop at its next step
};

} // namespace Morvane
