// The day as a person plays it: `morvane` on an X display of its own against the local backend
// tool (its clock on a Saturday midday, the partner acting only when the test says so). Signed in
// through the window, the pack is planned through the Today screen's composer with the keyboard
// alone, an item is ticked with the keyboard, and the backend's stored day shows both; then the
// partner plans and ticks through the backend's test control, and the tick reaches the running
// application over the event stream (its "today.json" shows it). Every step waits on what the
// application, the backend or the accessibility tree says, never on a fixed time; the keyboard
// focus is read from the accessibility tree as a screen reader hears it.

#include "Desktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using namespace EndToEnd;

namespace {

// A Saturday: no sign-in prompt of the guard, no catch-up and no open week question, so the
// composer starts at the first item.
const QString kNow = u"2026-03-07T12:30:00Z"_s;
const QStringList kPack{u"Laufen"_s, u"Lesen"_s, u"Kochen"_s};
// Generous: the machine may be busy with a whole suite beside this test.
constexpr auto kSlow = 60s;

} // namespace

class TestToday : public QObject
{
    Q_OBJECT

    std::unique_ptr<Child> m_xvfb;
    std::unique_ptr<Child> m_backend;
    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<Child> m_app;
    QNetworkAccessManager m_network;
    QString m_baseUrl;
    QString m_window;

    const QProcessEnvironment &env() const { return m_desktop->environment(); }

    struct Answer
    {
        int status = 0; // 0: no answer
        QJsonObject body;
    };

    // A request to the backend's test control.
    Answer control(const QByteArray &method, const QString &path)
    {
        QNetworkRequest request(QUrl(m_baseUrl + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setTransferTimeout(10000);
        std::unique_ptr<QNetworkReply> reply(
            m_network.sendCustomRequest(request, method, method == "POST" ? QByteArray("{}") : QByteArray()));
        QElapsedTimer clock;
        clock.start();
        while (!reply->isFinished() && clock.elapsed() < 12000)
            QTest::qWait(10);
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    // A player's day as the backend stored it (0: Anna, 1: the partner).
    QJsonObject storedDay(int player) { return control("GET", u"/test/today/%1"_s.arg(player)).body; }

    static QStringList titles(const QJsonArray &items)
    {
        QStringList out;
        for (const QJsonValue &item : items)
            out.append(item[u"title"_s].toString());
        return out;
    }

    QString focusedControl() { return EndToEnd::focusedControl(env()); }
    bool tabTo(const QRegularExpression &control) { return EndToEnd::tabTo(env(), control); }

    // Waits until the composer's step `key` has the keyboard.
    bool atStep(const QString &key)
    {
        const QRegularExpression line(u"pack flow is at step "_s + QRegularExpression::escape(key) + u"\\b"_s);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < std::chrono::milliseconds(kSlow).count()) {
            if (line.match(QString::fromUtf8(m_app->output())).hasMatch())
                return true;
            if (!m_app->isRunning())
                return false;
            QTest::qWait(100);
        }
        return false;
    }

    QString todayPath() const { return m_desktop->home() + u"/.local/share/Morvane/today.json"_s; }

    // The partner's items in the application's own copy of the day.
    QJsonArray partnerItemsSeen() const
    {
        QFile file(todayPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonObject day = QJsonDocument::fromJson(file.readAll()).object();
        return day[u"partner"_s][u"card"_s][u"plan"_s][u"items"_s].toArray();
    }

    void dumpLogs()
    {
        for (const Child *child : {m_app.get(), m_backend.get()}) {
            if (child)
                qInfo().noquote() << "---" << child->name() << "---\n" << QString::fromUtf8(child->output());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty()
            || !QFile::exists(u"/usr/bin/python3"_s))
            QFAIL("Xvfb, xdotool and python3 with pyatspi are needed (scripts/install-deps installs them)");

        m_xvfb = std::make_unique<Child>(u"Xvfb"_s);
        const auto display = startDisplay(*m_xvfb);
        QVERIFY2(display, m_xvfb->output().constData());

        m_backend = std::make_unique<Child>(u"backend"_s);
        m_backend->start(QStringLiteral(FAKE_BACKEND), {u"--test-control"_s, u"--no-pack"_s, u"--now"_s, kNow, u"0"_s},
                         QProcessEnvironment::systemEnvironment());
        const auto port = m_backend->waitFor(QRegularExpression(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s));
        QVERIFY2(port, m_backend->output().constData());
        m_baseUrl = u"http://127.0.0.1:"_s + *port;

        m_desktop = std::make_unique<PrivateDesktop>();
        QVERIFY(m_desktop->start(*display, m_baseUrl));
        const auto appEnv = accessibleEnvironment(env());
        QVERIFY(appEnv);
        m_app = std::make_unique<Child>(u"morvane"_s);
        m_app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, *appEnv);
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            dumpLogs();
    }

    void cleanupTestCase()
    {
        m_app.reset();
        m_desktop.reset();
        m_backend.reset();
        m_xvfb.reset();
    }

    void signIn()
    {
        QVERIFY2(m_app->waitFor(QRegularExpression(u"The main window opens on the sign-in screen"_s), kSlow),
                 m_app->output().constData());
        m_window = windowNamed(env(), u"^Morvane$"_s);
        QVERIFY(!m_window.isEmpty());
        // Keys typed before the first frame can be lost.
        QVERIFY(m_app->waitFor(QRegularExpression(u"The main window's first frame is on the screen"_s), kSlow));
        QVERIFY(xdotool(env(), {u"windowfocus"_s, u"--sync"_s, m_window}));
        // Keyboard only: Tab reaches the user name, Return in the password signs in.
        QVERIFY(tabTo(QRegularExpression(u"^text\\tBenutzername\\t"_s)));
        QVERIFY(xdotool(env(), {u"type"_s, u"--delay"_s, u"20"_s, u"anna"_s}));
        QVERIFY(xdotool(env(), {u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool(env(), {u"type"_s, u"--delay"_s, u"20"_s, u"morvane"_s}));
        QVERIFY(xdotool(env(), {u"key"_s, u"Return"_s}));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/auth/login -> 200"_s), kSlow),
                 m_backend->output().constData());
        QVERIFY(m_app->waitFor(QRegularExpression(u"The main window shows the tabs"_s), kSlow));
        QVERIFY(m_backend->waitFor(QRegularExpression(u"GET /api/v1/today -> 200"_s), kSlow));
    }

    void planThroughTheComposerWithTheKeyboard()
    {
        QVERIFY(!m_window.isEmpty());
        // "Pack festlegen" of the page opens the composer at the first item.
        QVERIFY(tabTo(QRegularExpression(u"^push button\\tPack festlegen\\t"_s)));
        QVERIFY(!screenshot(env(), u"EndToEnd.Today-no-pack.png"_s).isEmpty());
        QVERIFY(xdotool(env(), {u"key"_s, u"space"_s}));
        for (qsizetype slot = 0; slot < kPack.size(); ++slot) {
            QVERIFY2(atStep(u"main:%1"_s.arg(slot)), qPrintable(u"the composer never came to item %1"_s.arg(slot + 1)));
            QVERIFY(xdotool(env(), {u"type"_s, u"--delay"_s, u"30"_s, kPack.at(slot)}));
            QVERIFY(xdotool(env(), {u"key"_s, u"Return"_s}));
        }
        // The summary: Return saves.
        QVERIFY(atStep(u"summary"_s));
        QVERIFY(!screenshot(env(), u"EndToEnd.Today-summary.png"_s).isEmpty());
        QVERIFY(xdotool(env(), {u"key"_s, u"Return"_s}));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/plan -> 200"_s), kSlow), "no pack saved");

        const QJsonObject stored = storedDay(0);
        QCOMPARE(stored[u"submitted"_s], QJsonValue(true));
        QCOMPARE(titles(stored[u"items"_s].toArray()), kPack);
    }

    void tickAnItemWithTheKeyboard()
    {
        QVERIFY(m_backend->output().contains("POST /api/v1/plan -> 200"));
        // The page is back with the pack's cards; the first is a check box named after its item.
        QVERIFY(tabTo(QRegularExpression(u"^check box\\t[^\\t]*\\bLaufen\\b[^\\t]*\\tunchecked$"_s)));
        QVERIFY(xdotool(env(), {u"key"_s, u"space"_s}));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/items/\\d+/done -> 200"_s), kSlow),
                 "the tick never reached the backend");
        QTRY_VERIFY_WITH_TIMEOUT(storedDay(0)[u"items"_s].toArray().at(0)[u"done"_s].toBool(), 10000);
        const QJsonArray items = storedDay(0)[u"items"_s].toArray();
        QVERIFY(!items.at(1)[u"done"_s].toBool());
        QVERIFY(!items.at(2)[u"done"_s].toBool());
        QTRY_VERIFY_WITH_TIMEOUT(focusedControl().endsWith(u"\tchecked"_s), 10000);
        QVERIFY(!screenshot(env(), u"EndToEnd.Today-ticked.png"_s).isEmpty());
    }

    void thePartnersTickArrivesOverTheStream()
    {
        // The event stream is open (it may take its time on a busy machine).
        QVERIFY2(m_app->waitFor(QRegularExpression(u"live connected"_s), 90s), "the event stream never opened");

        // The partner's script: first his pack, then the first tick.
        const Answer plan = control("POST", u"/test/partner/step"_s);
        QCOMPARE(plan.status, 200);
        QCOMPARE(plan.body[u"step"_s].toString(), u"plan"_s);
        QTRY_COMPARE_WITH_TIMEOUT(partnerItemsSeen().size(), 3, int(std::chrono::milliseconds(kSlow).count()));
        QVERIFY(!partnerItemsSeen().at(0)[u"done"_s].toBool());

        const Answer tick = control("POST", u"/test/partner/step"_s);
        QCOMPARE(tick.status, 200);
        QCOMPARE(tick.body[u"step"_s].toString(), u"tick"_s);
        const QJsonArray stored = storedDay(1)[u"items"_s].toArray();
        QVERIFY(stored.at(0)[u"done"_s].toBool());
        QTRY_VERIFY_WITH_TIMEOUT(partnerItemsSeen().at(0)[u"done"_s].toBool(), int(std::chrono::milliseconds(kSlow).count()));
        QCOMPARE(titles(partnerItemsSeen()), titles(stored));
        QVERIFY(!partnerItemsSeen().at(1)[u"done"_s].toBool());
        QVERIFY(!screenshot(env(), u"EndToEnd.Today-partner-ticked.png"_s).isEmpty());
        QVERIFY(m_app->isRunning());
    }

    void quitsCleanly() { END_TO_END_QUITS_CLEANLY(*m_app, quit); }
};

QTEST_GUILESS_MAIN(TestToday)
#include "tst_Today.moc"
