#pragma once

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/SettingsResponse.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace Platform {
class Clock;
class SettingsStore;
}

namespace Morvane {

// Launch at login as the settings screen reaches it: `set` registers or unregisters (its
// result is not trusted), `isEnabled` reads the real state.
struct LaunchAtLoginControl
{
    std::function<bool(bool)> set;
    std::function<bool()> isEnabled;
};

// The settings screen's model: the server-side reminder times with their switches and the
// e-mail address (loaded and saved through the client), the sounds switch of the standard
// suite and the launch-at-login switch. Main thread only. Properties announce real changes.
class SettingsModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime morning READ morning WRITE setMorning NOTIFY morningChanged)
    Q_PROPERTY(QDateTime evening READ evening WRITE setEvening NOTIFY eveningChanged)
    Q_PROPERTY(bool morningOn READ morningOn WRITE setMorningOn NOTIFY morningOnChanged)
    Q_PROPERTY(bool eveningOn READ eveningOn WRITE setEveningOn NOTIFY eveningOnChanged)
    Q_PROPERTY(bool focusOn READ focusOn WRITE setFocusOn NOTIFY focusOnChanged)
    Q_PROPERTY(QDateTime focus READ focus WRITE setFocus NOTIFY focusChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool savedNote READ savedNote NOTIFY savedNoteChanged)
    // The German notice; null while there is none.
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue NOTIFY errorMessageChanged)
    Q_PROPERTY(bool soundsOff READ soundsOff WRITE setSoundsOff NOTIFY soundsOffChanged)
    Q_PROPERTY(bool launchesAtLogin READ launchesAtLogin WRITE setLaunchesAtLogin NOTIFY launchesAtLoginChanged)

public:
    // The key of the sounds switch in the standard suite (true: no UI sounds).
    static QString soundsOffKey();

    // `store` and `clock` must outlive the model; times are read and written in `zone`.
    SettingsModel(APIClient *client, Platform::SettingsStore &store, LaunchAtLoginControl launchAtLogin,
                  const Platform::Clock &clock, QTimeZone zone = QTimeZone::systemTimeZone(), QObject *parent = nullptr);

    const QDateTime &morning() const { return m_morning; }
    void setMorning(const QDateTime &value);
    const QDateTime &evening() const { return m_evening; }
    void setEvening(const QDateTime &value);
    bool morningOn() const { return m_morningOn; }
    void setMorningOn(bool value);
    bool eveningOn() const { return m_eveningOn; }
    void setEveningOn(bool value);
    bool focusOn() const { return m_focusOn; }
    void setFocusOn(bool value);
    const QDateTime &focus() const { return m_focus; }
    void setFocus(const QDateTime &value);
    const QString &email() const { return m_email; }
    void setEmail(const QString &value);

    bool isLoaded() const { return m_isLoaded; }
    bool isSaving() const { return m_isSaving; }
    bool savedNote() const { return m_savedNote; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    QVariant errorMessageValue() const;

    bool soundsOff() const;
    void setSoundsOff(bool value);
    // Read from the system on first use, and again after every switch.
    bool launchesAtLogin();
    void setLaunchesAtLogin(bool value);

    // Fetches and applies the server's settings. Never throws.
    QCoro::Task<> load();
    // Sends the edited settings and applies the reply; does nothing while a save runs. Never throws.
    QCoro::Task<> save();
    // load() and save() as tasks of their own, for the screen.
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startSave();

    // The notice for a failed call; none for a rejected session (the client signs out).
    static std::optional<QString> errorText(const APIError &error);

    // "07:05", "7", "7:5" → that time today in `zone`; no hour counts as 8, no minute as 0, a
    // third number is ignored. A time the day does not have gives now.
    static QDateTime parseTime(const QString &text, const Platform::Clock &clock, const QTimeZone &zone);
    // "HH:mm" of the instant in `zone`.
    static QString formatTime(const QDateTime &instant, const QTimeZone &zone);

    // The body a save sends now.
    SettingsResponse body() const;

Q_SIGNALS:
    void morningChanged();
    void eveningChanged();
    void morningOnChanged();
    void eveningOnChanged();
    void focusOnChanged();
    void focusChanged();
    void emailChanged();
    void isLoadedChanged();
    void isSavingChanged();
    void savedNoteChanged();
    void errorMessageChanged();
    void soundsOffChanged();
    void launchesAtLoginChanged();

private:
    void apply(const SettingsResponse &reply);
    template <typename T> void edit(T &field, const T &value, void (SettingsModel::*changed)());
    void setLoaded(bool value);
    void setSaving(bool value);
    void setSavedNote(bool value);
    void setErrorMessage(std::optional<QString> value);
    void setLaunchesAtLoginValue(bool value);

    QPointer<APIClient> m_client;
    Platform::SettingsStore &m_store;
    LaunchAtLoginControl m_launchAtLogin;
    const Platform::Clock &m_clock;
    QTimeZone m_zone;

    QDateTime m_morning;
    QDateTime m_evening;
    bool m_morningOn = true;
    bool m_eveningOn = true;
    bool m_focusOn = true;
    QDateTime m_focus;
    QString m_email;
    bool m_isLoaded = false;
    bool m_isSaving = false;
    bool m_savedNote = false;
    std::optional<QString> m_errorMessage;
    std::optional<bool> m_launchesAtLogin;
};

} // namespace Morvane
