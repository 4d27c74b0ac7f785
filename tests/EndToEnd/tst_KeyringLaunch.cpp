// The application's launch against a Secret Service that never answers (a fake of our own on a
// private bus): the window opens after a few seconds all the same, and the late answer is taken
// when it comes.

#include "Child.h"
#include "Desktop.h"
#include "FakeSecretService.h"

#include <QTest>

using namespace EndToEnd;
using namespace Qt::StringLiterals;

class TestKeyringLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_service.hangs = true;
        QVERIFY(m_service.start());
        const std::optional<QString> display = startDisplay(m_xvfb);
        QVERIFY(display);
        QVERIFY(m_home.isValid());
        m_env = displayEnvironment(*display);
        const QString home = m_home.path();
        QVERIFY(QDir().mkpath(home + u"/runtime"_s));
        QFile::setPermissions(home + u"/runtime"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_env.insert(u"HOME"_s, home);
        m_env.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
        m_env.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
        m_env.insert(u"XDG_CACHE_HOME"_s, home + u"/.cache"_s);
        m_env.insert(u"XDG_RUNTIME_DIR"_s, home + u"/runtime"_s);
        m_env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_service.address());
        m_env.insert(u"MORVANE_BASE_URL"_s, u"http://127.0.0.1:1"_s); // nothing answers there
        QVERIFY(markOnboardingDone(home));
    }

    void theWindowDoesNotWaitForTheKeyring()
    {
        QElapsedTimer clock;
        clock.start();
        m_app.start(QStringLiteral(MORVANE_EXECUTABLE), {}, m_env);
        QVERIFY2(m_app.waitFor(QRegularExpression(u"The keyring has not answered within 3000 ms"_s)), m_app.output());
        QVERIFY2(m_app.waitFor(QRegularExpression(u"The main window opens on the sign-in screen"_s)), m_app.output());
        // Far sooner than the bus gives up on the keyring (25 s).
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!windowNamed(m_env, u"^Morvane$"_s).isEmpty());

        // When the keyring's answer comes at last (here: the bus gives up on two calls of 25 s),
        // launch goes on: a keyring that cannot say keeps the user signed in.
        QVERIFY2(m_app.waitFor(QRegularExpression(u"The main window shows the tabs"_s), std::chrono::seconds(90)),
                 m_app.output());
    }

    void cleanupTestCase()
    {
        m_app.stop();
        m_xvfb.stop();
    }

private:
    FakeSecretService m_service;
    Child m_xvfb{u"Xvfb"_s};
    Child m_app{u"morvane"_s};
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
};

QTEST_GUILESS_MAIN(TestKeyringLaunch)
#include "tst_KeyringLaunch.moc"
