#pragma once

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/SettingsResponse.h"

#include <QTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace Platform {
class SettingsStore;
}

namespace Morvane {

// Launch at login as the settings screen reaches it: `set` registers or unregisters (its
// result is not trusted), `isEnabled` reads the real state, and `subscribe`, where the state
// settles later (an answer of the desktop portal), calls its function on each change for as
// long as the context object lives.
struct LaunchAtLoginControl
{
    std::function<bool(bool)> set;
    std::function<bool()> isEnabled;
    std::function<void(QObject *context, std::function<void()> onChange)> subscribe = {};
};

// The settings screen's model: the server-side reminder times with their switches and the
// e-mail address (loaded and saved through the client), the sounds switch of the standard
// suite and the launch-at-login switch. Main thread only. Properties announce real changes.
class SettingsModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QTime morning READ morning WRITE setMorning NOTIFY morningChanged)
    Q_PROPERTY(QTime evening READ evening WRITE setEvening NOTIFY eveningChanged)
    Q_PROPERTY(bool morningOn READ morningOn WRITE setMorningOn NOTIFY morningOnChanged)
    Q_PROPERTY(bool eveningOn READ eveningOn WRITE setEveningOn NOTIFY eveningOnChanged)
    Q_PROPERTY(bool focusOn READ focusOn WRITE setFocusOn NOTIFY focusOnChanged)
    Q_PROPERTY(QTime focus READ focus WRITE setFocus NOTIFY focusChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    // The times as the time fields show and take them, "HH:mm". A text that is no time (yet) is
    // kept as typed and the time stays; a save refuses to run while one is kept.
    Q_PROPERTY(QString morningText READ morningText WRITE setMorningText NOTIFY morningTextChanged)
    Q_PROPERTY(QString focusText READ focusText WRITE setFocusText NOTIFY focusTextChanged)
    Q_PROPERTY(QString eveningText READ eveningText WRITE setEveningText NOTIFY eveningTextChanged)
    // The German hint under a field whose kept text is no time, once its edit ended or a save was
    // refused; empty otherwise.
    Q_PROPERTY(QString morningHint READ morningHint NOTIFY morningTextChanged)
    Q_PROPERTY(QString focusHint READ focusHint NOTIFY focusTextChanged)
    Q_PROPERTY(QString eveningHint READ eveningHint NOTIFY eveningTextChanged)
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

    // `store` must outlive the model. The reminder times are wall-clock times (hour and minute),
    // as the server keeps them: no day and no zone can move them.
    SettingsModel(APIClient *client, Platform::SettingsStore &store, LaunchAtLoginControl launchAtLogin,
                  QObject *parent = nullptr);

    QTime morning() const { return m_morning; }
    void setMorning(QTime value);
    QTime evening() const { return m_evening; }
    void setEvening(QTime value);
    bool morningOn() const { return m_morningOn; }
    void setMorningOn(bool value);
    bool eveningOn() const { return m_eveningOn; }
    void setEveningOn(bool value);
    bool focusOn() const { return m_focusOn; }
    void setFocusOn(bool value);
    QTime focus() const { return m_focus; }
    void setFocus(QTime value);
    const QString &email() const { return m_email; }
    void setEmail(const QString &value);
    QString morningText() const { return m_typed[Morning].text.value_or(formatTime(m_morning)); }
    void setMorningText(const QString &text) { setTypedTime(Morning, text); }
    QString focusText() const { return m_typed[Focus].text.value_or(formatTime(m_focus)); }
    void setFocusText(const QString &text) { setTypedTime(Focus, text); }
    QString eveningText() const { return m_typed[Evening].text.value_or(formatTime(m_evening)); }
    void setEveningText(const QString &text) { setTypedTime(Evening, text); }
    QString morningHint() const { return hint(Morning); }
    QString focusHint() const { return hint(Focus); }
    QString eveningHint() const { return hint(Evening); }
    // A time field's edit ended: every kept text that is no time shows its hint.
    Q_INVOKABLE void markTypedTimes();
    // True while a field keeps a text that is no time.
    bool hasUnfinishedTime() const;
    static QString timeHint();
    // The notice of a save that was refused for an unfinished time.
    static QString unfinishedTimeText();
    // "07:05" or "7:05" → that time; anything else (out of range, not two numbers) → none.
    static std::optional<QTime> typedTime(const QString &text);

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

    // "07:05", "7", "7:5" → that wall-clock time; no hour counts as 8, no minute as 0, a third
    // number is ignored. An hour or minute out of range ("24:00", "07:60", "-1:30") gives
    // `fallback`, the field's default.
    static QTime parseTime(const QString &text, QTime fallback);
    // "HH:mm"; an invalid time is "00:00".
    static QString formatTime(QTime time);

    // The fields' defaults.
    static QTime defaultMorning() { return QTime(8, 0); }
    static QTime defaultEvening() { return QTime(18, 0); }
    static QTime defaultFocus() { return QTime(13, 0); }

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
    void morningTextChanged();
    void focusTextChanged();
    void eveningTextChanged();
    void isLoadedChanged();
    void isSavingChanged();
    void savedNoteChanged();
    void errorMessageChanged();
    void soundsOffChanged();
    void launchesAtLoginChanged();

private:
    enum TimeField { Morning, Focus, Evening, TimeFieldCount };
    // What a time field holds beyond the time: a text that is no time, and whether it is marked.
    struct TypedTime
    {
        std::optional<QString> text;
        bool marked = false;
    };
    void setTypedTime(TimeField field, const QString &text);
    void setTyped(TimeField field, TypedTime typed);
    QString hint(TimeField field) const;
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

    QTime m_morning;
    QTime m_evening;
    bool m_morningOn = true;
    bool m_eveningOn = true;
    bool m_focusOn = true;
    QTime m_focus;
    QString m_email;
    TypedTime m_typed[TimeFieldCount];
    bool m_isLoaded = false;
    bool m_isSaving = false;
    bool m_savedNote = false;
    std::optional<QString> m_errorMessage;
    std::optional<bool> m_launchesAtLogin;
};

} // namespace Morvane
