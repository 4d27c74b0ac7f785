// A first start, as a person makes it: `morvane` in an empty home on an X display of its own
// (Xvfb) against the local backend tool, with a session bus and unlocked keyring of its own. The
// onboarding window covers the screen; the test walks it with the keyboard only (xdotool), signs
// in, allows the calendar, turns launching at login off and ends in the main window, signed in.
// Screenshots of the pages are kept next to the test's output.

#include "Desktop.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using namespace EndToEnd;

class TestOnboarding : public QObject
{
    Q_OBJECT

    std::unique_ptr<Child> m_xvfb;
    std::unique_ptr<Child> m_backend;
    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<Child> m_app;

    const QProcessEnvironment &env() const { return m_desktop->environment(); }

    // Keys reach the window in order; each page is waited for by its log line before its keys.
    bool key(const QString &name) { return xdotool(env(), {u"key"_s, name}); }

    bool type(const QString &text)
    {
        bool ok = false;
        runToEnd(env(), u"xdotool"_s, {u"type"_s, u"--delay"_s, u"30"_s, text}, &ok);
        return ok;
    }

    // A screenshot once the page has come in.
    void screenshot(const QString &name)
    {
        QTest::qWait(1500);
        EndToEnd::screenshot(env(), name);
    }

    bool page(int step) { return bool(m_app->waitFor(QRegularExpression(u"onboarding shows page %1"_s.arg(step)))); }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            QFAIL("Xvfb and xdotool are needed (scripts/install-deps installs them)");

        m_xvfb = std::make_unique<Child>(u"Xvfb"_s);
        const auto display = startDisplay(*m_xvfb);
        QVERIFY2(display, m_xvfb->output().constData());

        m_backend = std::make_unique<Child>(u"backend"_s);
        // A Saturday: the same day and hour whenever the test runs.
        m_backend->start(QStringLiteral(FAKE_BACKEND), {u"--now"_s, u"2026-03-07T09:00:00Z"_s, u"0"_s},
                         QProcessEnvironment::systemEnvironment());
        const auto port = m_backend->waitFor(QRegularExpression(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s));
        QVERIFY2(port, m_backend->output().constData());

        // An empty home: a first start.
        m_desktop = std::make_unique<PrivateDesktop>();
        QVERIFY(m_desktop->start(*display, u"http://127.0.0.1:"_s + *port, PrivateDesktop::Onboarding::FirstStart));
        // The keyboard focus is read from the accessibility tree, as a screen reader hears it.
        const auto appEnv = accessibleEnvironment(env());
        QVERIFY(appEnv);
        m_app = std::make_unique<Child>(u"morvane"_s);
        m_app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, *appEnv);
    }

    void cleanup()
    {
        if (QTest::currentTestFailed()) {
            for (const Child *child : {m_app.get(), m_backend.get()}) {
                if (child)
                    qInfo().noquote() << "---" << child->name() << "---\n" << QString::fromUtf8(child->output());
            }
        }
    }

    void cleanupTestCase()
    {
        m_app.reset();
        m_desktop.reset();
        m_backend.reset();
        m_xvfb.reset();
    }

    void aFirstStartWalksThroughTheOnboarding()
    {
        QVERIFY2(m_app->waitFor(QRegularExpression(u"onboarding window opens at page 0"_s)), m_app->output().constData());
        // Once, just after the window opened, five visible windows carried this name for a
        // moment: wait until the onboarding window stands alone.
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = windowNamed(env(), u"^Morvane$"_s)).isEmpty(), 10000);
        QVERIFY(!m_app->output().contains("The main window opens"));
        QTest::qWait(4500); // the mascots' entrance
        screenshot(u"EndToEnd.Onboarding-welcome.png"_s);

        QVERIFY(xdotool(env(), {u"windowfocus"_s, u"--sync"_s, window}));
        // Welcome: Tab reaches the button, Return presses it.
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"Return"_s));
        QVERIFY2(page(1), m_app->output().constData());
        screenshot(u"EndToEnd.Onboarding-how.png"_s);

        // How: no stored sign-in, so on to the sign-in page.
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"Return"_s));
        QVERIFY2(page(2), m_app->output().constData());

        // Sign-in: the page puts the focus on the name; Tab moves on, Return signs in.
        QVERIFY(focusOn(env(), QRegularExpression(u"^text\tName\t"_s)));
        QVERIFY(type(u"anna"_s));
        QVERIFY(key(u"Tab"_s));
        QVERIFY(focusOn(env(), QRegularExpression(u"^password text\t"_s)));
        QVERIFY(type(u"morvane"_s));
        screenshot(u"EndToEnd.Onboarding-login.png"_s);
        QVERIFY(key(u"Return"_s));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/auth/login -> 200"_s)), m_backend->output().constData());
        QVERIFY2(page(3), m_app->output().constData());
        screenshot(u"EndToEnd.Onboarding-calendar.png"_s);

        // Calendar: allowed, then on by itself to the closing page.
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"Return"_s));
        QVERIFY2(page(4), m_app->output().constData());
        screenshot(u"EndToEnd.Onboarding-done.png"_s);

        // Done: the switch off with Space, then the button.
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"space"_s));
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"Return"_s));
        QVERIFY2(m_app->waitFor(QRegularExpression(u"The main window opens on the tabs"_s)), m_app->output().constData());
        screenshot(u"EndToEnd.Onboarding-main.png"_s);

        const QString home = m_desktop->home();
        QFile settings(home + u"/.config/Morvane/" MORVANE_BUNDLE_ID ".json"_s);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QJsonObject stored = QJsonDocument::fromJson(settings.readAll()).object();
        QCOMPARE(stored.value(u"onboardingDone"_s), QJsonValue(true));
        QCOMPARE(stored.value(u"calendar/events"_s), QJsonValue(u"granted"_s));
        QVERIFY(!QFile::exists(home + u"/.config/autostart/" MORVANE_BUNDLE_ID ".desktop"_s));
    }

    void quitsCleanly() { END_TO_END_QUITS_CLEANLY(*m_app, quit); }
};

QTEST_GUILESS_MAIN(TestOnboarding)
#include "tst_Onboarding.moc"
