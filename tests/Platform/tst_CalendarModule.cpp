// The calendar module as the application finds it: a module that is missing, no library, or of
// another version reads as no calendar store (every read "none", a task watch ready with nothing to
// report) and never crashes; the module as built is found from the build tree and reads the
// private Evolution Data Server (run through tests/support/with-private-eds).

#include "Platform/CalendarModule.h"
#include "Platform/CalendarModuleLoader.h"
#include "Platform/EdsCalendarStore.h"
#include "Platform/EdsTaskWatch.h"
#include "PrivateEds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <QCoroTask>

using namespace Platform;
using namespace Qt::StringLiterals;

class TestCalendarModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!PrivateEds::inside())
            QFAIL("run through tests/support/with-private-eds (ctest does)");
        m_eds = std::make_unique<PrivateEds>();
    }

    void unusableModuleIsNoStore_data()
    {
        QTest::addColumn<QByteArray>("module"); // the file put where the module belongs; null: none
        QTest::addColumn<QString>("warning");
        QTest::addRow("missing") << QByteArray() << u"^No calendar store: no libmorvane-calendar-store.so in"_s;
        QTest::addRow("not a library") << QByteArray("no ELF here\n") << u"^No calendar store: .*libmorvane-calendar-store.so"_s;
        QTest::addRow("empty file") << QByteArray("") << u"^No calendar store: .*libmorvane-calendar-store.so"_s;
        QFile other(QStringLiteral(OTHER_VERSION_MODULE));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QTest::addRow("another version") << other.readAll() << u"does not speak version"_s;
    }
    void unusableModuleIsNoStore()
    {
        QFETCH(QByteArray, module);
        QFETCH(QString, warning);
        QTemporaryDir install;
        QVERIFY(install.isValid());
        const QString bin = install.filePath(u"bin"_s);
        QVERIFY(QDir().mkpath(bin));
        const QStringList folders = CalendarModuleLoader::folders(bin);
        QCOMPARE(folders.size(), 1); // outside the build tree: the prefix's own folder only
        QVERIFY(folders.first().startsWith(install.path() + u'/'));
        if (!module.isNull()) {
            QVERIFY(QDir().mkpath(folders.first()));
            QFile file(QDir(folders.first()).filePath(QString::fromLatin1(CalendarModuleLoader::fileName)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(module);
        }

        // Told once, at the first use, however many ask.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        auto loader = std::make_shared<CalendarModuleLoader>(bin);
        EdsCalendarStore store(EdsCalendarStore::defaultTimeout, loader);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QCOMPARE(QCoro::waitFor(store.taskLists()), std::nullopt);
        QCOMPARE(QCoro::waitFor(store.openTasks({QString::fromLatin1(PrivateEds::builtinTaskList)})), std::nullopt);
        QCOMPARE(QCoro::waitFor(store.completedTasks({QString::fromLatin1(PrivateEds::builtinTaskList)},
                                                     now.addDays(-1), now)),
                 std::nullopt);
        QCOMPARE(QCoro::waitFor(store.allDayEvents(now.date(), now.date().addDays(1))), std::nullopt);

        EdsTaskWatch watch(nullptr, loader);
        QSignalSpy ready(&watch, &EdsTaskWatch::ready);
        QSignalSpy changed(&watch, &EdsTaskWatch::changed);
        watch.watch({QString::fromLatin1(PrivateEds::builtinTaskList)});
        QVERIFY(ready.wait(30000));
        m_eds->add(QString::fromLatin1(PrivateEds::builtinTaskList),
                   "BEGIN:VTODO\r\nUID:unseen\r\nSUMMARY:Ungesehen\r\nEND:VTODO\r\n");
        QTest::qWait(1000); // a change would reach a view in about 0.4 s
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ready.count(), 1);
        m_eds->clear(QString::fromLatin1(PrivateEds::builtinTaskList));
    }

    // Run from the build tree, the module as built is found, loaded off this thread, and reads.
    void theBuiltModuleReads()
    {
        const QStringList folders = CalendarModuleLoader::folders(QCoreApplication::applicationDirPath());
        QCOMPARE(folders.size(), 2);
        auto loader = std::make_shared<CalendarModuleLoader>();
        QVERIFY(loader->module().result() != nullptr);
        EdsCalendarStore store(EdsCalendarStore::defaultTimeout, loader);
        const std::optional<QList<TaskList>> lists = QCoro::waitFor(store.taskLists());
        QVERIFY(lists);
        QVERIFY(std::any_of(lists->cbegin(), lists->cend(), [](const TaskList &list) {
            return list.uid == QString::fromLatin1(PrivateEds::builtinTaskList);
        }));
    }

    // The module makes its object for its own interface version only.
    void moduleRefusesAnotherVersion()
    {
        QLibrary module(QDir(CalendarModuleLoader::folders(QCoreApplication::applicationDirPath()).constLast())
                            .filePath(QString::fromLatin1(CalendarModuleLoader::fileName)));
        const auto create = reinterpret_cast<CalendarModuleFactory>(module.resolve("morvane_calendar_module"));
        QVERIFY2(create, qPrintable(module.errorString()));
        QCOMPARE(create(calendarModuleVersion + 1), nullptr);
        QVERIFY(create(calendarModuleVersion) != nullptr);
    }

private:
    std::unique_ptr<PrivateEds> m_eds;
};

QTEST_GUILESS_MAIN(TestCalendarModule)
#include "tst_CalendarModule.moc"
