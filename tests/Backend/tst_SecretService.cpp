// The token store against a real Secret Service (the gnome-keyring of the test session), and
// against a session without one.

#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/SecretServiceKeychain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Morvane;

using namespace Qt::StringLiterals;

namespace {

// Our own service name, so a run outside the test session never touches a real sign-in.
const QString kService = u"app.morvane.Morvane.session-test-%1"_s.arg(QCoreApplication::applicationPid());

QByteArray secretTool(const QStringList &args, int *exitCode = nullptr)
{
    QProcess tool;
    tool.start(u"secret-tool"_s, args);
    // Also returns false when the tool cannot be started at all. Stopping the whole run is
    // deliberate here, because an empty output would look like "no item".
    if (!tool.waitForFinished(20000))
        qFatal("secret-tool did not finish");
    if (exitCode)
        *exitCode = tool.exitCode();
    return tool.readAllStandardOutput();
}

// Reads the token with another program, by the attributes service and account. That confirms how
// the item is filed, which reading through the store alone could not show.
QByteArray lookup()
{
    return secretTool({u"lookup"_s, u"service"_s, kService, u"account"_s, u"token"_s});
}

// The object paths of the items, in the order the service lists them.
QStringList itemPaths()
{
    // The search prints a header line with the object path in brackets for every item. The
    // multiline option lets ^ match at each line start, and the capture keeps the path without its
    // brackets.
    const QByteArray listing =
        secretTool({u"search"_s, u"--all"_s, u"service"_s, kService, u"account"_s, u"token"_s});
    QStringList paths;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(u"^\\[(/\\S+)\\]"_s, QRegularExpression::MultilineOption).globalMatch(QString::fromUtf8(listing)))
        paths.append(m.captured(1));
    return paths;
}

// Counts only header lines that begin with "[/", so the attribute lines listed below each header
// do not add to the number.
int itemCount()
{
    const QByteArray listing =
        secretTool({u"search"_s, u"--all"_s, u"service"_s, kService, u"account"_s, u"token"_s});
    return int(QString::fromUtf8(listing).count(QRegularExpression(u"^\\[/"_s, QRegularExpression::MultilineOption)));
}

// Runs the store in a separate process, because the bus address must differ from the one this test
// uses. The environment is otherwise inherited. Problems come back as a single line, which then
// fails the caller's check for two lines.
QStringList probe(const QString &busAddress)
{
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KEYCHAIN_PROBE), {kService});
    if (!p.waitForFinished(20000))
        return {u"probe did not finish"_s}; // the QProcess ends it
    if (p.readAllStandardError().contains("sekret"))
        return {u"the token reached the log"_s};
    // Skipping empty parts drops the piece after the final newline, so the number of entries
    // equals the number of lines printed.
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// These tests share one real keyring, so they depend on init for a clean start and on kService,
// which contains the process id, to stay apart from other runs.
class TestSecretService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row. Without a session bus each test is
    // skipped; otherwise any item left by the previous one is removed, as the counts below assume.
    void init()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs the D-Bus session of scripts/test");
        QCoro::waitFor(SecretServiceKeychain(kService).remove());
    }

    void cleanupTestCase() { SecretServiceKeychain(kService).remove(); }

    void serviceIsTheBundleIdentifier()
    {
        QCOMPARE(SecretServiceKeychain::defaultService(), QStringLiteral(MORVANE_BUNDLE_ID ".session"));
    }

    // Takes one item through its whole life and checks each step from both sides, through the
    // store and through secret-tool.
    void saveReadReplaceDelete()
    {
        KeychainTokenStore store(std::make_shared<SecretServiceKeychain>(kService));
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);

        QCoro::waitFor(store.save(u"first"_s));
        QCOMPARE(QCoro::waitFor(store.token()), u"first"_s);
        QCOMPARE(lookup(), QByteArray("first")); // one item: service and account as named

        QCoro::waitFor(store.save(u"second"_s));
        QCOMPARE(QCoro::waitFor(store.token()), u"second"_s);
        // A second item with the same attributes would leave it open which one a lookup returns,
        // so a save has to replace and not add.
        QCOMPARE(itemCount(), 1);

        QCoro::waitFor(store.remove());
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
        QCOMPARE(itemCount(), 0);
        QCoro::waitFor(store.remove()); // nothing there: still fine
    }

    // The new token takes the old item's place: there is no moment without an item.
    void saveReplacesTheItemInPlace()
    {
        KeychainTokenStore store(std::make_shared<SecretServiceKeychain>(kService));
        QCoro::waitFor(store.save(u"first"_s));
        const QStringList before = itemPaths();
        QCOMPARE(before.size(), 1);
        QCoro::waitFor(store.save(u"second"_s));
        // Comparing the lists checks the count and the object path together. Equal paths mean that
        // the item was updated and not deleted and created again.
        QCOMPARE(itemPaths(), before);
        QCOMPARE(lookup(), QByteArray("second"));
    }

    void nonAsciiTokenComesBackUnchanged()
    {
        KeychainTokenStore store(std::make_shared<SecretServiceKeychain>(kService));
        // The U+FEFF stands at the end here and must survive there too. The lookup then shows that
        // the service holds plain UTF-8 without any wrapping.
        const QString token = u"tök€n-😀-\uFEFF"_s;
        QCoro::waitFor(store.save(token));
        QCOMPARE(QCoro::waitFor(store.token()), token);
        QCOMPARE(lookup(), token.toUtf8());
    }

    void itemThatIsNotUtf8ReadsAsNoTokenAndStays()
    {
        auto keychain = std::make_shared<SecretServiceKeychain>(kService);
        const QByteArray bytes("\xff\xfe\x80", 3);
        // Written through the keychain directly, since the store accepts only a QString and could
        // not produce these bytes. A status of 0 means the add succeeded.
        QCOMPARE(QCoro::waitFor(keychain->add(bytes)), 0);
        KeychainTokenStore store(keychain);

        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
        // Compares the complete lookup: exactly one entry with the original bytes, and no failure.
        QCOMPARE(QCoro::waitFor(keychain->entries()), (KeychainLookup{{KeychainEntry{bytes}}, std::nullopt}));
    }

    void withoutSecretService_data()
    {
        QTest::addColumn<bool>("busRuns");
        QTest::addRow("bus without the service") << true;
        QTest::addRow("no bus") << false;
    }

    // Both cases must end alike: the token is reported as unavailable and the save fails with a
    // keyring error.
    void withoutSecretService()
    {
        QFETCH(bool, busRuns);
        QTemporaryDir dir;
        // Nothing listens at this path, so it serves as the address for the case without a bus.
        // The other case overwrites it with the address the daemon prints.
        QString address = u"unix:path="_s + dir.filePath(u"no-bus"_s);
        // Declared after the directory, so it is destroyed first and the daemon is gone before its
        // files are removed.
        QProcess bus;
        if (busRuns) {
            // A session bus that knows no services at all, so nothing can be activated.
            QVERIFY(QDir(dir.path()).mkdir(u"services"_s));
            QFile config(dir.filePath(u"bus.conf"_s));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write(QStringLiteral(
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                "<servicedir>%2</servicedir><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                             .arg(dir.path(), dir.filePath(u"services"_s))
                             .toUtf8());
            config.close();
            // Without forking, the daemon stays a child of this QProcess and can be stopped
            // through it. The address is printed to standard output, where its arrival also
            // signals that the bus is ready.
            bus.start(u"dbus-daemon"_s, {u"--config-file="_s + config.fileName(), u"--nofork"_s, u"--print-address=1"_s});
            QVERIFY(bus.waitForReadyRead(10000));
            address = QString::fromUtf8(bus.readLine()).trimmed();
        }

        const QStringList lines = probe(address);

        if (busRuns) {
            // Stopped before the checks, since a failing check leaves the function at once.
            bus.terminate();
            bus.waitForFinished(5000);
        }
        QCOMPARE(lines.size(), 2);
        // No service is no answer: not "signed out".
        QCOMPARE(lines.at(0), u"token:<unavailable>"_s);
        // The pattern accepts any status except 0, for example -25308 or 2, because 0 would mean
        // that the save had worked.
        QVERIFY2(QRegularExpression(u"^save:keyring\\(failed, Keychain status -?[1-9][0-9]*\\)$"_s).match(lines.at(1)).hasMatch(),
                 qPrintable(lines.at(1)));
        // secret-tool still runs with this process's own environment, so this looks in the normal
        // session keyring, not on the bus given to the probe.
        QCOMPARE(itemCount(), 0); // nothing landed anywhere else either
    }
};

QTEST_GUILESS_MAIN(TestSecretService)
#include "tst_SecretService.moc"
