// The account: sign-in and sign-out, server settings, the Tembro link, the blob avatar, push
// device tokens and the client's own event reports.

#include "Decoding.h"
#include "Images.h"
#include "Morvane/Backend/LoginResponse.h"
#include "Pair.h"
#include "Replies.h"

#include <QColor>
#include <QJsonArray>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace FakeBackendTool {

namespace {

struct TembroProjectInfo
{
    qint64 id;
    const char16_t *name;
    QList<const char16_t *> tasks;
};

// Built on first use and shared by the task list, the JSON and the id check, so a project added
// here can be selected at once.
const QList<TembroProjectInfo> &tembroProjects()
{
    static const QList<TembroProjectInfo> projects{
        {101, u"Haushalt", {u"Altglas wegbringen", u"Kühlschrank abtauen"}},
        {102, u"Arbeit", {u"Quartalsbericht gegenlesen", u"Reisekosten einreichen"}},
        {103, u"Garten", {u"Tomaten ausgeizen"}},
    };
    return projects;
}

// Eight 32-bit words from the system's random source make 32 bytes, written as 64 hex digits.
QString newToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

// Tasks come in the order of the project table, not of the selection: 103 and 101 selected gives
// the two tasks of 101, then the one of 103. Unknown ids add nothing, and a repeated id does not
// repeat its tasks.
QStringList tembroTasks(const QList<qint64> &selected)
{
    QStringList out;
    for (const auto &project : tembroProjects()) {
        if (selected.contains(project.id)) {
            for (const char16_t *task : project.tasks)
                out.append(QString::fromUtf16(task));
        }
    }
    return out;
}

// Pairs method and path with the member that answers. The patterns are anchored at both ends, so
// /tembro does not also take /tembro/token, and their order does not matter.
QList<Pair::Route> Pair::accountRoutes()
{
    const auto path = [](const char16_t *pattern) { return QRegularExpression(QString::fromUtf16(pattern)); };
    return {
        {"POST", path(u"^/api/v1/auth/login$"), &Pair::login},
        {"POST", path(u"^/api/v1/auth/logout$"), &Pair::logout},
        {"POST", path(u"^/api/v1/auth/logout-all$"), &Pair::logoutAll},
        {"GET", path(u"^/api/v1/settings$"), &Pair::settings},
        {"PUT", path(u"^/api/v1/settings$"), &Pair::updateSettings},
        {"GET", path(u"^/api/v1/tembro$"), &Pair::tembro},
        {"DELETE", path(u"^/api/v1/tembro$"), &Pair::disconnectTembro},
        {"PUT", path(u"^/api/v1/tembro/token$"), &Pair::connectTembro},
        {"PUT", path(u"^/api/v1/tembro/projects$"), &Pair::selectTembroProjects},
        {"POST", path(u"^/api/v1/blob/generate$"), &Pair::generateBlob},
        {"GET", path(u"^/api/v1/blob/status$"), &Pair::blobStatus},
        {"DELETE", path(u"^/api/v1/blob$"), &Pair::deleteBlob},
        {"DELETE", path(u"^/api/v1/push/apns/([^/]+)$"), &Pair::unregisterPush},
        {"POST", path(u"^/api/v1/client-event$"), &Pair::clientEvent},
    };
}

// Finds the player whose account matches and issues a new token for it. Earlier tokens stay valid,
// so one player can be signed in on several devices.
Reply Pair::login(Call &call)
{
    const Body body = Body::parse(call.request.body, {u"username"_s, u"password"_s, u"deviceName"_s});
    const QString username = body.text(u"username"_s, 200, true);
    const QString password = body.text(u"password"_s, 200, true);
    // The result is dropped: the device name plays no part in the match or the token.
    body.text(u"deviceName"_s, 200, true);
    for (int i = 0; i < 2; ++i) {
        const Account &account = player(i).account;
        // The user name may differ in case and in outer spaces; the password must match exactly.
        if (account.username.compare(username.trimmed(), Qt::CaseInsensitive) == 0 && account.password == password) {
            const QString token = newToken();
            // The token maps to the player's index, the same number that logoutAll compares with
            // call.me.
            m_tokens.insert(token.toLatin1(), i);
            return ok(bytes(LoginResponse{token, LoginUser{player(i).id, account.name}}.encode()));
        }
    }
    return failure(401, u"invalid_credentials"_s, u"Benutzername oder Passwort stimmt nicht."_s);
}

Reply Pair::logout(Call &call)
{
    // Cuts the seven characters before the token, so the rest equals the key that login stored. A
    // token that is not in the map removes nothing, and the answer is the same.
    m_tokens.remove(call.request.authorization.mid(7).trimmed());
    return noContent();
}

Reply Pair::logoutAll(Call &call)
{
    // Erasing makes the current iterator invalid, so the loop goes on from the one erase returns.
    // This drops the caller's current token too, while the other player's stay.
    for (auto it = m_tokens.begin(); it != m_tokens.end();)
        it = it.value() == call.me ? m_tokens.erase(it) : std::next(it);
    return noContent();
}

Reply Pair::settings(Call &call) { return ok(bytes(player(call.me).settings.encode())); }

// Builds a whole new settings object from the body and stores it in place of the old one; nothing
// is merged with earlier values. The reply carries what was stored.
Reply Pair::updateSettings(Call &call)
{
    const Body body = Body::parse(call.request.body, {u"morningAt"_s, u"eveningAt"_s, u"email"_s, u"morningReminder"_s,
                                                      u"eveningReminder"_s, u"focusReminder"_s, u"focusAt"_s});
    SettingsResponse s{.morningAt = body.time(u"morningAt"_s),
                       .eveningAt = body.time(u"eveningAt"_s),
                       .email = body.text(u"email"_s, 254).trimmed(),
                       .morningReminder = body.optionalFlag(u"morningReminder"_s),
                       .eveningReminder = body.optionalFlag(u"eveningReminder"_s),
                       .focusReminder = body.optionalFlag(u"focusReminder"_s),
                       .focusAt = body.optionalTime(u"focusAt"_s)};
    const qsizetype at = s.email.indexOf(u'@');
    // The address is already trimmed. a@b passes; @b (position 0), a@ (last position) and text
    // without an @ (position -1) do not.
    if (at <= 0 || at == s.email.size() - 1 || s.email.contains(u' '))
        body.fail(u"email"_s, u"muss eine E-Mail-Adresse sein."_s);
    player(call.me).settings = s;
    return ok(bytes(s.encode()));
}

// Lists the whole project table with a selected flag on each entry while linked, and an empty
// array otherwise.
QJsonObject Pair::tembroJson(const Player &p) const
{
    QJsonArray projects;
    if (p.tembroConnected) {
        for (const auto &project : tembroProjects()) {
            projects.append(QJsonObject{{u"id"_s, project.id},
                                        {u"name"_s, QString::fromUtf16(project.name)},
                                        {u"selected"_s, p.tembroSelected.contains(project.id)}});
        }
    }
    return QJsonObject{{u"connected"_s, p.tembroConnected}, {u"projects"_s, projects}};
}

Reply Pair::tembro(Call &call) { return ok(bytes(tembroJson(player(call.me)))); }

Reply Pair::connectTembro(Call &call)
{
    const QString token = Body::parse(call.request.body, {u"token"_s}).text(u"token"_s, 200).trimmed();
    Player &p = player(call.me);
    // Only a new link starts with nothing selected; sending a token while already linked keeps the
    // selection.
    if (!p.tembroConnected)
        p.tembroSelected.clear();
    p.tembroConnected = true;
    Q_UNUSED(token) // any token links; the service is not asked
    return ok(bytes(tembroJson(p)));
}

Reply Pair::selectTembroProjects(Call &call)
{
    const Body body = Body::parse(call.request.body, {u"projectIds"_s});
    const QList<qint64> ids = body.integers(u"projectIds"_s);
    // The ids are checked against the table before the link is looked at.
    for (const qint64 id : ids) {
        if (std::none_of(tembroProjects().begin(), tembroProjects().end(), [&](const auto &p) { return p.id == id; }))
            body.fail(u"projectIds"_s, u"enthält das unbekannte Projekt %1."_s.arg(id));
    }
    Player &p = player(call.me);
    if (!p.tembroConnected)
        return failure(409, u"not_connected"_s, u"Tembro ist nicht verbunden."_s);
    // Replaces the earlier selection instead of adding to it. Repeated ids do no harm, since the
    // list is read with contains.
    p.tembroSelected = ids;
    return ok(bytes(tembroJson(p)));
}

Reply Pair::disconnectTembro(Call &call)
{
    Player &p = player(call.me);
    p.tembroConnected = false;
    p.tembroSelected.clear();
    return noContent();
}

// Takes the status from blobKind, not from the stored kind, and adds the picture's path only once
// that says ready.
QJsonObject Pair::blobJson(Player &p)
{
    const BlobStatus::Kind kind = blobKind(p);
    QJsonObject out{{u"status"_s, Platform::Json::rawValue(kind, rawValues(kind))}};
    if (kind == BlobStatus::Kind::ready)
        out.insert(u"blob"_s, *blobPath(p.id == 1 ? 0 : 1));
    return out;
}

Reply Pair::generateBlob(Call &call)
{
    // Comes before any change, so a refused photo leaves the present blob as it was.
    if (auto refused = refusedPhoto(call.request))
        return *refused;
    Player &p = player(call.me);
    p.blob.kind = BlobStatus::Kind::pending;
    p.blob.readyAt = m_now().addSecs(4);
    // Raised before the picture is drawn and named, so each generation gets its own path: version
    // 2 of user x is stored as blob-x-2.png.
    ++p.blob.version;
    // The remainder keeps the hue within 0 to 359, the range fromHsv accepts, and ties the colour
    // to the photo's bytes.
    const QColor colour = QColor::fromHsv(int(qHash(call.request.body) % 360), 150, 230);
    storeImage(Images::blobPng(colour, p.blob.version),
               u"/api/v1/avatar/blob-%1-%2.png"_s.arg(p.account.username).arg(p.blob.version));
    return ok(bytes(blobJson(p)));
}

Reply Pair::blobStatus(Call &call) { return ok(bytes(blobJson(player(call.me)))); }

Reply Pair::deleteBlob(Call &call)
{
    // The version is left alone, so the next generation does not reuse an earlier path.
    player(call.me).blob.kind = BlobStatus::Kind::none;
    return noContent({0, 1}, u"blob"_s);
}

Reply Pair::unregisterPush(Call &call)
{
    // One to 200 letters, digits, underscores or hyphens; the route pattern itself lets any single
    // path segment through.
    static const QRegularExpression form(u"^[A-Za-z0-9_-]{1,200}$"_s);
    if (!form.match(call.word()).hasMatch())
        return failure(400, u"bad_request"_s, u"Das ist kein Gerätekennzeichen."_s);
    // Forgetting a token nobody registered is fine: the device is gone either way.
    return noContent();
}

// Checks that the kind is one of the four listed and keeps nothing of the report.
Reply Pair::clientEvent(Call &call)
{
    Body::parse(call.request.body, {u"kind"_s})
        .choice(u"kind"_s, {u"guard_watchdog"_s, u"guard_marker"_s, u"guard_decode_failed"_s, u"guard_closed_on_error"_s});
    return noContent();
}

} // namespace FakeBackendTool
