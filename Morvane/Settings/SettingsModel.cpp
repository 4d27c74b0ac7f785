/*
 * Holds editable copies of the server's reminder settings, plus two switches that live on this
 * computer. load and save both pass a successful reply to apply, so the fields then show what the
 * server answered. A typed time goes through setTypedTime, which either sets the time or keeps the
 * raw text in m_typed, and a kept text makes save refuse. Setters of saved fields clear the
 * "saved" note, so save sets it only after apply. After a wait, both coroutines check that the
 * model still exists.
 */
#include "Morvane/Settings/SettingsModel.h"

#include "Morvane/Settings/SeparatedNumbers.h"
#include "Platform/BlankTrim.h"
#include "Platform/SettingsStore.h"

#include <exception>

namespace Morvane {

namespace {

// The field is written before the signal goes out, so a slot that reads the property gets the new
// value.
template <typename T, typename Signal> void assign(SettingsModel *model, T &field, const T &value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(model->*changed)();
}

} // namespace

QString SettingsModel::soundsOffKey() { return QStringLiteral("SoundsOff"); }

SettingsModel::SettingsModel(APIClient *client, Platform::SettingsStore &store, LaunchAtLoginControl launchAtLogin,
                             QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_store(store)
    , m_launchAtLogin(std::move(launchAtLogin))
    , m_morning(defaultMorning())
    , m_evening(defaultEvening())
    , m_focus(defaultFocus())
{
    connect(&m_store, &Platform::SettingsStore::valueChanged, this, [this](const QString &key) {
        if (key == soundsOffKey())
            Q_EMIT soundsOffChanged();
    });
    // Needs isEnabled as well, because the callback carries no state and has to read it anew.
    if (m_launchAtLogin.subscribe && m_launchAtLogin.isEnabled)
        m_launchAtLogin.subscribe(this, [this] { setLaunchesAtLoginValue(m_launchAtLogin.isEnabled()); });
}

// Every edit of a field the user saves ends the "saved" note, even when nothing changed.
template <typename T> void SettingsModel::edit(T &field, const T &value, void (SettingsModel::*changed)())
{
    assign(this, field, value, changed);
    setSavedNote(false);
}

void SettingsModel::setMorning(QTime value)
{
    // The shown text can stay the same while the time changes: 08:00:00 and 08:00:30 both read
    // "08:00", and a text kept in m_typed hides the time altogether. So the texts before and after
    // are compared.
    const QString before = morningText();
    edit(m_morning, value, &SettingsModel::morningChanged);
    if (morningText() != before)
        Q_EMIT morningTextChanged();
}
void SettingsModel::setEvening(QTime value)
{
    const QString before = eveningText();
    edit(m_evening, value, &SettingsModel::eveningChanged);
    if (eveningText() != before)
        Q_EMIT eveningTextChanged();
}
// Without the reset, an unfinished text in the switched-off field would go on making save refuse.
void SettingsModel::setMorningOn(bool value)
{
    // A hidden field drops what it kept.
    if (!value)
        setTyped(Morning, {});
    edit(m_morningOn, value, &SettingsModel::morningOnChanged);
}
void SettingsModel::setEveningOn(bool value) { edit(m_eveningOn, value, &SettingsModel::eveningOnChanged); }
void SettingsModel::setFocusOn(bool value)
{
    if (!value)
        setTyped(Focus, {});
    edit(m_focusOn, value, &SettingsModel::focusOnChanged);
}
void SettingsModel::setFocus(QTime value)
{
    const QString before = focusText();
    edit(m_focus, value, &SettingsModel::focusChanged);
    if (focusText() != before)
        Q_EMIT focusTextChanged();
}
void SettingsModel::setEmail(const QString &value) { edit(m_email, value, &SettingsModel::emailChanged); }

// Stricter than parseTime, as it judges text still being typed: "7:05" passes, but "07:3" on the
// way to "07:30" does not, since the minute needs two characters. "24:00" fails the range check.
std::optional<QTime> SettingsModel::typedTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.at(0).toInt(&hourOk);
    const int minute = parts.at(1).toInt(&minuteOk);
    if (!hourOk || !minuteOk || parts.at(1).size() != 2 || !QTime::isValid(hour, minute, 0))
        return std::nullopt;
    return QTime(hour, minute);
}

void SettingsModel::setTypedTime(TimeField field, const QString &text)
{
    const auto time = typedTime(text);
    if (!time) {
        // Kept as typed: the time stays, and so does the field's text.
        setTyped(field, {text, m_typed[field].marked});
        // This path never reaches a time setter, whose edit() would have cleared the note.
        setSavedNote(false);
        return;
    }
    // Dropped before the setter runs, so that the setter compares formatted times and not the kept
    // text. With "9:" kept over 08:00, typing "09:30" first turns the text back to "08:00", then
    // to "09:30".
    setTyped(field, {});
    switch (field) {
    case Morning: setMorning(*time); break;
    case Focus: setFocus(*time); break;
    case Evening: setEvening(*time); break;
    case TimeFieldCount: break;
    }
}

void SettingsModel::setTyped(TimeField field, TypedTime typed)
{
    TypedTime &current = m_typed[field];
    // A change of the mark alone counts too, because the hint properties notify through the text
    // signals.
    if (current.text == typed.text && current.marked == typed.marked)
        return;
    current = std::move(typed);
    // Indexed by TimeField, so the order must stay Morning, Focus, Evening.
    static constexpr void (SettingsModel::*changed[TimeFieldCount])()
        = {&SettingsModel::morningTextChanged, &SettingsModel::focusTextChanged, &SettingsModel::eveningTextChanged};
    Q_EMIT(this->*changed[field])();
}

void SettingsModel::markTypedTimes()
{
    for (int field = 0; field < TimeFieldCount; ++field) {
        if (m_typed[field].text)
            setTyped(TimeField(field), {m_typed[field].text, true});
    }
}

// A text is kept only after typedTime rejected it, so its presence is enough. A field emptied by
// the user counts as well, since "" is no time.
bool SettingsModel::hasUnfinishedTime() const
{
    for (const TypedTime &typed : m_typed) {
        if (typed.text)
            return true;
    }
    return false;
}

// An unmarked text shows no hint, so none appears during the first typing. Once set, the mark is
// carried along by setTypedTime and lasts until the kept text is dropped.
QString SettingsModel::hint(TimeField field) const
{
    return m_typed[field].text && m_typed[field].marked ? timeHint() : QString();
}

QString SettingsModel::timeHint() { return QStringLiteral("Keine gültige Uhrzeit. Gib sie so ein: 07:30"); }

QString SettingsModel::unfinishedTimeText()
{
    return QStringLiteral("Nicht gespeichert: Eine Uhrzeit ist unvollständig.");
}

void SettingsModel::setLoaded(bool value) { assign(this, m_isLoaded, value, &SettingsModel::isLoadedChanged); }
void SettingsModel::setSaving(bool value) { assign(this, m_isSaving, value, &SettingsModel::isSavingChanged); }
void SettingsModel::setSavedNote(bool value) { assign(this, m_savedNote, value, &SettingsModel::savedNoteChanged); }

void SettingsModel::setErrorMessage(std::optional<QString> value)
{
    assign(this, m_errorMessage, value, &SettingsModel::errorMessageChanged);
}

QVariant SettingsModel::errorMessageValue() const
{
    return m_errorMessage ? QVariant(*m_errorMessage) : QVariant();
}

bool SettingsModel::soundsOff() const { return m_store.boolValue(soundsOffKey(), false); }

void SettingsModel::setSoundsOff(bool value)
{
    // The store announces a real change; the model passes it on.
    m_store.setValue(soundsOffKey(), value);
}

bool SettingsModel::launchesAtLogin()
{
    // An unset optional means "not read yet", which differs from a known false.
    if (!m_launchesAtLogin)
        m_launchesAtLogin = m_launchAtLogin.isEnabled ? m_launchAtLogin.isEnabled() : false;
    return *m_launchesAtLogin;
}

void SettingsModel::setLaunchesAtLoginValue(bool value)
{
    // If the state was never read, this call reads it now. It may then already equal the new
    // value, and no signal is needed because no older value was handed out.
    const bool before = launchesAtLogin();
    m_launchesAtLogin = value;
    if (before != value)
        Q_EMIT launchesAtLoginChanged();
}

void SettingsModel::setLaunchesAtLogin(bool value)
{
    // The switch settles on what the system reports afterwards, not on the request.
    if (m_launchAtLogin.set)
        m_launchAtLogin.set(value);
    setLaunchesAtLoginValue(m_launchAtLogin.isEnabled ? m_launchAtLogin.isEnabled() : false);
}

// Goes through the public setters, so views get their signals and the "saved" note is cleared on
// the way.
void SettingsModel::apply(const SettingsResponse &reply)
{
    // The server's times replace whatever the fields kept.
    for (int field = 0; field < TimeFieldCount; ++field)
        setTyped(TimeField(field), {});
    setMorning(parseTime(reply.morningAt, defaultMorning()));
    setEvening(parseTime(reply.eveningAt, defaultEvening()));
    setEmail(reply.email);
    // A switch missing from the reply counts as on.
    setMorningOn(reply.morningReminder.value_or(true));
    setEveningOn(reply.eveningReminder.value_or(true));
    setFocusOn(reply.focusReminder.value_or(true));
    setFocus(reply.focusAt ? parseTime(*reply.focusAt, defaultFocus()) : defaultFocus());
    setLoaded(true);
}

SettingsResponse SettingsModel::body() const
{
    SettingsResponse out;
    out.morningAt = formatTime(m_morning);
    out.eveningAt = formatTime(m_evening);
    // Only spaces and tabs go; the field keeps what was typed.
    out.email = Platform::trimmedOfSpacesAndTabs(m_email);
    out.morningReminder = m_morningOn;
    out.eveningReminder = m_eveningOn;
    out.focusReminder = m_focusOn;
    out.focusAt = formatTime(m_focus);
    return out;
}

std::optional<QString> SettingsModel::errorText(const APIError &error)
{
    if (error.kind == APIError::Kind::unauthenticated)
        return std::nullopt;
    return error.userMessage();
}

QCoro::Task<> SettingsModel::load()
{
    // The model may be deleted while the request is out; this pointer lives in the coroutine's
    // frame and can still be checked then.
    QPointer<SettingsModel> self(this);
    QPointer<APIClient> client = m_client;
    if (!client)
        co_return;
    std::optional<SettingsResponse> reply;
    std::optional<QString> failure;
    try {
        auto request = client->settings();
        reply = co_await request;
    } catch (const APIError &error) {
        failure = errorText(error);
    } catch (...) {
        // Not a client failure: no text.
    }
    if (!self)
        co_return;
    if (reply) {
        apply(*reply);
        setErrorMessage(std::nullopt);
    } else {
        // The failure is empty for a rejected session or a foreign exception, so this also removes
        // an older notice.
        setErrorMessage(failure);
    }
}

QCoro::Task<> SettingsModel::save()
{
    if (m_isSaving)
        co_return;
    QPointer<SettingsModel> self(this);
    QPointer<APIClient> client = m_client;
    if (!client)
        co_return;
    // A time the fields hold but the body would not carry: nothing goes out, nothing is claimed.
    if (hasUnfinishedTime()) {
        markTypedTimes();
        setSavedNote(false);
        setErrorMessage(unfinishedTimeText());
        co_return;
    }
    // Nothing suspends between the check of m_isSaving and this line, so two saves cannot both get
    // through.
    setSaving(true);
    setSavedNote(false);
    setErrorMessage(std::nullopt);

    std::optional<SettingsResponse> reply;
    std::optional<QString> failure;
    try {
        // The body is built at the call, so edits made during the wait are not part of what is
        // sent.
        auto request = client->updateSettings(body());
        reply = co_await request;
    } catch (const APIError &error) {
        failure = errorText(error);
    } catch (...) {
    }
    if (!self)
        co_return;
    if (reply) {
        apply(*reply);
        // Has to follow apply, whose setters clear the note through edit().
        setSavedNote(true);
    } else {
        setErrorMessage(failure);
    }
    // Reached after success and failure alike, so the next save can run.
    setSaving(false);
}

// A QCoro task starts at once and runs on after its handle is dropped, so the result can be
// ignored here.
void SettingsModel::startLoad() { load(); }
void SettingsModel::startSave() { save(); }

QTime SettingsModel::parseTime(const QString &text, QTime fallback)
{
    // Pieces that are no numbers vanish and the rest move up: "x:30" leaves only 30, which is
    // taken as the hour, is out of range and gives the fallback. "7:5" becomes 07:05. An empty
    // list, also the result of a number too large for an int, gives 08:00 whatever the fallback
    // is.
    const QList<int> numbers = separatedNumbers(text, u':');
    const int hour = numbers.isEmpty() ? 8 : numbers.at(0);
    const int minute = numbers.size() < 2 ? 0 : numbers.at(1);
    const QTime time(hour, minute);
    return time.isValid() ? time : fallback;
}

QString SettingsModel::formatTime(QTime time)
{
    // An invalid QTime reports -1 for hour and minute, which would print as "-1:-1".
    if (!time.isValid())
        time = QTime(0, 0);
    return QString::asprintf("%02d:%02d", time.hour(), time.minute());
}

} // namespace Morvane
