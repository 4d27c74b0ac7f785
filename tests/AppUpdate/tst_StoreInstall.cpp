/*
 * Checks how an installation is recognised as a production one and how a kernel release becomes a
 * system version. Sample Flatpak info files are written to a temporary directory and passed by
 * path, so the result does not depend on how the test itself is installed. The version tests feed
 * fixed kernel texts to the conversion, then compare the running system's version with the same
 * conversion.
 */
#include "AppUpdate/StoreInstall.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStoreInstall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void productionOnlyAsAStableFlatpakOfThisApplication_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<bool>("production");
        // The accepted baseline. Several rows below replace a single value in it, so that value
        // alone explains the refusal.
        const QByteArray stable = "[Application]\nname=app.morvane.Morvane\nruntime=runtime/org.kde.Platform/x86_64/6.4\n\n"
                                  "[Instance]\ninstance-id=1234\nbranch=stable\narch=x86_64\norigin=flathub\n"_ba;
        QTest::addRow("stable") << stable << true;
        QTest::addRow("stable, with comments and spaces")
            << "# written by flatpak\n[Application]\n name = app.morvane.Morvane \n[Instance]\nbranch = stable\n"_ba << true;
        QTest::addRow("beta branch") << QByteArray(stable).replace("branch=stable", "branch=beta") << false;
        QTest::addRow("a local build") << QByteArray(stable).replace("branch=stable", "branch=master") << false;
        QTest::addRow("another application") << QByteArray(stable).replace("name=app.morvane.Morvane", "name=org.example.Other")
                                              << false;
        // Both expected values occur, but branch=stable stands under Application while Instance
        // says master: a key counts only in its own section.
        QTest::addRow("the branch in another section")
            << "[Application]\nname=app.morvane.Morvane\nbranch=stable\n[Instance]\nbranch=master\n"_ba << false;
        QTest::addRow("no instance section") << "[Application]\nname=app.morvane.Morvane\n"_ba << false;
        QTest::addRow("empty") << QByteArray() << false;
        QTest::addRow("binary garbage") << QByteArray::fromHex("00ff5b4170706c69636174696f6e0a3d0a") << false;
    }

    void productionOnlyAsAStableFlatpakOfThisApplication()
    {
        QFETCH(QByteArray, info);
        QFETCH(bool, production);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(u".flatpak-info"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(info);
        // Closing flushes the buffered text, which has to be on disk before the file is opened
        // again by name.
        file.close();
        QCOMPARE(AppUpdate::isStoreProductionInstall(u"app.morvane.Morvane"_s, file.fileName()), production);
    }

    void noFlatpakInfoIsNoProduction()
    {
        // The directory is new and empty, so the path surely names no file.
        QTemporaryDir dir;
        QVERIFY(!AppUpdate::isStoreProductionInstall(u"app.morvane.Morvane"_s, dir.filePath(u"missing"_s)));
    }

    void osVersionText_data()
    {
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<QString>("version");
        QTest::addRow("Debian") << u"6.1.0-18-amd64"_s << u"6.1.0"_s;
        QTest::addRow("a patch number") << u"6.8.12-arch1-1"_s << u"6.8.12"_s;
        QTest::addRow("no patch number") << u"5.15"_s << u"5.15.0"_s;
        QTest::addRow("only a major number") << u"6-custom"_s << u"6.0.0"_s;
        QTest::addRow("four numbers") << u"4.19.0.1"_s << u"4.19.0"_s;
        QTest::addRow("a trailing dot") << u"6.1."_s << u"6.1.0"_s;
        QTest::addRow("no leading number") << u"unknown"_s << QString();
        QTest::addRow("empty") << QString() << QString();
    }

    void osVersionText()
    {
        QFETCH(QString, kernel);
        QFETCH(QString, version);
        QCOMPARE(AppUpdate::osVersionText(kernel), version);
    }

    void runningOSVersionIsTheKernels()
    {
        QCOMPARE(AppUpdate::runningOSVersion(), AppUpdate::osVersionText(QSysInfo::kernelVersion()));
        // Two empty strings would pass the comparison above; the two dots prove that a three-part
        // version was really found.
        QCOMPARE(AppUpdate::runningOSVersion().count(u'.'), 2);
    }
};

QTEST_GUILESS_MAIN(TestStoreInstall)
#include "tst_StoreInstall.moc"
