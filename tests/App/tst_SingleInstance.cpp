// One Morvane per user: a second process under the same name on the test's session bus asks the
// first one forward and ends.

#include "Morvane/App/Root/SingleInstance.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Morvane::SingleInstance;

namespace {

// A name of this test run alone, so that a running application is never disturbed.
QString testName(const char *what)
{
    return u"app.morvane.Test%1.%2"_s.arg(QCoreApplication::applicationPid()).arg(QString::fromLatin1(what));
}

struct Probe
{
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    void start(const QString &name)
    {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(PROBE_PATH), {name});
    }
    // The next line it prints.
    QByteArray line()
    {
        while (!process->canReadLine()) {
            if (!process->waitForReadyRead(10000))
                return {};
        }
        return process->readLine().trimmed();
    }
    int finish()
    {
        if (!process->waitForFinished(10000))
            return -1;
        return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -2;
    }
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void objectPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addRow("the application") << u"app.morvane.Morvane"_s << u"/app/morvane/Morvane"_s;
        QTest::addRow("a dash is no path element character") << u"app.morvane.Mor-vane"_s << u"/app/morvane/Mor_vane"_s;
    }

    void objectPath()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(SingleInstance::objectPath(name), path);
        QCOMPARE(SingleInstance::defaultServiceName(), u"app.morvane.Morvane"_s);
    }

    void aSecondStartHandsOver()
    {
        const QString name = testName("handover");
        Probe first;
        first.start(name);
        QCOMPARE(first.line(), QByteArray("primary"));

        Probe second;
        second.start(name);
        QCOMPARE(second.line(), QByteArray("handed off"));
        QCOMPARE(second.finish(), 0);

        QCOMPARE(first.line(), QByteArray("activated"));
        QCOMPARE(first.finish(), 0);

        // The name is free again once the first has ended.
        Probe third;
        third.start(name);
        QCOMPARE(third.line(), QByteArray("primary"));
        third.process->kill();
        third.finish();
    }

    void theRunningOneIsAskedForward()
    {
        const QString name = testName("forward");
        SingleInstance running(name);
        QCOMPARE(running.claim(), SingleInstance::Claim::primary);
        QSignalSpy activated(&running, &SingleInstance::activated);

        Probe later;
        later.start(name);
        // The call is answered from this process's event loop while the probe waits.
        QVERIFY(activated.wait());
        QCOMPARE(later.line(), QByteArray("handed off"));
        QCOMPARE(later.finish(), 0);
        QCOMPARE(activated.count(), 1);
    }

    void anOwnerThatDoesNotAnswer()
    {
        // The name is held by a connection that offers no such object.
        const QString name = testName("silent");
        QDBusConnection holder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"holder"_s);
        QVERIFY(holder.registerService(name));

        Probe later;
        later.start(name);
        QCOMPARE(later.line(), QByteArray("failed"));
        QCOMPARE(later.finish(), 1);
        QDBusConnection::disconnectFromBus(u"holder"_s);
    }

    void withoutASessionBus()
    {
        SingleInstance alone(testName("alone"), QDBusConnection(u"not connected"_s));
        QCOMPARE(alone.claim(), SingleInstance::Claim::unavailable);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
