#pragma once

#include "Morvane/Backend/TembroSettings.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

namespace Morvane {

class APIClient;

// The Tembro section's model: the link to the task service as the backend reports it, the token
// text while it is typed, and the five actions, each one backend request. One busy flag for all
// of them: an action started while another runs is dropped. Main thread only; every property
// announces only a change. The token is kept in memory only and never logged.
class TembroSettingsModel final : public QObject
{
    Q_OBJECT
    // TembroSettings, or null before the first successful load.
    Q_PROPERTY(QVariant settings READ settingsValue NOTIFY settingsChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    // Null while there is none.
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue NOTIFY errorMessageChanged)
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)

public:
    explicit TembroSettingsModel(APIClient *client, QObject *parent = nullptr);

    const std::optional<TembroSettings> &settings() const { return m_settings; }
    QVariant settingsValue() const;
    bool isBusy() const { return m_isBusy; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    QVariant errorMessageValue() const;
    const QString &token() const { return m_token; }
    void setToken(const QString &token);

    // Each never fails; a failure ends in `errorMessage`.
    QCoro::Task<> load();
    // Hands the trimmed token to the backend. The field is emptied only when this very request
    // succeeded and the field still holds what was sent.
    using QObject::connect;
    QCoro::Task<> connect();
    QCoro::Task<> disconnect();
    QCoro::Task<> selectAllProjects();
    QCoro::Task<> setProject(qint64 projectId, bool on);

    // For the view: start the action and return. Projects go by their row in the list, so the
    // 64-bit id never passes through a QML number.
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startConnect();
    Q_INVOKABLE void startDisconnect();
    Q_INVOKABLE void startSelectAllProjects();
    Q_INVOKABLE void startSetProjectAt(int row, bool on);

    // The chosen projects after switching `projectId` on or off: the selected ones in list
    // order without it, then it at the end when on.
    static QList<qint64> choiceAfter(const TembroSettings &settings, qint64 projectId, bool on);
    // The notice for a failed action; none for a rejected session (the client signs out).
    static std::optional<QString> errorText(std::exception_ptr failure);

Q_SIGNALS:
    void settingsChanged();
    void isBusyChanged();
    void errorMessageChanged();
    void tokenChanged();

private:
    using Call = std::function<QCoro::Task<std::optional<TembroSettings>>(APIClient *)>;
    // Runs one call through the busy flag; whether this call was sent and succeeded.
    QCoro::Task<bool> run(Call call);
    void setSettings(std::optional<TembroSettings> settings);
    void setBusy(bool busy);
    void setErrorMessage(std::optional<QString> message);

    QPointer<APIClient> m_client;
    std::optional<TembroSettings> m_settings;
    bool m_isBusy = false;
    std::optional<QString> m_errorMessage;
    QString m_token;
};

} // namespace Morvane
