// The proof screenshot against a fake desktop portal on the session bus: the picture the portal
// wrote is uploaded as the item's proof and left where it is; our own copy goes after the
// upload; a cancel, a portal that leaves and no portal at all end quietly; one screenshot runs
// at a time.

#include "../Today/TodayHarness.h"

#include "Morvane/Proofs/ProofIntake.h"
#include "Morvane/Proofs/ScreenshotPortal.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

const QString kProof = u"/api/v1/items/102/proof"_s;

// The fake portal, started with a mode and gone at the end.
class Portal
{
public:
    explicit Portal(QStringList arguments)
    {
        m_process.setProgram(QStringLiteral(MORVANE_FAKE_PORTAL));
        m_process.setArguments(arguments);
        m_process.start();
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10'000))
            qWarning() << "The fake portal did not start";
        m_output = m_process.readAll();
    }
    ~Portal()
    {
        m_process.kill();
        m_process.waitForFinished();
        // Its name leaves the bus before the next case starts one.
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QString::fromLatin1(ScreenshotPortal::service)));
    }
    bool ready() const { return m_output.startsWith("ready"); }
    QByteArray output()
    {
        m_output += m_process.readAll();
        return m_output;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

QString writePicture(const QString &path)
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    image.save(path, "PNG");
    return path;
}

QStringList ourCopies()
{
    return QDir(ProofIntake::copyFolder())
        .entryList({QLatin1String(ProofIntake::copyPrefix) + u"*"_s}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestScreenshotPortal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(m_dir.isValid());
        // Our copies go into a temporary folder of this test alone.
        qputenv("TMPDIR", m_dir.filePath(u"tmp"_s).toUtf8());
        QVERIFY(QDir().mkpath(m_dir.filePath(u"tmp"_s)));
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments"); // empty: no portal
        QTest::addColumn<bool>("gives");
        QTest::addRow("a picture") << QStringList{u"--answer"_s, u"SHOT"_s} << true;
        QTest::addRow("the user cancels") << QStringList{u"--cancel"_s} << false;
        QTest::addRow("the portal leaves without an answer") << QStringList{u"--vanish"_s} << false;
        QTest::addRow("no portal") << QStringList{} << false;
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, gives);
        const QString shot = writePicture(m_dir.filePath(u"Bildschirmfoto.png"_s));
        arguments.replaceInStrings(u"SHOT"_s, shot);
        std::unique_ptr<Portal> portal;
        if (!arguments.isEmpty()) {
            portal = std::make_unique<Portal>(arguments);
            QVERIFY(portal->ready());
        }
        const std::optional<QString> taken = QCoro::waitFor(ScreenshotPortal::take(QDBusConnection::sessionBus()));
        QCOMPARE(taken.has_value(), gives);
        if (gives) {
            QCOMPARE(*taken, shot);
            QVERIFY(portal->output().contains("screenshot interactive=true token=morvane"));
        }
        QVERIFY(QFile::exists(shot)); // the portal's file is never ours to delete
    }

    void requestPath()
    {
        QCOMPARE(ScreenshotPortal::requestPath(u":1.42"_s, u"morvane7"_s),
                 u"/org/freedesktop/portal/desktop/request/1_42/morvane7"_s);
    }

    // The whole flow: the picture goes up as the proof, our copy is removed after the upload,
    // the portal's file stays; a second screenshot while one runs is not started.
    void uploadsOnce()
    {
        const QString shot = writePicture(m_dir.filePath(u"Aufnahme.png"_s));
        Portal portal({u"--answer"_s, shot});
        QVERIFY(portal.ready());
        TodayHarness h(day());
        h.serveToday(day());
        h.backend().on("PUT", kProof, FakeBackend::json(204, {}));

        ProofIntake intake;
        intake.setModel(h.model.get());
        intake.setItemID(102);
        QSignalSpy running(&intake, &ProofIntake::screenshotRunningChanged);
        QCoro::Task<> first = intake.takeScreenshot();
        QVERIFY(intake.screenshotRunning());
        QCoro::waitFor(intake.takeScreenshot()); // returns at once: one at a time
        QCoro::waitFor(first);
        QVERIFY(!intake.screenshotRunning());
        QCOMPARE(running.count(), 2);

        QCOMPARE(portal.output().count("screenshot interactive=true"), 1);
        const auto puts = h.backend().requests("PUT", kProof);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().header("content-type"), QByteArray("image/jpeg"));
        QVERIFY(QFile::exists(shot));
        QVERIFY2(ourCopies().isEmpty(), qPrintable(ourCopies().join(u", "_s)));
        QVERIFY(ProofIntake::screenshotCopies().isEmpty());
    }

    void cancelLeavesNothing()
    {
        Portal portal({u"--cancel"_s});
        QVERIFY(portal.ready());
        TodayHarness h(day());
        ProofIntake intake;
        intake.setModel(h.model.get());
        intake.setItemID(102);
        QCoro::waitFor(intake.takeScreenshot());
        QVERIFY(h.backend().requests().isEmpty());
        QVERIFY(ourCopies().isEmpty());
        QVERIFY(!h.model->actionError());
    }
};

QTEST_MAIN(TestScreenshotPortal)
#include "tst_ScreenshotPortal.moc"
