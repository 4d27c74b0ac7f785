#pragma once

// The tab view's decisions, for MainTabView.qml: the bar title, the player palette by slot, the
// celebration sheet, and the update offer with its gate and half-second delay.
// QML: MainTabState { session: root.session }.

#include "DesignKit/Foundation/ShellPalette.h"
#include "Morvane/Today/TodayModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>

namespace Morvane {

class AppSession;

class MainTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Morvane/App/Root/AppSession.h")
    Q_PROPERTY(Morvane::AppSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString barTitle READ barTitle NOTIFY barTitleChanged)
    // "b" when the day loaded is that of the player in slot b; "a" otherwise, also without a day.
    Q_PROPERTY(QString paletteSlot READ paletteSlot NOTIFY paletteSlotChanged)
    // The celebration waiting to be shown, or null.
    Q_PROPERTY(QVariant celebration READ celebration NOTIFY celebrationChanged)
    Q_PROPERTY(bool updateOfferGate READ updateOfferGate NOTIFY updateOfferGateChanged)
    // The release the update sheet shows, or null.
    Q_PROPERTY(QVariant offeredUpdate READ offeredUpdate NOTIFY offeredUpdateChanged)
    // The notification primer is up (over the Today page).
    Q_PROPERTY(bool showsPriming READ showsPriming NOTIFY showsPrimingChanged)
    // The brand's colours for the window shell, light and dark.
    Q_PROPERTY(DesignKit::DKShellPalette shellPalette READ shellPalette CONSTANT)

public:
    static constexpr std::chrono::milliseconds offerDelay = std::chrono::milliseconds(500);

    explicit MainTabState(QObject *parent = nullptr);
    ~MainTabState() override;

    // The update offer's wait; the monotonic clock by default.
    void setSleep(TodayModel::Sleep sleep) { m_sleep = std::move(sleep); }

    AppSession *session() const { return m_session; }
    void setSession(AppSession *session);

    QString barTitle() const;
    QString paletteSlot() const;
    QVariant celebration() const;
    // Open when the start flow has finished, no celebration waits and the notification primer
    // is not showing.
    bool updateOfferGate() const;
    const QVariant &offeredUpdate() const { return m_offeredUpdate; }
    static DesignKit::DKShellPalette shellPalette();

    bool showsPriming() const;
    // The primer's answers: "Benachrichtigungen erlauben", "Nicht jetzt", and closing it otherwise.
    Q_INVOKABLE void allowNotifications();
    Q_INVOKABLE void declinePriming();
    Q_INVOKABLE void primingClosed();

    // The celebration's own "continue": the only way it goes away.
    Q_INVOKABLE void continueCelebration();
    // The update sheet was closed.
    Q_INVOKABLE void dismissUpdate();
    // Moves a pending release into the sheet while the gate is open and no sheet is up.
    Q_INVOKABLE void presentPendingUpdate();

Q_SIGNALS:
    void sessionChanged();
    void barTitleChanged();
    void paletteSlotChanged();
    void celebrationChanged();
    void updateOfferGateChanged();
    void offeredUpdateChanged();
    void showsPrimingChanged();

private:
    void setOfferedUpdate(const QVariant &release);
    void gateInputsChanged();
    QCoro::Task<> runOfferTask(quint64 generation);

    QPointer<AppSession> m_session;
    TodayModel::Sleep m_sleep;
    QVariant m_offeredUpdate;
    QString m_paletteSlot = QStringLiteral("a");
    bool m_gate = false;
    bool m_offerKeyGate = false;
    bool m_offerKeyPending = false;
    quint64 m_offerGeneration = 0;
    std::shared_ptr<Platform::CancelToken> m_offerCancel;
};

} // namespace Morvane
