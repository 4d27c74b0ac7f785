#pragma once

#include "Morvane/Backend/APIClient.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqml.h>

#include <QCoroTask>

#include <optional>

namespace Morvane {

// The backend client as the views see it: handed in, never made in QML.
struct APIClientForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::APIClient)
    QML_NAMED_ELEMENT(APIClient)
    QML_UNCREATABLE("The backend client is handed in by the application.")
};

// The sign-in screen's model: what was typed, the error shown and whether a sign-in runs.
// Success only ends the busy state: the session shows the tabs when the client announces it.
class LoginModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::APIClient *client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    // The German text shown in the card; null while there is none.
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

public:
    // Sent as the device's name with every sign-in from this screen.
    static QString deviceName();

    explicit LoginModel(QObject *parent = nullptr);

    APIClient *client() const { return m_client; }
    void setClient(APIClient *client);
    const QString &username() const { return m_username; }
    void setUsername(const QString &username);
    const QString &password() const { return m_password; }
    void setPassword(const QString &password);
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    QVariant errorMessageValue() const;
    bool isBusy() const { return m_isBusy; }

    // A user name that is more than spaces and tabs, any non-empty password, and no sign-in
    // running.
    bool canSubmit() const;

    // Signs in through `client`; returns at once while canSubmit is false. Never throws.
    QCoro::Task<> login(APIClient *client);
    // login() with the model's client, as a task of its own (the button and Return).
    Q_INVOKABLE void submit();

    // `text` without spaces and tabs at both ends (line breaks stay).
    static QString trimmedName(const QString &text);

Q_SIGNALS:
    void clientChanged();
    void usernameChanged();
    void passwordChanged();
    void errorMessageChanged();
    void isBusyChanged();
    void canSubmitChanged();

private:
    void setErrorMessage(std::optional<QString> message);
    void setBusy(bool busy);
    // Runs `change`, then announces canSubmit when it flipped.
    template <typename F> void updating(F change);

    QPointer<APIClient> m_client;
    QString m_username;
    QString m_password;
    std::optional<QString> m_errorMessage;
    bool m_isBusy = false;
};

} // namespace Morvane
