#pragma once

// The store release offer that the session owns and the main window shows. The store check
// itself comes with the release check; until then no release is ever found.

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace Morvane {

// Main thread only. Every property announces only a change.
class UpdatePrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session owns the update prompt.")
    // The release found and not yet offered; null while there is none.
    Q_PROPERTY(QVariant pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY pendingChanged)
    Q_PROPERTY(bool startFlowFinished READ startFlowFinished WRITE setStartFlowFinished NOTIFY startFlowFinishedChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)

public:
    explicit UpdatePrompt(QObject *parent = nullptr);
    ~UpdatePrompt() override;

    const QVariant &pending() const { return m_pending; }
    bool hasPending() const { return m_pending.isValid() && !m_pending.isNull(); }
    // A null or invalid value is none.
    void setPending(const QVariant &release);
    // The pending release, which is then none.
    Q_INVOKABLE QVariant takePending();

    bool startFlowFinished() const { return m_startFlowFinished; }
    void setStartFlowFinished(bool finished);
    bool started() const { return m_started; }

    // Asks the store once per process and keeps what it found in `pending`. Never fails.
    QCoro::Task<> start();

Q_SIGNALS:
    void pendingChanged();
    void startFlowFinishedChanged();
    void startedChanged();

protected:
    // The store's newer release, or null. The release check overrides it.
    virtual QCoro::Task<QVariant> check();

private:
    QVariant m_pending;
    bool m_startFlowFinished = false;
    bool m_started = false;
};

} // namespace Morvane
