/*
 * Tests an HTTP backend from tables: the row functions describe requests, and check() plays one
 * row from start to end. A Session holds the running tool and the tokens of both players, replays
 * the setup lines and then sends the request under test. Placeholders such as {open} are filled in
 * from the acting player's day just before sending, so the rows need not know the ids of items. A
 * good reply goes to the decoder the row names; a bad one is judged by its message and by
 * comparing the stored state before and after.
 */
#include "Morvane/Backend/BlobStatus.h"
#include "Morvane/Backend/ClientRecords.h"
#include "Morvane/Backend/DayScore.h"
#include "Morvane/Backend/DaySnapshot.h"
#include "Morvane/Backend/EndpointBodies.h"
#include "Morvane/Backend/ErrorBody.h"
#include "Morvane/Backend/LoginResponse.h"
#include "Morvane/Backend/SettingsResponse.h"
#include "Morvane/Backend/TembroSettings.h"
#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekResponse.h"
#include "Morvane/GuardCore/GuardStatus.h"
#include "ToolProcess.h"

#include <QBuffer>
#include <QImage>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace Platform;

namespace {


// Dates in the rows are chosen around this clock: 2026-03-03 is yesterday, 2026-03-04 today and
// 2026-03-09 the next Monday. Moving it means moving them too.
QStringList fixed() { return {u"--test-control"_s, u"--now"_s, u"2026-03-04T07:00:00Z"_s}; }
QStringList noPack() { return fixed() << u"--no-pack"_s; }

// Encodes a real picture, so an upload made from it holds valid JPEG data and not just the right
// content type.
QByteArray jpeg()
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Why the reply does not decode as the record; empty when it does.
QString undecodable(const QString &record, const ToolProcess::Answer &answer)
{
    // A table cell can't hold a type, so the row gives the record's name and this chain picks the
    // decoder. The decoded value is dropped; what counts is whether decoding throws. A misspelt
    // name returns a text as well, so it fails the row instead of passing unnoticed.
    try {
        if (record == u"TodayResponse")
            Json::decode<TodayResponse>(answer.body);
        else if (record == u"DayScore")
            Json::decode<DayScore>(answer.body);
        else if (record == u"DaySnapshot")
            Json::decode<DaySnapshot>(answer.body);
        else if (record == u"GuardStatus")
            Json::decode<GuardStatus>(answer.body);
        else if (record == u"SkipsBody")
            Json::decode<SkipsBody>(answer.body);
        else if (record == u"NudgeReply")
            Json::decode<NudgeReply>(answer.body);
        else if (record == u"PublicDay")
            Json::decode<PublicDay>(answer.body);
        else if (record == u"WeekResponse")
            Json::decode<WeekResponse>(answer.body);
        else if (record == u"SettingsResponse")
            Json::decode<SettingsResponse>(answer.body);
        else if (record == u"TembroSettings")
            Json::decode<TembroSettings>(answer.body);
        else if (record == u"BlobStatus")
            Json::decode<BlobStatus>(answer.body);
        else if (record == u"LoginResponse")
            Json::decode<LoginResponse>(answer.body);
        else if (record == u"png" || record == u"jpeg")
            return QImage::fromData(answer.body, record.toLatin1().toUpper().constData()).isNull()
                       ? u"no %1 image"_s.arg(record)
                       : QString();
        else if (!record.isEmpty())
            return u"no decoder named "_s + record;
    } catch (const Json::DecodingError &e) {
        return e.description();
    }
    // Also reached for an empty record name, which the 204 rows use: their body is not looked at.
    return {};
}

// Ids and keys the rows refer to, read from the acting player's day.
QString resolved(QString path, const TodayResponse &day)
{
    // Gives the first item in plan order with the wanted state, or 0 when there is no plan or no
    // such item. A path with {open} then turns into /api/v1/items/0/done, which shows up as a
    // wrong status.
    const auto firstItem = [](const std::optional<Plan> &plan, bool done) -> qint64 {
        if (plan) {
            for (const PlanItem &item : plan->items) {
                if (item.done == done)
                    return item.id;
            }
        }
        return 0;
    };
    path.replace(u"{open}"_s, QString::number(firstItem(day.state.plan, false)));
    path.replace(u"{done}"_s, QString::number(firstItem(day.state.plan, true)));
    // Read whether or not the path mentions the partner, so the acting player's day must have one.
    path.replace(u"{partnerDone}"_s, QString::number(firstItem(day.partner->card.plan, true)));
    // Without a catch-up the placeholder stays in the path as it is, unlike {open}, which becomes
    // 0. When there is one, its list must hold at least one item.
    if (day.catchUp)
        path.replace(u"{catchUp}"_s, QString::number(day.catchUp->items.first().id));
    if (day.review)
        path.replace(u"{lastWeek}"_s, day.review->weekKey);
    // The first matching stake wins: once the placeholder is replaced, later stakes find nothing
    // left to replace.
    for (const OpenStake &stake : day.openStakes.value_or(QList<OpenStake>())) {
        if (!stake.owedByMe)
            path.replace(u"{owedToMe}"_s, QString::number(stake.id));
    }
    if (day.partner->card.plan) {
        // As with the stakes, the first item with a proof wins. The proof is used as a whole path,
        // since the row that fetches it consists of the placeholder alone.
        for (const PlanItem &item : day.partner->card.plan->items) {
            if (item.proof)
                path.replace(u"{partnerProof}"_s, *item.proof);
        }
    }
    return path;
}

struct Session
{
    ToolProcess tool;
    // Keyed by the names the rows use. Looking up an unknown name yields an empty token, so the
    // request goes out unauthenticated.
    QMap<QString, QByteArray> tokens;

    ToolProcess::Answer run(const QString &who, const QByteArray &method, const QString &path,
                            const QByteArray &body, const QByteArray &type = "application/json")
    {
        // The day is read anew for each request because setup lines change it: an item open before
        // may be done now. It is read with the token of the acting player, so for ben {open} means
        // ben's item. A day that does not decode throws out of here.
        const auto today = Json::decode<TodayResponse>(tool.send("GET", u"/api/v1/today"_s, {}, tokens[who]).body);
        return tool.send(method, resolved(path, today), body, tokens[who], type);
    }

    // A setup line: "[ben ]METHOD PATH[ BODY]".
    bool prepare(const QString &line)
    {
        // For "ben POST /api/v1/plan {...}" the prefix is cut off and ben acts; a line that starts
        // with the method is anna's.
        QString rest = line;
        QString who = u"anna"_s;
        if (rest.startsWith(u"ben "_s)) {
            who = u"ben"_s;
            rest = rest.mid(4);
        }
        // The first two words are method and path, so both must be there and the path can't
        // contain a space. The remaining words are joined again with the spaces that split them,
        // so a body such as {"text":"a b"} arrives unchanged.
        const QStringList parts = rest.split(u' ');
        const QByteArray body = parts.size() > 2 ? parts.mid(2).join(u' ').toUtf8() : QByteArray();
        const auto answer = run(who, parts.at(0).toLatin1(), parts.at(1), body);
        // Any 2xx counts, since setup lines are judged only by whether they worked.
        return answer.status >= 200 && answer.status < 300;
    }

    // Everything a bad request could have stored, as one text (the clock's own field left out).
    QByteArray state()
    {
        QByteArray out;
        // Both players are read, because a request by one can show in the other's day. The order
        // is fixed, so that two snapshots of the same state can be compared byte by byte.
        for (const QString &who : {u"anna"_s, u"ben"_s}) {
            QJsonObject day = QJsonDocument::fromJson(tool.send("GET", u"/api/v1/today"_s, {}, tokens[who]).body).object();
            day.remove(u"serverNow"_s);
            out += QJsonDocument(day).toJson();
            for (const QString &path : {u"/api/v1/settings"_s, u"/api/v1/tembro"_s, u"/api/v1/blob/status"_s})
                out += tool.send("GET", path, {}, tokens[who]).body;
        }
        return out;
    }
};

// Must run before the first row() of a table. The order and types here have to match the values
// row() streams in, and the names those check() fetches.
void columns()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // 2xx: the record the reply decodes as; 400: part of the message
}

void row(const char *name, const QStringList &switches, const QStringList &setup, const QByteArray &method,
                const QString &path, const QByteArray &body, int status, const QString &expected,
                const QString &who = u"anna"_s, const QByteArray &type = "application/json")
{
    // The name goes through "%s" because addRow() takes a format string. The player and the type
    // come last as parameters, to have defaults, but are streamed in column order.
    QTest::addRow("%s", name) << switches << setup << who << method << path << body << type << status << expected;
}

void check()
{
    QFETCH(QStringList, switches);
    QFETCH(QStringList, setup);
    QFETCH(QString, who);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, type);
    QFETCH(int, status);
    QFETCH(QString, expected);

    // A failed QVERIFY returns from this function, and the destructor of the session's tool then
    // ends the process. No row sees what another one stored.
    Session session;
    QVERIFY(session.tool.start(switches));
    session.tokens[u"anna"_s] = session.tool.signIn(u"anna"_s);
    // Both sign in whoever the row acts as, since setup lines and state() may need the other
    // player.
    session.tokens[u"ben"_s] = session.tool.signIn(u"ben"_s);
    for (const QString &line : setup)
        QVERIFY2(session.prepare(line), qPrintable(line + u"\n"_s + session.tool.output()));

    // Taken after the setup, so that its changes don't count as damage. It costs eight requests,
    // four for each player, and is therefore left out where it isn't compared.
    const QByteArray before = status == 400 ? session.state() : QByteArray();
    const auto answer = session.run(who, method, path, body, type);
    // The status is filled in first and the body last, so a percent sign in the body is not taken
    // for a placeholder.
    QVERIFY2(answer.status == status, qPrintable(u"%1: %2"_s.arg(answer.status).arg(QString::fromUtf8(answer.body))));
    if (status >= 200 && status < 300) {
        const QString why = undecodable(expected, answer);
        QVERIFY2(why.isEmpty(), qPrintable(why + u"\n"_s + QString::fromUtf8(answer.body.left(2000))));
        return;
    }
    // Rows that expect no 2xx must expect 400: with another status the snapshot above is empty and
    // the last comparison fails.
    const auto error = Json::decode<ErrorBody>(answer.body);
    QVERIFY2(error.message.contains(expected), qPrintable(error.message));
    QCOMPARE(session.state(), before);
}

// Used one past a limit: 121 characters where 120 are allowed, 501 where 500 are.
QByteArray text(int length) { return QByteArray(length, 'x'); }


void dayEndpointsRows()
{
    columns();
    const QString print = QString(64, u'a');
    row("today", fixed(), {}, "GET", u"/api/v1/today"_s, {}, 200, u"TodayResponse"_s);
    row("public day", fixed(), {}, "GET", u"/api/day"_s, {}, 200, u"PublicDay"_s);
    row("plan with week answers", noPack(), {}, "POST", u"/api/v1/plan"_s,
        R"({"main":["Steuer","Laufen"],"week":{"stake":{"choice":"set","text":"Kino"},"wish":{"choice":"none"}},"keep":[]})",
        200, u"TodayResponse"_s);
    // Seven partner steps come first, so that there is a stake of the partner to accept. The stake
    // answers in the week table use the same setup.
    row("plan answering the partner's stake", noPack(), QStringList(7, u"POST /test/partner/step"_s), "POST",
        u"/api/v1/plan"_s, R"({"main":["Laufen"],"week":{"stake":{"choice":"accept"}}})", 200, u"TodayResponse"_s);
    row("day off", noPack(), {}, "POST", u"/api/v1/frei"_s, {}, 200, u"TodayResponse"_s);
    row("sick", fixed(), {}, "POST", u"/api/v1/sick"_s, R"({"since":"2026-03-03"})", 200, u"TodayResponse"_s);
    // The setup reports anna sick from today on, which gives the request something to end.
    row("sick ends", fixed(), {u"POST /api/v1/sick {\"since\":\"2026-03-04\"}"_s}, "POST", u"/api/v1/sick/end"_s, {},
        200, u"TodayResponse"_s);
    row("tick", fixed(), {}, "POST", u"/api/v1/items/{open}/done"_s, R"({"done":true})", 200, u"DayScore"_s);
    row("automatic tick", fixed(), {}, "POST", u"/api/v1/items/{open}/done"_s,
        R"({"done":true,"auto":true,"source":"reminders"})", 200, u"DayScore"_s);
    row("tick of yesterday's item", noPack(), {}, "POST", u"/api/v1/items/{catchUp}/done"_s, R"({"done":true})", 200,
        u"DayScore"_s);
    row("joker", fixed(), {}, "POST", u"/api/v1/items/{open}/joker"_s, R"({"title":"Etwas Leichtes"})", 200,
        u"TodayResponse"_s);
    row("day items", fixed(), {}, "GET", u"/api/v1/day-items"_s, {}, 200, u"DaySnapshot"_s);
    row("guard", fixed(), {}, "GET", u"/api/v1/guard"_s, {}, 200, u"GuardStatus"_s);
    row("guard skip", noPack(), {}, "POST", u"/api/v1/guard/skip"_s, {}, 200, u"SkipsBody"_s);
    row("nudge", fixed(), {}, "POST", u"/api/v1/nudge"_s, {}, 200, u"NudgeReply"_s);
    // The three pieces join to {"days":{"2026-03-04":["aaa..."]}}, with the 64 letters as the only
    // entry of the day.
    row("calendar", fixed(), {}, "POST", u"/api/v1/calendar"_s,
        QByteArray(R"({"days":{"2026-03-04":[")") + print.toLatin1() + R"("]}})", 204, QString());

    // From here on the rows are bad requests, and the last text is a part of the German message.
    // Each body has one thing wrong, so the message shows which check refused it.
    row("body that is no JSON", noPack(), {}, "POST", u"/api/v1/plan"_s, "{", 400, u"kein gültiges JSON"_s);
    row("plan with a number for a title", noPack(), {}, "POST", u"/api/v1/plan"_s, R"({"main":[1]})", 400,
        u"muss eine Liste von Texten sein"_s);
    row("plan with an overlong title", noPack(), {}, "POST", u"/api/v1/plan"_s,
        R"({"main":[")" + text(121) + R"("]})", 400, u"höchstens 120 Zeichen"_s);
    // The message quotes the refused value, so the expected text also proves that "maybe" was the
    // cause.
    row("plan with an unknown week choice", noPack(), {}, "POST", u"/api/v1/plan"_s,
        R"({"main":["a"],"week":{"stake":{"choice":"maybe"}}})", 400, u"kennt den Wert „maybe“"_s);
    row("plan with an overlong stake", noPack(), {}, "POST", u"/api/v1/plan"_s,
        R"({"main":["a"],"week":{"stake":{"choice":"set","text":")" + text(121) + R"("}}})", 400,
        u"höchstens 120 Zeichen"_s);
    // The valid "main" stays in, which leaves the extra key as the only reason to refuse.
    row("plan with a key it does not have", noPack(), {}, "POST", u"/api/v1/plan"_s, R"({"main":["a"],"mains":[]})",
        400, u"gibt es hier nicht"_s);
    row("tick with a text for done", fixed(), {}, "POST", u"/api/v1/items/{open}/done"_s, R"({"done":"ja"})", 400,
        u"muss wahr oder falsch sein"_s);
    row("tick from an unknown source", fixed(), {}, "POST", u"/api/v1/items/{open}/done"_s,
        R"({"done":true,"auto":true,"source":"calendar"})", 400, u"kennt den Wert „calendar“"_s);
    // The text has the right shape, but February has no 30th: matching the pattern alone would let
    // it through.
    row("sick since a day that does not exist", fixed(), {}, "POST", u"/api/v1/sick"_s, R"({"since":"2026-02-30"})",
        400, u"JJJJ-MM-TT"_s);
    // Two spaces, not an empty text, so a plain length check would not catch it.
    row("joker with a blank title", fixed(), {}, "POST", u"/api/v1/items/{open}/joker"_s, R"({"title":"  "})", 400,
        u"darf nicht leer sein"_s);
    row("calendar with a key that is no day", fixed(), {}, "POST", u"/api/v1/calendar"_s, R"({"days":{"morgen":[]}})",
        400, u"JJJJ-MM-TT"_s);
}

void weekEndpointsRows()
{
    columns();
    // Moves the clock from Wednesday to the Monday after, before a plan sets a shared task.
    const QString nextMonday = u"POST /test/clock {\"now\":\"2026-03-09T07:00:00Z\"}"_s;
    row("week", fixed(), {}, "GET", u"/api/v1/week"_s, {}, 200, u"WeekResponse"_s);
    row("stake accepted", fixed(), QStringList(7, u"POST /test/partner/step"_s), "POST", u"/api/v1/stake/answer"_s,
        R"({"accept":true})", 200, u"TodayResponse"_s);
    row("stake withdrawn", noPack(), {u"POST /api/v1/plan {\"main\":[\"a\"],\"week\":{\"stake\":{\"choice\":\"set\",\"text\":\"Kino\"}}}"_s},
        "POST", u"/api/v1/stake/withdraw"_s, {}, 200, u"TodayResponse"_s);
    // Runs as ben, because {owedToMe} is looked up in the acting player's day and has to find a
    // stake he doesn't owe himself.
    row("thanks for a stake", fixed(), {}, "POST", u"/api/v1/stake/{owedToMe}/thanks"_s, {}, 200, u"TodayResponse"_s,
        u"ben"_s);
    row("shared task done", fixed(), {}, "POST", u"/api/v1/shared-task/done"_s, R"({"done":true})", 200,
        u"TodayResponse"_s);
    // ben sets the task in the setup and anna, the default player, answers it. In the next row
    // anna both sets and withdraws it.
    row("shared task accepted", noPack(),
        {nextMonday, u"ben POST /api/v1/plan {\"main\":[\"a\"],\"week\":{\"shared\":{\"choice\":\"set\",\"text\":\"Garage\"}}}"_s},
        "POST", u"/api/v1/shared-task/answer"_s, R"({"accept":false})", 200, u"TodayResponse"_s);
    row("shared task withdrawn", noPack(),
        {nextMonday, u"POST /api/v1/plan {\"main\":[\"a\"],\"week\":{\"shared\":{\"choice\":\"set\",\"text\":\"Garage\"}}}"_s},
        "POST", u"/api/v1/shared-task/withdraw"_s, {}, 200, u"TodayResponse"_s);
    row("review seen", fixed(), {}, "POST", u"/api/v1/review/{lastWeek}/seen"_s, {}, 204, QString());

    // Has the same setup as the accepted stake, so a stake is there to answer and only the number
    // 1 is wrong.
    row("stake answer with a number", fixed(), QStringList(7, u"POST /test/partner/step"_s), "POST",
        u"/api/v1/stake/answer"_s, R"({"accept":1})", 400, u"muss wahr oder falsch sein"_s);
    row("stake answer without its answer", fixed(), QStringList(7, u"POST /test/partner/step"_s), "POST",
        u"/api/v1/stake/answer"_s, "{}", 400, u"fehlt"_s);
    // A null is expected to be reported like a key left out, with the same message as the row
    // above.
    row("shared task done with null", fixed(), {}, "POST", u"/api/v1/shared-task/done"_s, R"({"done":null})", 400,
        u"fehlt"_s);
    row("shared task answer with a key it does not have", fixed(), {}, "POST", u"/api/v1/shared-task/answer"_s,
        R"({"accept":true,"really":true})", 400, u"gibt es hier nicht"_s);
    // 2026-02-24 is a Tuesday; the Monday of that week is the 23rd.
    row("review of a week key that is no Monday", fixed(), {}, "POST", u"/api/v1/review/2026-02-24/seen"_s, {}, 400,
        u"kein Wochenschlüssel"_s);
}

void proofEndpointsRows()
{
    columns();
    const QStringList partnerTicked{u"POST /test/partner/step"_s, u"POST /test/partner/step"_s};
    // The partner's steps build on each other: two for a ticked item, a third for its proof.
    // Changing what a step does shifts the rows that count them.
    const QStringList partnerProved = QStringList(partnerTicked) << u"POST /test/partner/step"_s;
    // The player is spelt out only because the content type comes after it in the parameters.
    row("proof upload", fixed(), {}, "PUT", u"/api/v1/items/{open}/proof"_s, jpeg(), 204, QString(), u"anna"_s,
        "image/jpeg");
    row("proof note", fixed(), {}, "PUT", u"/api/v1/items/{done}/proof-note"_s, R"({"text":"Hier, bitte."})", 204,
        QString());
    row("proof removed", fixed(), {}, "DELETE", u"/api/v1/items/{done}/proof"_s, {}, 204, QString());
    row("proof note removed", fixed(), {}, "DELETE", u"/api/v1/items/{done}/proof-note"_s, {}, 204, QString());
    row("proof requested", fixed(), partnerTicked, "POST", u"/api/v1/items/{partnerDone}/proof-request"_s, {}, 204,
        QString());
    row("the partner's proof photo", fixed(), partnerProved, "GET", u"{partnerProof}"_s, {}, 200, u"jpeg"_s);
    row("a photo", fixed(), {}, "GET", u"/api/v1/avatar/ben.png"_s, {}, 200, u"png"_s);

    // Right type, wrong bytes; the next row turns it round, with real JPEG bytes sent as
    // image/png. Both must be refused with the JPEG message.
    row("upload that is no JPEG", fixed(), {}, "PUT", u"/api/v1/items/{open}/proof"_s, "hello", 400, u"JPEG"_s,
        u"anna"_s, "image/jpeg");
    row("upload of another type", fixed(), {}, "PUT", u"/api/v1/items/{open}/proof"_s, jpeg(), 400, u"JPEG"_s,
        u"anna"_s, "image/png");
    row("overlong note", fixed(), {}, "PUT", u"/api/v1/items/{done}/proof-note"_s, R"({"text":")" + text(501) + R"("})",
        400, u"höchstens 500 Zeichen"_s);
    row("note that is a list", fixed(), {}, "PUT", u"/api/v1/items/{done}/proof-note"_s, R"({"text":["a"]})", 400,
        u"muss ein Text sein"_s);
}

void accountEndpointsRows()
{
    columns();
    // Setup for the rows that choose projects or disconnect, which need a connected account first.
    const QString connect = u"PUT /api/v1/tembro/token {\"token\":\"abc\"}"_s;
    // Left without its closing brace, so that a row can add fields and close the object itself.
    const QByteArray settings = R"({"morningAt":"06:45","eveningAt":"21:00","email":"anna@example.org")";
    // The capital letter is deliberate input: signIn() uses "anna", and this spelling must be let
    // in too.
    row("sign-in", fixed(), {}, "POST", u"/api/v1/auth/login"_s,
        R"({"username":"Anna","password":"morvane","deviceName":"Mac"})", 200, u"LoginResponse"_s);
    row("settings", fixed(), {}, "GET", u"/api/v1/settings"_s, {}, 200, u"SettingsResponse"_s);
    row("settings changed", fixed(), {}, "PUT", u"/api/v1/settings"_s,
        settings + R"(,"focusReminder":false,"focusAt":"13:30"})", 200, u"SettingsResponse"_s);
    row("tembro", fixed(), {}, "GET", u"/api/v1/tembro"_s, {}, 200, u"TembroSettings"_s);
    row("tembro connected", fixed(), {}, "PUT", u"/api/v1/tembro/token"_s, R"({"token":"abc"})", 200,
        u"TembroSettings"_s);
    row("tembro projects chosen", fixed(), {connect}, "PUT", u"/api/v1/tembro/projects"_s, R"({"projectIds":[101,103]})",
        200, u"TembroSettings"_s);
    row("tembro disconnected", fixed(), {connect}, "DELETE", u"/api/v1/tembro"_s, {}, 204, QString());
    row("blob made", fixed(), {}, "POST", u"/api/v1/blob/generate"_s, jpeg(), 200, u"BlobStatus"_s, u"anna"_s,
        "image/jpeg");
    row("blob status", fixed(), {}, "GET", u"/api/v1/blob/status"_s, {}, 200, u"BlobStatus"_s);
    row("blob removed", fixed(), {}, "DELETE", u"/api/v1/blob"_s, {}, 204, QString());
    row("push device forgotten", fixed(), {}, "DELETE", u"/api/v1/push/apns/a1b2c3"_s, {}, 204, QString());
    row("client event", fixed(), {}, "POST", u"/api/v1/client-event"_s, R"({"kind":"guard_marker"})", 204, QString());
    // Nothing is sent after a good reply, so it doesn't matter if the session's tokens stop
    // working here.
    row("sign-out everywhere", fixed(), {}, "POST", u"/api/v1/auth/logout-all"_s, {}, 204, QString());

    // One row breaks the hour of the morning, the next the minutes of the evening, so both fields
    // and both parts of a time are covered.
    row("settings with an hour out of range", fixed(), {}, "PUT", u"/api/v1/settings"_s,
        R"({"morningAt":"25:00","eveningAt":"21:00","email":"a@b.de"})", 400, u"zwischen 00:00 und 23:59"_s);
    row("settings with minutes out of range", fixed(), {}, "PUT", u"/api/v1/settings"_s,
        R"({"morningAt":"07:00","eveningAt":"21:60","email":"a@b.de"})", 400, u"zwischen 00:00 und 23:59"_s);
    row("settings without e-mail", fixed(), {}, "PUT", u"/api/v1/settings"_s,
        R"({"morningAt":"07:00","eveningAt":"21:00"})", 400, u"„email“ fehlt"_s);
    row("settings with a number for a switch", fixed(), {}, "PUT", u"/api/v1/settings"_s,
        settings + R"(,"morningReminder":1})", 400, u"wahr oder falsch"_s);
    // 101 is accepted as a number in the good row above, so here only its being a text is wrong.
    // The next row has the right type but an id that doesn't exist.
    row("tembro projects as texts", fixed(), {connect}, "PUT", u"/api/v1/tembro/projects"_s,
        R"({"projectIds":["101"]})", 400, u"ganzer Zahlen"_s);
    row("tembro project that does not exist", fixed(), {connect}, "PUT", u"/api/v1/tembro/projects"_s,
        R"({"projectIds":[999]})", 400, u"unbekannte Projekt 999"_s);
    row("client event of an unknown kind", fixed(), {}, "POST", u"/api/v1/client-event"_s, R"({"kind":"guard_crash"})",
        400, u"kennt den Wert"_s);
    row("blob from no JPEG", fixed(), {}, "POST", u"/api/v1/blob/generate"_s, "PNG", 400, u"JPEG"_s, u"anna"_s,
        "image/jpeg");
    row("sign-in with a number for the name", fixed(), {}, "POST", u"/api/v1/auth/login"_s,
        R"({"username":1,"password":"morvane","deviceName":"Mac"})", 400, u"muss ein Text sein"_s);
}

} // namespace

// Every endpoint of the local backend, one table per group: a good request whose reply the
// client's own decoders accept, and bad requests that get a 400 with a German message and leave
// everything as it was. Each row runs against a fresh tool on a fixed clock (Wednesday 08:00 in
// Berlin) with the partner acting only on demand.
class TestFakeBackendEndpoints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs these slots by name: the one ending in _data fills the table, then its partner
    // runs once for each row. Renaming one without the other leaves check() without columns to
    // fetch.
    void dayEndpoints_data() { dayEndpointsRows(); }
    void dayEndpoints() { check(); }

    void weekEndpoints_data() { weekEndpointsRows(); }
    void weekEndpoints() { check(); }

    void proofEndpoints_data() { proofEndpointsRows(); }
    void proofEndpoints() { check(); }

    void accountEndpoints_data() { accountEndpointsRows(); }
    void accountEndpoints() { check(); }
};

// Runs without a display. The core application it creates supplies the event loop that requests to
// the tool wait in.
QTEST_GUILESS_MAIN(TestFakeBackendEndpoints)
#include "tst_FakeBackendEndpoints.moc"
