// Morvane against a backend at its worst: signed in through the window, then for two minutes
// (MORVANE_SOAK_SECONDS) every answer may come with a random status, cut short, oversized, with
// wrong types, dripped or dropped, and the event stream floods, stalls and breaks, while a
// script presses keys, switches tabs, resizes the window and lets the partner act. Throughout,
// the application's main thread answers a D-Bus call within a second (MORVANE_SOAK_LATENCY_MS);
// afterwards it still runs, the token is still in the keyring, today.json is still whole, and
// neither the token nor the password ever reached its log. The seed (MORVANE_SOAK_SEED) is
// printed so that a failing run can be played again.

#include "Child.h"
#include "Desktop.h"

#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using namespace EndToEnd;

namespace {

const QString kPassword = u"Soak-Geheimnis-4711"_s;

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

    QString m_display;
    std::unique_ptr<Child> m_xvfb;
    std::unique_ptr<Child> m_backend;
    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<Child> m_app;
    QNetworkAccessManager m_network;
    QString m_baseUrl;

    // A test-control request to the backend; its status (0: no answer) and, when asked, its answer.
    int control(const QString &path, const QByteArray &body = "{}", QJsonObject *answer = nullptr)
    {
        QNetworkRequest request(QUrl(m_baseUrl + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setTransferTimeout(5000);
        std::unique_ptr<QNetworkReply> reply(m_network.post(request, body));
        QElapsedTimer clock;
        clock.start();
        while (!reply->isFinished() && clock.elapsed() < 6000)
            QTest::qWait(10);
        if (answer)
            *answer = QJsonDocument::fromJson(reply->readAll()).object();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    // How long the application's main thread took to answer (D-Bus delivers calls to an exported
    // object on the thread it lives on); nothing when it did not answer within `patience`.
    std::optional<qint64> probe(std::chrono::milliseconds patience)
    {
        const QString service = QStringLiteral(MORVANE_BUNDLE_ID);
        QString path = u"/"_s + service;
        path.replace(u'.', u'/');
        const QDBusMessage call =
            QDBusMessage::createMethodCall(service, path, u"org.freedesktop.DBus.Introspectable"_s, u"Introspect"_s);
        QElapsedTimer clock;
        clock.start();
        const QDBusMessage reply = m_desktop->connection().call(call, QDBus::Block, int(patience.count()));
        if (reply.type() != QDBusMessage::ReplyMessage)
            return std::nullopt;
        return clock.elapsed();
    }

    QString storedToken()
    {
        bool ok = false;
        const QByteArray out = runToEnd(m_desktop->environment(), u"secret-tool"_s,
                                        {u"lookup"_s, u"service"_s, QStringLiteral(MORVANE_BUNDLE_ID ".session"), u"account"_s, u"token"_s},
                                        &ok);
        return ok ? QString::fromUtf8(out).trimmed() : QString();
    }

    QString todayPath() const { return m_desktop->home() + u"/.local/share/Morvane/today.json"_s; }

    void dumpLogs()
    {
        for (const Child *child : {m_app.get(), m_backend.get()}) {
            if (child) {
                // The backend's log is long: its last part is what matters.
                qInfo().noquote() << "---" << child->name() << "---\n" << QString::fromUtf8(child->output().right(40000));
            }
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty()
            || QStandardPaths::findExecutable(u"secret-tool"_s).isEmpty())
            QFAIL("Xvfb, xdotool and secret-tool are needed (scripts/install-deps installs them)");
        m_xvfb = std::make_unique<Child>(u"Xvfb"_s);
        m_xvfb->start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x800x24"_s, u"-nolisten"_s, u"tcp"_s},
                      QProcessEnvironment::systemEnvironment());
        const auto number = m_xvfb->waitFor(QRegularExpression(u"^(\\d+)\\s*$"_s, QRegularExpression::MultilineOption));
        QVERIFY2(number, m_xvfb->output().constData());
        m_display = u":"_s + *number;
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

    void holdsAgainstAHostileBackend()
    {
        const quint32 seed = quint32(environmentNumber("MORVANE_SOAK_SEED", int(QRandomGenerator::global()->bounded(1 << 30))));
        const int seconds = environmentNumber("MORVANE_SOAK_SECONDS", 120);
        const auto patience = std::chrono::milliseconds(environmentNumber("MORVANE_SOAK_LATENCY_MS", 1000));
        qInfo("soak: seed %u, %d s, main thread answers within %lld ms", seed, seconds, qlonglong(patience.count()));
        QRandomGenerator script(seed);

        m_backend = std::make_unique<Child>(u"backend"_s);
        m_backend->start(QStringLiteral(FAKE_BACKEND),
                         // A Saturday: no sign-in prompt of a working day's morning beside the window.
                         {u"--test-control"_s, u"--hostile"_s, QString::number(seed), u"--password"_s, kPassword,
                          u"--now"_s, u"2026-03-07T09:00:00Z"_s, u"0"_s},
                         QProcessEnvironment::systemEnvironment());
        const auto port = m_backend->waitFor(QRegularExpression(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s));
        QVERIFY2(port, m_backend->output().constData());
        m_baseUrl = u"http://127.0.0.1:"_s + *port;
        // Signing in is the one honest stretch.
        QCOMPARE(control(u"/test/hostile"_s, R"({"on":false})"), 200);

        m_desktop = std::make_unique<PrivateDesktop>();
        QVERIFY(m_desktop->start(m_display, m_baseUrl));
        const QProcessEnvironment &env = m_desktop->environment();
        m_app = std::make_unique<Child>(u"morvane"_s);
        m_app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, env);
        QVERIFY(m_app->waitFor(QRegularExpression(u"The main window opens on the sign-in screen"_s)));
        const QString window = windowNamed(env, u"^Morvane$"_s);
        QVERIFY(!window.isEmpty());
        // Keys typed before the first frame can be lost.
        QVERIFY(m_app->waitFor(QRegularExpression(u"The main window's first frame is on the screen"_s)));
        QTest::qWait(300);
        QVERIFY(xdotool(env, {u"windowfocus"_s, u"--sync"_s, window}));
        QVERIFY(xdotool(env, {u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool(env, {u"type"_s, u"--delay"_s, u"20"_s, u"anna"_s}));
        QVERIFY(xdotool(env, {u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool(env, {u"type"_s, u"--delay"_s, u"20"_s, kPassword}));
        QVERIFY(xdotool(env, {u"key"_s, u"Return"_s}));
        QVERIFY(m_backend->waitFor(QRegularExpression(u"POST /api/v1/auth/login -> 200"_s)));
        QVERIFY(m_app->waitFor(QRegularExpression(u"The main window shows the tabs"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(todayPath()), 15000);
        QString token;
        QTRY_VERIFY2_WITH_TIMEOUT(!(token = storedToken()).isEmpty(), "no token in the keyring after signing in", 10000);
        QVERIFY(probe(patience));
        // The event stream is where floods and breaks come: it opens once the session has settled.
        QVERIFY(m_app->waitFor(QRegularExpression(u"live connected"_s), 90s));

        QCOMPARE(control(u"/test/hostile"_s, R"({"on":true})"), 200);
        static const QList<QStringList> keys{
            {u"F5"_s}, {u"ctrl+r"_s}, {u"ctrl+1"_s}, {u"ctrl+2"_s}, {u"ctrl+comma"_s},
            {u"Tab"_s}, {u"shift+Tab"_s}, {u"Escape"_s},
        };
        QElapsedTimer soak;
        soak.start();
        qint64 worst = 0;
        int probes = 0;
        QElapsedTimer sinceAction;
        sinceAction.start();
        // Every step of the script must reach the window: a key or resize that failed was not played.
        const auto play = [&](const QStringList &arguments) {
            if (!xdotool(env, arguments))
                QTest::qFail(qPrintable(u"xdotool %1 failed after %2 s of the soak"_s.arg(arguments.join(u' '))
                                            .arg(soak.elapsed() / 1000)),
                             __FILE__, __LINE__);
            return !QTest::currentTestFailed();
        };
        while (soak.elapsed() < seconds * 1000) {
            const auto answered = probe(patience);
            QVERIFY2(m_app->isRunning(), qPrintable(u"the application ended during the soak: "_s + m_app->ending()));
            QVERIFY2(answered, qPrintable(u"the main thread did not answer within %1 ms after %2 s of the soak"_s
                                              .arg(patience.count())
                                              .arg(soak.elapsed() / 1000)));
            worst = std::max(worst, *answered);
            ++probes;
            if (sinceAction.elapsed() > 700) {
                sinceAction.restart();
                switch (script.bounded(5)) {
                case 0:
                    control(u"/test/partner/step"_s);
                    break;
                case 1:
                    play({u"windowsize"_s, window, QString::number(700 + script.bounded(580)),
                          QString::number(500 + script.bounded(300))});
                    break;
                case 2:
                    // Back to the day, and ask for it again.
                    play({u"windowfocus"_s, window}) && play({u"key"_s, u"ctrl+1"_s, u"F5"_s});
                    break;
                default:
                    play({u"windowfocus"_s, window}) && play(QStringList{u"key"_s} + keys.at(script.bounded(int(keys.size()))));
                }
                if (QTest::currentTestFailed())
                    return;
            }
            QTest::qWait(250);
        }
        QJsonObject hostile;
        QCOMPARE(control(u"/test/hostile"_s, R"({"on":false})", &hostile), 200);
        const qint64 spoilt = hostile.value(u"spoilt"_s).toInteger(-1);
        qInfo("soak: %d probes, the slowest answer %lld ms; %lld requests, %lld answers spoilt", probes, qlonglong(worst),
              qlonglong(m_backend->output().count(" -> ")), qlonglong(spoilt));
        QVERIFY2(spoilt > 0, "the backend spoilt no answer: the soak met an honest backend");
        // Both logs stay next to the test's output.
        for (const Child *child : {m_app.get(), m_backend.get()}) {
            QFile log(u"EndToEnd.Soak-%1.log"_s.arg(child->name()));
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                log.write(child->output());
        }

        QTest::qWait(2000);
        QVERIFY(m_app->isRunning());
        QVERIFY(probe(patience));
        QCOMPARE(storedToken(), token);
        QFile today(todayPath());
        QVERIFY2(today.open(QIODevice::ReadOnly), "today.json is gone");
        QJsonParseError error;
        QVERIFY2(QJsonDocument::fromJson(today.readAll(), &error).isObject(), qPrintable(error.errorString()));
        QVERIFY2(!m_app->output().contains(token.toUtf8()), "the token reached the log");
        QVERIFY2(!m_app->output().contains(kPassword.toUtf8()), "the password reached the log");
        END_TO_END_QUITS_CLEANLY(*m_app, quit);
    }
};

// QtTest's watchdog ends a test function after QTEST_FUNCTION_TIMEOUT (5 minutes unless set):
// a longer soak sets it from its length, with room for signing in and the checks after it.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const qint64 seconds = environmentNumber("MORVANE_SOAK_SECONDS", 120);
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((seconds + 300) * 1000));
    }
    QCoreApplication app(argc, argv);
    TestSoak test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_Soak.moc"
