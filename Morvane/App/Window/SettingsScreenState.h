#pragma once

// The settings screen's state, for SettingsView.qml: its models (reminder times, Tembro, the
// blob avatar), the user's name and blob from the day, the version line, and the two sign-outs
// with their error text. Made afresh each time the tab is shown; the load starts when the
// session is set. QML: SettingsScreenState { session: root.session }.

#include "Morvane/Brand/PictureLoader.h"
#include "Morvane/ProofsCore/BlobModel.h"
#include "Morvane/Settings/SettingsModel.h"
#include "Morvane/Settings/TembroSettingsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace Platform {
class SettingsStore;
}

namespace Morvane {

class AppSession;

class SettingsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Morvane/App/Root/AppSession.h")
    Q_PROPERTY(Morvane::AppSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(Morvane::SettingsModel *model READ model NOTIFY sessionChanged)
    Q_PROPERTY(Morvane::TembroSettingsModel *tembro READ tembro NOTIFY sessionChanged)
    Q_PROPERTY(Morvane::BlobModel *blob READ blob NOTIFY sessionChanged)
    // "Angemeldet als Anna." while a day is loaded; empty otherwise.
    Q_PROPERTY(QString signedInLine READ signedInLine NOTIFY dayChanged)
    // The server path of the user's blob in the day, or empty.
    Q_PROPERTY(QString userBlob READ userBlob NOTIFY dayChanged)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    // The session's image cache, for the blob.
    Q_PROPERTY(PictureLoader *pictures READ pictures NOTIFY sessionChanged)
    // Null while there is none.
    Q_PROPERTY(QVariant signOutError READ signOutErrorValue NOTIFY signOutErrorChanged)

public:
    explicit SettingsScreenState(QObject *parent = nullptr);
    ~SettingsScreenState() override;

    // The suite of the sounds switch; the standard one by default. Set before the session.
    void setSettingsStore(Platform::SettingsStore *store) { m_store = store; }

    AppSession *session() const { return m_session; }
    // Once: makes the models and starts loading.
    void setSession(AppSession *session);

    SettingsModel *model() const { return m_model; }
    TembroSettingsModel *tembro() const { return m_tembro; }
    BlobModel *blob() const { return m_blob; }
    PictureLoader *pictures() const { return m_pictures; }

    QString signedInLine() const;
    QString userBlob() const;
    // This build's version and build number.
    QString versionLine() const;
    const std::optional<QString> &signOutError() const { return m_signOutError; }
    QVariant signOutErrorValue() const;

    // The load of the screen: the reminder times, then the notification status.
    QCoro::Task<> load();
    // "Abmelden": forgets the push device on the backend, then signs out.
    QCoro::Task<> signOut();
    // The confirmed "Alle Geräte abmelden".
    QCoro::Task<> signOutEverywhere();
    Q_INVOKABLE void startSignOut();
    Q_INVOKABLE void startSignOutEverywhere();

    // "Version 1.0.0 (42)"; a part that is missing is "?".
    static QString versionLine(const QString &version, const QString &build);
    static QString signOutFailedText();
    // The account card's text for a failed sign-out everywhere.
    static QString signOutEverywhereText(std::exception_ptr failure);

Q_SIGNALS:
    void sessionChanged();
    void dayChanged();
    void signOutErrorChanged();

private:
    void setSignOutError(std::optional<QString> text);

    QPointer<AppSession> m_session;
    Platform::SettingsStore *m_store = nullptr;
    SettingsModel *m_model = nullptr;
    TembroSettingsModel *m_tembro = nullptr;
    BlobModel *m_blob = nullptr;
    PictureLoader *m_pictures = nullptr;
    std::optional<QString> m_signOutError;
};

} // namespace Morvane
