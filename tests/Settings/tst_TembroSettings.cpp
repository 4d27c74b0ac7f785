// The task-service model against the fake backend, and the rows its card shows.

#include "Morvane/Settings/TembroSectionState.h"
#include "Morvane/Settings/TembroSettingsModel.h"
#include "tests/Backend/ClientHarness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace std::chrono_literals;

namespace {

// GET on this path loads the state and DELETE ends the link. The token and the project choice are
// each sent by PUT to the two paths below.
const QString tembro = u"/api/v1/tembro"_s;
const QString token = u"/api/v1/tembro/token"_s;
const QString projects = u"/api/v1/tembro/projects"_s;

// Projects 3 and 7 are selected and 5 is not. The expected lists further down, such as [3,7,5],
// start from this choice and its order.
const QByteArray working = R"({"connected":true,"status":"ok","projects":[)"
                           R"({"id":3,"name":"Haus","selected":true},)"
                           R"({"id":5,"name":"Büro","selected":false},)"
                           R"({"id":7,"name":"Garten","selected":true}]})";
// Has no status and no projects. As a reply to a change of projects it leaves nothing selected.
const QByteArray unlinked = R"({"connected":false,"projects":[]})";

// Gives an empty object if the request body is not a JSON object, so a comparison with expected
// content fails instead of crashing.
QJsonObject body(const FakeBackend::Request &request) { return QJsonDocument::fromJson(request.body).object(); }

TembroSettings settings(bool connected, std::optional<QString> status, QList<TembroProject> list = {})
{
    return TembroSettings{.connected = connected, .status = std::move(status), .projects = std::move(list)};
}

// Every log line of the process, whatever its category or level.
struct AllLogs
{
    // The line target is set before the handler goes in, because the handler writes through that
    // pointer without checking it.
    AllLogs()
    {
        s_lines = &lines;
        QLoggingCategory::setFilterRules(u"*.debug=true"_s);
        // Qt takes a plain function pointer here, so the lambda can't capture anything and reaches
        // the list through the static pointer.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            s_lines->append(text);
        });
    }
    ~AllLogs()
    {
        // The old handler comes back before the pointer is cleared; the other way round, a message
        // in between would be written through null.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_lines = nullptr;
    }
    QStringList lines;

private:
    // Shared by all instances, so only one AllLogs may exist at a time.
    static inline QStringList *s_lines = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// A stored session, a client on the fake backend and a model using that client. QCoro::waitFor
// runs the event loop until a coroutine is done, which lets the tests read from top to bottom.
struct Fixture
{
    Fixture()
    {
        QCoro::waitFor(net.store->save(u"session-1"_s));
        model = std::make_unique<TembroSettingsModel>(&net.client);
    }
    // Brings the model to the state with projects 3 and 7 selected, then empties the request log
    // so that later counts start at zero.
    void loadWorking()
    {
        net.backend.on("GET", tembro, FakeBackend::json(200, working));
        QCoro::waitFor(model->load());
        QVERIFY(model->settings().has_value());
        net.backend.clearLog();
    }

    // Declared before the model, so destroyed after it: the model holds a pointer to the client in
    // here.
    ClientHarness net;
    std::unique_ptr<TembroSettingsModel> model;
};

} // namespace

// Tests that talk to the backend build their own Fixture, so no session, reply or request count
// carries over from one to the next.
class TestTembroSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectSendsTheTrimmedToken_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("sent");       // empty: nothing sent
        QTest::addColumn<QString>("fieldAfter");
        // An invalid variant means that no error text is expected.
        QTest::addColumn<QVariant>("error");

        const QString ok = QString::fromUtf8(working);
        // The text trims to nothing, so no request goes out, and the field keeps its blanks
        // exactly as typed.
        QTest::addRow("blank sends nothing") << u"  \n\t "_s << FakeBackend::json(200, working) << QString()
                                             << u"  \n\t "_s << QVariant();
        QTest::addRow("spaces trimmed, field emptied") << u" tok-1 \n"_s << FakeBackend::json(200, working)
                                                       << u"tok-1"_s << QString() << QVariant();
        // The error shown is the message from the backend's reply, and the token stays in the
        // field for another try.
        QTest::addRow("refused keeps the field") << u"tok-1"_s
                                                 << FakeBackend::error(422, u"bad_token"_s, u"Das Token passt nicht."_s)
                                                 << u"tok-1"_s << u"tok-1"_s << QVariant(u"Das Token passt nicht."_s);
        // No text for a rejected session, yet the token was not taken: it stays.
        QTest::addRow("rejected session keeps the field")
            << u"tok-1"_s << FakeBackend::error(401, u"unauthorized"_s, u"Bitte melde dich an."_s) << u"tok-1"_s
            << u"tok-1"_s << QVariant();
    }
    void connectSendsTheTrimmedToken()
    {
        QFETCH(QString, typed);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, sent);
        QFETCH(QString, fieldAfter);
        QFETCH(QVariant, error);

        Fixture f;
        f.net.backend.on("PUT", token, reply);
        f.model->setToken(typed);
        QCoro::waitFor(f.model->connect());
        const auto requests = f.net.backend.requests("PUT", token);
        if (sent.isEmpty()) {
            QVERIFY(requests.isEmpty());
        } else {
            QCOMPARE(requests.size(), 1);
            // Compares the whole object, so an extra key in the request would fail as well.
            QCOMPARE(body(requests[0]), (QJsonObject{{u"token"_s, sent}}));
        }
        QCOMPARE(f.model->token(), fieldAfter);
        // A null variant can still carry a type and then need not equal QVariant(), so null values
        // are brought to that one form first.
        QCOMPARE(f.model->errorMessageValue().isNull() ? QVariant() : f.model->errorMessageValue(), error);
        // Holds for all rows: the busy mark must be gone after success and failure, and also when
        // nothing was sent.
        QVERIFY(!f.model->isBusy());
    }

    // The field is emptied only by this call's own success, and only of what it sent.
    void connectWhileBusyOrRetypedKeepsTheField()
    {
        Fixture f;
        FakeBackend::Reply slow = FakeBackend::json(200, unlinked);
        // Keeps the load running long enough for connect() to be called in the middle of it.
        slow.delay = 300ms;
        f.net.backend.on("GET", tembro, slow);
        f.net.backend.on("PUT", token, FakeBackend::json(200, working));

        // Busy with a load: nothing is sent and the typed token stays.
        QCoro::Task<> loading = f.model->load();
        // Busy is set before load() first suspends, since no event loop has run between the call
        // and this check.
        QVERIFY(f.model->isBusy());
        f.model->setToken(u"tok-1"_s);
        QCoro::waitFor(f.model->connect());
        QCOMPARE(f.net.backend.count("PUT", token), 0);
        QCOMPARE(f.model->token(), u"tok-1"_s);
        // The load has to end here, or the connect() below would find the model busy again and
        // send nothing.
        QCoro::waitFor(std::move(loading));

        // Typed on while the request ran: the new text stays.
        FakeBackend::Reply slowConnect = FakeBackend::json(200, working);
        slowConnect.delay = 200ms;
        f.net.backend.on("PUT", token, slowConnect);
        QCoro::Task<> connecting = f.model->connect();
        // The running request carries tok-1. When it succeeds the field holds tok-2, which differs
        // from what was sent and so is not emptied.
        f.model->setToken(u"tok-2"_s);
        QCoro::waitFor(std::move(connecting));
        // Still one request in total, which also confirms that the attempt during the load never
        // went out.
        QCOMPARE(f.net.backend.count("PUT", token), 1);
        QCOMPARE(f.model->token(), u"tok-2"_s);
    }

    // Neither the task-service token nor the password, refused or accepted.
    void secretsNeverReachALog()
    {
        const QString secret = u"tembro-secret-4711"_s;
        const QString password = u"pass-word-0815"_s;
        // Created before the fixture, so messages from setting up the client and the model are
        // caught too.
        AllLogs logs;
        Fixture f;
        f.net.backend.on("PUT", token, FakeBackend::error(500, u"boom"_s, u"Kaputt."_s));
        f.model->setToken(secret);
        QCoro::waitFor(f.model->connect());
        f.net.backend.on("PUT", token, FakeBackend::json(200, working));
        // No token is set again: the refusal left it in the field, so this call sends the same
        // secret and now succeeds.
        QCoro::waitFor(f.model->connect());
        // Both requests must really have gone out. Without them, logs free of the token would
        // prove nothing.
        QCOMPARE(f.net.backend.count("PUT", token), 2);
        f.net.backend.on("POST", u"/api/v1/auth/login"_s, FakeBackend::error(401, u"bad"_s, u"Falsch."_s));
        const auto refused = finish(f.net.client.login(u"anna"_s, password, u"test"_s));
        QVERIFY(!refused.ok());
        QCOMPARE(f.net.backend.count("POST", u"/api/v1/auth/login"_s), 1);
        for (const QString &line : logs.lines) {
            QVERIFY2(!line.contains(secret), qPrintable(line));
            QVERIFY2(!line.contains(password), qPrintable(line));
        }
    }

    // The model sends the complete list of selected ids, not the single change. The id is first
    // taken out of [3,7] and then, if switched on, put at the end: 5 on gives [3,7,5], 3 off gives
    // [7], and 3 on gives [7,3].
    void setProjectSendsTheWholeChoice_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QList<qint64>>("sent");
        QTest::addRow("5 on appends it") << qint64(5) << true << QList<qint64>{3, 7, 5};
        QTest::addRow("3 off drops it") << qint64(3) << false << QList<qint64>{7};
        QTest::addRow("3 on again moves it to the end") << qint64(3) << true << QList<qint64>{7, 3};
        // This is 2^53 + 1, the first whole number a double can't hold; it would become
        // 9007199254740992. The id is not among the loaded projects and is sent all the same.
        QTest::addRow("64-bit id") << qint64(9007199254740993) << true << QList<qint64>{3, 7, 9007199254740993};
    }
    void setProjectSendsTheWholeChoice()
    {
        QFETCH(qint64, id);
        QFETCH(bool, on);
        QFETCH(QList<qint64>, sent);
        Fixture f;
        f.loadWorking();
        f.net.backend.on("PUT", projects, FakeBackend::json(200, working));
        QCoro::waitFor(f.model->setProject(id, on));
        const auto requests = f.net.backend.requests("PUT", projects);
        QCOMPARE(requests.size(), 1);
        // Compared as text: a JSON double would lose the large id.
        QByteArray expected = "[";
        // Builds the list without spaces, such as [3,7,5], so the check below covers the order of
        // the ids as well as their values.
        for (qsizetype i = 0; i < sent.size(); ++i)
            expected += (i ? "," : "") + QByteArray::number(sent[i]);
        expected += "]";
        QVERIFY2(requests[0].body.contains("\"projectIds\":" + expected), requests[0].body);
    }

    void projectsByRowAndSelectAll()
    {
        Fixture f;
        // Nothing loaded: no request.
        f.model->startSetProjectAt(0, true);
        QCoro::waitFor(f.model->selectAllProjects());
        QVERIFY(f.net.backend.requests().isEmpty());

        f.loadWorking();
        // The model takes over the state in this reply, which has no projects. The last step of
        // the test depends on that.
        f.net.backend.on("PUT", projects, FakeBackend::json(200, unlinked));
        // A row outside the list sends nothing; row 1 is project 5.
        f.model->startSetProjectAt(7, true);
        QVERIFY(f.net.backend.requests().isEmpty());
        f.model->startSetProjectAt(1, true);
        // startSetProjectAt() hands back no task to wait for, so the test polls. The count shows
        // that the request arrived, the busy mark that its reply has been dealt with.
        QVERIFY(FakeBackend::waitFor([&] { return !f.model->isBusy() && f.net.backend.count("PUT", projects) == 1; }));
        // The row is translated to an id: index 1 is project 5, added after the selected 3 and 7.
        QVERIFY(f.net.backend.requests("PUT", projects)[0].body.contains("[3,7,5]"));

        // The reply has no selected project: "Alle" sends nothing more.
        QCoro::waitFor(f.model->selectAllProjects());
        QCOMPARE(f.net.backend.count("PUT", projects), 1);
    }

    void disconnectAndFailures()
    {
        Fixture f;
        f.net.backend.on("GET", tembro, FakeBackend::Reply{.status = 0});
        // A first load without a connection: nothing loaded, the text of the case.
        f.net.backend.remove("GET", tembro);
        // A second client of its own, declared before the model that points to it.
        ClientHarness offline(QUrl(u"http://127.0.0.1:9"_s));
        TembroSettingsModel unreachable(&offline.client);
        QCoro::waitFor(offline.store->save(u"s"_s));
        QCoro::waitFor(unreachable.load());
        QVERIFY(!unreachable.settings());
        // Without a reply there is no message to pass on, so this sentence comes from the client
        // side, unlike the backend's "Gerade nicht." further down.
        QCOMPARE(unreachable.errorMessageValue().toString(), u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s);

        f.loadWorking();
        f.net.backend.on("DELETE", tembro, FakeBackend::json(200, working)); // the body says nothing
        QCoro::waitFor(f.model->disconnect());
        // The reply body still says connected with three projects. The model ignores it and, once
        // the DELETE succeeds, sets a state without link, status or projects.
        QCOMPARE(f.model->settings(), std::optional(settings(false, std::nullopt)));
        QVERIFY(f.model->errorMessageValue().isNull());

        // An error text goes with a rejected session.
        f.net.backend.on("GET", tembro, FakeBackend::error(503, u"down"_s, u"Gerade nicht."_s));
        QCoro::waitFor(f.model->load());
        QCOMPARE(f.model->errorMessageValue().toString(), u"Gerade nicht."_s);
        // The 401 carries a message too, but the model doesn't show it and also clears the text
        // left by the 503.
        f.net.backend.on("GET", tembro, FakeBackend::error(401, u"unauthorized"_s, u"Bitte melde dich an."_s));
        QCoro::waitFor(f.model->load());
        QVERIFY(f.model->errorMessageValue().isNull());
    }

    void announcesOnlyChanges()
    {
        Fixture f;
        f.loadWorking();
        // The spies start after the first load, whose change of settings would otherwise be
        // counted.
        QSignalSpy settingsSpy(f.model.get(), &TembroSettingsModel::settingsChanged);
        QSignalSpy tokenSpy(f.model.get(), &TembroSettingsModel::tokenChanged);
        // Brings the same state again, and the token set next is as empty as the field already is.
        // Neither may raise a signal.
        QCoro::waitFor(f.model->load());
        f.model->setToken(QString());
        QCOMPARE(settingsSpy.count(), 0);
        QCOMPARE(tokenSpy.count(), 0);
    }

    // --- The card's rows ---

    void rows_data()
    {
        // Without a value nothing has been loaded yet, and the card shows no rows at all.
        QTest::addColumn<std::optional<TembroSettings>>("state");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("onlyProjects");
        // The letters stand in the order in which rows() below adds them, not necessarily the
        // order on screen.
        QTest::addColumn<QString>("shown"); // E expired, T token, U unavailable, P picker, L toggles, D disconnect
        QTest::addColumn<QString>("connectTitle");
        QTest::addColumn<bool>("connectEnabled");

        // The two lists differ only in whether project 2 is selected, which decides between "PD"
        // and "PLD" in the rows below.
        const QList<TembroProject> none{{1, u"Haus"_s, false}, {2, u"Büro"_s, false}};
        const QList<TembroProject> one{{1, u"Haus"_s, false}, {2, u"Büro"_s, true}};
        const auto row = [](const char *name, std::optional<TembroSettings> state, bool busy, QString token, bool only,
                            const char *shown, const QString &title, bool enabled) {
            // The name goes through "%s" because addRow() takes a printf format, where a percent
            // sign in a name would be read as a placeholder.
            QTest::addRow("%s", name) << state << busy << token << only << QString::fromLatin1(shown) << title << enabled;
        };
        row("not loaded", std::nullopt, false, u"x"_s, false, "", u"Verbinden"_s, true);
        row("not connected, empty field", settings(false, std::nullopt), false, QString(), false, "T", u"Verbinden"_s, false);
        row("only spaces and tabs", settings(false, std::nullopt), false, u" \t "_s, false, "T", u"Verbinden"_s, false);
        // Only spaces and tabs are ignored when the button is enabled. connect() trims line breaks
        // as well, so with this field the button is enabled but a connect() sends nothing.
        row("a line break counts", settings(false, std::nullopt), false, u"\n"_s, false, "T", u"Verbinden"_s, true);
        row("typed", settings(false, std::nullopt), false, u"a"_s, false, "T", u"Verbinden"_s, true);
        // An expired token brings the entry field back next to the notice. The picker and toggles
        // stay away although a project is selected.
        row("expired", settings(true, u"unauthorized"_s, one), false, u"a"_s, false, "ETD", u"Token ersetzen"_s, true);
        // With the service unreachable there is no entry field either; only the notice and the way
        // to disconnect remain.
        row("unreachable, projects exist", settings(true, u"unavailable"_s, one), false, u""_s, false, "UD",
            u"Token ersetzen"_s, false);
        row("working, none selected", settings(true, u"ok"_s, none), false, QString(), false, "PD", u"Token ersetzen"_s, false);
        // Nothing is selected, but the user has picked "Bestimmte Projekte", and that alone is
        // enough to show the toggles.
        row("working, picked specific", settings(true, u"ok"_s, none), false, QString(), true, "PLD", u"Token ersetzen"_s,
            false);
        row("working, one selected", settings(true, u"ok"_s, one), false, QString(), false, "PLD", u"Token ersetzen"_s, false);
        // With no projects there is nothing to pick from, so the picker is left out even though
        // the flag is set.
        row("working, no projects", settings(true, u"ok"_s), false, QString(), true, "D", u"Token ersetzen"_s, false);
        row("connected, other status", settings(true, std::nullopt, one), false, QString(), false, "D", u"Token ersetzen"_s,
            false);
        // Busy replaces the title and disables the button, although a token has been typed.
        row("busy", settings(false, std::nullopt), true, u"a"_s, false, "T", u"Prüft …"_s, false);
    }
    void rows()
    {
        QFETCH(std::optional<TembroSettings>, state);
        QFETCH(bool, busy);
        QFETCH(QString, token);
        QFETCH(bool, onlyProjects);
        QFETCH(QString, shown);
        QFETCH(QString, connectTitle);
        QFETCH(bool, connectEnabled);

        const TembroSectionRows rows = TembroSectionRows::of(state, busy, token, onlyProjects);
        // Folds the six flags into one text, so a failure shows the whole set of rows at once, for
        // example "PD" against "PLD".
        QString seen;
        seen += rows.expiredNotice ? u"E"_s : QString();
        seen += rows.tokenEntry ? u"T"_s : QString();
        seen += rows.unavailableNotice ? u"U"_s : QString();
        seen += rows.picker ? u"P"_s : QString();
        seen += rows.projectToggles ? u"L"_s : QString();
        seen += rows.disconnect ? u"D"_s : QString();
        QCOMPARE(seen, shown);
        QCOMPARE(rows.connectTitle, connectTitle);
        QCOMPARE(rows.connectEnabled, connectEnabled);
    }

    // "Alle" with a project selected keeps showing the projects until the reply has none.
    void pickingAllWaitsForTheReply()
    {
        Fixture f;
        f.loadWorking();
        TembroSectionState section;
        section.setModel(f.model.get());
        // True from the start because projects 3 and 7 are selected; nobody has picked anything
        // yet.
        QVERIFY(section.filterValue());
        FakeBackend::Reply slow = FakeBackend::json(200, R"({"connected":true,"status":"ok","projects":[)"
                                                          R"({"id":3,"name":"Haus","selected":false}]})");
        // Leaves time for the checks between the request and its reply.
        slow.delay = 200ms;
        f.net.backend.on("PUT", projects, slow);
        // Picking "Alle" sends an empty choice. The filter shown follows the loaded state, so it
        // doesn't switch yet.
        section.pickFilter(false);
        QVERIFY(section.filterValue());
        QVERIFY(section.showsProjectToggles());
        QVERIFY(FakeBackend::waitFor([&] { return !f.model->isBusy(); }));
        // The reply lists project 3 as not selected, and that is what finally moves the filter to
        // "Alle".
        QVERIFY(!section.filterValue());
        QVERIFY(!section.showsProjectToggles());
        QVERIFY(f.net.backend.requests("PUT", projects)[0].body.contains("\"projectIds\":[]"));

        // "Bestimmte Projekte" sends nothing and shows the toggles.
        section.pickFilter(true);
        // Nothing is selected at this point, so the toggles show only because of the pick, which
        // the section remembers itself.
        QVERIFY(section.showsProjectToggles());
        QCOMPARE(f.net.backend.count("PUT", projects), 1);
    }
};

// The application object created here provides the event loop that the coroutines, delayed replies
// and waitFor() calls run on.
QTEST_GUILESS_MAIN(TestTembroSettings)
#include "tst_TembroSettings.moc"
