/*
 * Checks a marker file that holds a day key and, once reported, a further line saying so. The
 * helpers put and onDisk plant and read raw bytes without going through GuardMarker, so its
 * reading and writing are judged against the file and not against each other. Tests ask read and
 * isReported before checkAtLaunch, because the launch check may rewrite or remove the file. The
 * write tests put an obstacle in the way first and then compare both the returned result and what
 * is left on disk.
 */
#include "Morvane/GuardCore/GuardMarker.h"

#include "DiskRefusesBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Morvane::GuardMarker;
using LaunchCheck = GuardMarker::LaunchCheck;

// Lets the enum be a column type in contents_data and be fetched again in contents; the macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(GuardMarker::LaunchCheck)

namespace QTest {
// QCOMPARE prints both sides through this when a launch check differs. QTest releases the returned
// text with delete[], hence a qstrdup copy and not the literal itself.
template <> char *toString(const LaunchCheck &check)
{
    // Indexed by the enumerator's number, so the order here must follow the enum, and a new
    // enumerator needs its name added or the lookup runs past the end.
    static const char *const names[] = {"noMarker", "otherDay", "reportNow", "alreadyReported"};
    return qstrdup(names[int(check)]);
}
} // namespace QTest

namespace {

// A fixed key, handed to the marker as today, keeps the results independent of the clock.
const auto kToday = u"2025-03-04"_s;

// The file's bytes; an invalid value when there is no file.
QVariant onDisk(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an invalid value, while an empty file gives a valid,
    // empty byte array. The "empty file" row relies on that difference, and a folder in the file's
    // place also reads as none.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A failed check in here ends only this helper: the failure is recorded, but the calling test runs
// on.
void put(const QString &path, const QByteArray &bytes)
{
    // Making the missing parents lets a test plant a file below the marker's own path, which turns
    // that path into a folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestGuardMarker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // QTest calls init before each test function and again before each data row, so no row
        // sees another's files. Replacing the pointer deletes the previous folder with its
        // contents.
        m_scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(m_scratch->isValid());
    }

    void defaultLocationIsTheBundleFolderOfTheDataLocation()
    {
        const GuardMarker marker = GuardMarker::defaultLocation();
        // The expected path is built from the platform's data location and the bundle ID given by
        // the build; the test compares strings and writes nothing there itself.
        QCOMPARE(marker.directory, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                       + u'/' + QStringLiteral(MORVANE_BUNDLE_ID));
        QCOMPARE(marker.filePath(), marker.directory + u"/guard-overlay.marker"_s);
    }

    // The life of one marker: written at show, reported by the next launch of that day,
    // removed by a launch on a later day or by a close.
    void lifecycle()
    {
        // Neither "data" nor the folder below it exists yet, so write has to create the whole
        // path.
        const GuardMarker marker{folder() + u"/data/app.morvane.Morvane"_s};
        QCOMPARE(marker.read(), std::nullopt);
        QCOMPARE(marker.checkAtLaunch(kToday), LaunchCheck::noMarker);

        QVERIFY(marker.write(kToday));
        QCOMPARE(onDisk(marker.filePath()), QVariant(QByteArray("2025-03-04\n")));
        // The mask 0x7077 keeps the owner, group and other bits and drops 0x0700, the bits Qt
        // reports for the current user. What remains must be 0x7000, mode 0700, so group and
        // others get nothing.
        QCOMPARE(QFileInfo(marker.directory).permissions() & 0x7077,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The same mask on the file must leave 0x6000, which is mode 0600.
        QCOMPARE(QFileInfo(marker.filePath()).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(marker.read(), kToday);
        QVERIFY(!marker.isReported());

        // The process ended with the overlay up; the next launches of that day.
        QCOMPARE(marker.checkAtLaunch(kToday), LaunchCheck::reportNow);
        // Answering reportNow already changed the file, so asking once more that day gives
        // alreadyReported.
        QCOMPARE(onDisk(marker.filePath()), QVariant(QByteArray("2025-03-04\nreported\n")));
        QVERIFY(marker.isReported());
        QCOMPARE(marker.read(), kToday); // still keeps the guard off today
        QCOMPARE(marker.checkAtLaunch(kToday), LaunchCheck::alreadyReported);

        // A launch on the next day removes it.
        QCOMPARE(marker.checkAtLaunch(u"2025-03-05"_s), LaunchCheck::otherDay);
        QVERIFY(!QFile::exists(marker.filePath()));
        // With the file gone the same question gets another answer: otherDay is returned once, by
        // the launch that removes the marker.
        QCOMPARE(marker.checkAtLaunch(u"2025-03-05"_s), LaunchCheck::noMarker);

        // A showing replaces a marker left from an earlier day; a close removes it, twice is fine.
        put(marker.filePath(), "2025-03-03\nreported\n");
        QVERIFY(marker.write(u"2025-03-05"_s));
        // The old "reported" line must not survive the new showing, or a crash on the new day
        // would go unreported.
        QCOMPARE(onDisk(marker.filePath()), QVariant(QByteArray("2025-03-05\n")));
        marker.clear();
        QVERIFY(!QFile::exists(marker.filePath()));
        marker.clear();
        QCOMPARE(marker.read(), std::nullopt);
    }

    // What is on disk decides what read, isReported and the launch check (with today's key) say,
    // and what the launch check leaves behind.
    void contents_data()
    {
        QTest::addColumn<QVariant>("before"); // invalid: no file
        QTest::addColumn<QVariant>("read");   // invalid: none
        QTest::addColumn<bool>("reported");
        QTest::addColumn<LaunchCheck>("check");
        QTest::addColumn<QVariant>("after"); // invalid: removed

        const QVariant none;
        const auto bytes = [](const char *text) { return QVariant(QByteArray(text)); };
        const QVariant today(kToday);

        QTest::addRow("no file") << none << none << false << LaunchCheck::noMarker << none;
        QTest::addRow("today") << bytes("2025-03-04\n") << today << false << LaunchCheck::reportNow
                               << bytes("2025-03-04\nreported\n");
        QTest::addRow("today, reported") << bytes("2025-03-04\nreported\n") << today << true
                                         << LaunchCheck::alreadyReported << bytes("2025-03-04\nreported\n");
        QTest::addRow("yesterday") << bytes("2025-03-03\n") << QVariant(u"2025-03-03"_s) << false
                                   << LaunchCheck::otherDay << none;
        QTest::addRow("yesterday, reported") << bytes("2025-03-03\nreported\n") << QVariant(u"2025-03-03"_s)
                                             << true << LaunchCheck::otherDay << none;
        // A file without a key is left as it is; only a key of another day makes the launch check
        // remove it.
        QTest::addRow("empty file") << bytes("") << none << false << LaunchCheck::noMarker << bytes("");
        QTest::addRow("only line feeds") << bytes("\n\n\n") << none << false << LaunchCheck::noMarker
                                         << bytes("\n\n\n");
        // The key is compared untrimmed: "2025-03-04 " with its space is not today's key, so the
        // file counts as another day's and is removed.
        QTest::addRow("trailing space is kept") << bytes("2025-03-04 \n") << QVariant(u"2025-03-04 "_s) << false
                                                << LaunchCheck::otherDay << none;
        QTest::addRow("carriage return is kept") << bytes("2025-03-04\r\n") << QVariant(u"2025-03-04\r"_s)
                                                 << false << LaunchCheck::otherDay << none;
        // Blank lines are skipped, so the first line with text is the key and "reported" counts
        // even without a line feed. The bytes stay untouched because nothing new has to be
        // recorded.
        QTest::addRow("blank lines anywhere, no final line feed")
            << bytes("\n\n2025-03-04\n\n\nreported") << today << true << LaunchCheck::alreadyReported
            << bytes("\n\n2025-03-04\n\n\nreported");
        // Neither "Reported" nor "reported " with a space matches. The launch check therefore
        // reports and writes the plain two-line form, dropping both stray lines.
        QTest::addRow("reported only in exactly that spelling")
            << bytes("2025-03-04\nReported\nreported \n") << today << false << LaunchCheck::reportNow
            << bytes("2025-03-04\nreported\n");
        // The bad bytes stand on the second line, yet the valid key before them is not used
        // either: the file is rejected as a whole and left in place.
        QTest::addRow("not UTF-8") << bytes("2025-03-04\n\xff\xfe\n") << none << false << LaunchCheck::noMarker
                                   << bytes("2025-03-04\n\xff\xfe\n");
        QTest::addRow("UTF-8 beyond ASCII") << bytes("2025-03-04\xc3\xa4\n") << QVariant(u"2025-03-04ä"_s)
                                            << false << LaunchCheck::otherDay << none;
    }

    void contents()
    {
        QFETCH(QVariant, before);
        QFETCH(QVariant, read);
        QFETCH(bool, reported);
        QFETCH(LaunchCheck, check);
        QFETCH(QVariant, after);

        const GuardMarker marker{folder()};
        if (before.isValid())
            put(marker.filePath(), before.toByteArray());

        QCOMPARE(marker.read(), read.isValid() ? std::optional(read.toString()) : std::nullopt);
        QCOMPARE(marker.isReported(), reported);
        // This has to follow read and isReported, since it may rewrite or remove the file they
        // look at.
        QCOMPARE(marker.checkAtLaunch(kToday), check);
        QCOMPARE(onDisk(marker.filePath()), after);
    }

    void unreadableFileCountsAsNoMarker()
    {
        const GuardMarker marker{folder()};
        QVERIFY(QDir().mkpath(marker.filePath())); // a folder where the file should be
        QCOMPARE(marker.read(), std::nullopt);
        QVERIFY(!marker.isReported());
        QCOMPARE(marker.checkAtLaunch(kToday), LaunchCheck::noMarker);
        QVERIFY(QFileInfo(marker.filePath()).isDir());
    }

    // A write that does not land reports failure, so the overlay stays down, even when an older
    // marker is still in the file's place.
    void writeThatCannotLand_data()
    {
        QTest::addColumn<QString>("blocker"); // what is in the way
        QTest::addColumn<QVariant>("before"); // the marker file before; invalid: none
        QTest::addColumn<bool>("written");
        QTest::addColumn<QVariant>("after");

        const QVariant none;
        QTest::addRow("folder cannot be made") << u"file in the folder's place"_s << none << false << none;
        QTest::addRow("file cannot be replaced") << u"full folder in the file's place"_s << none << false << none;
        QTest::addRow("disk refuses, nothing before") << u"disk"_s << none << false << none;
        QTest::addRow("disk refuses, yesterday's marker stays")
            << u"disk"_s << QVariant(QByteArray("2025-03-03\n")) << false << QVariant(QByteArray("2025-03-03\n"));
        QTest::addRow("disk refuses, today's reported marker stays")
            << u"disk"_s << QVariant(QByteArray("2025-03-04\nreported\n")) << false
            << QVariant(QByteArray("2025-03-04\nreported\n"));
        // Success means that today's unreported marker is on disk, not that bytes were written
        // just now. The reported marker in the row above differs from it, so the same refusal
        // gives false there.
        QTest::addRow("disk refuses, the same marker is in place")
            << u"disk"_s << QVariant(QByteArray("2025-03-04\n")) << true << QVariant(QByteArray("2025-03-04\n"));
    }

    void writeThatCannotLand()
    {
        QFETCH(QString, blocker);
        QFETCH(QVariant, before);
        QFETCH(bool, written);
        QFETCH(QVariant, after);

        GuardMarker marker{folder() + u"/app.morvane.Morvane"_s};
        if (blocker == u"file in the folder's place") {
            // A plain file stands where a parent folder is needed, so the marker's folder cannot
            // be created below it.
            put(folder() + u"/taken"_s, "x");
            marker.directory = folder() + u"/taken/app.morvane.Morvane"_s;
        } else if (blocker == u"full folder in the file's place") {
            // The marker's path becomes a folder with a file inside, which cannot be replaced by a
            // file.
            put(marker.filePath() + u"/inside"_s, "x");
        }
        if (before.isValid())
            put(marker.filePath(), before.toByteArray());

        bool result = false;
        if (blocker == u"disk") {
            // The object's scope holds nothing but the write under test; planting the old marker
            // and reading the result happen outside it.
            DiskRefusesBytes refusing;
            result = marker.write(kToday);
        } else {
            result = marker.write(kToday);
        }
        QCOMPARE(result, written);
        QCOMPARE(onDisk(marker.filePath()), after);
    }

private:
    QString folder() const { return m_scratch->path(); }

    std::unique_ptr<QTemporaryDir> m_scratch;
};

QTEST_GUILESS_MAIN(TestGuardMarker)
#include "tst_GuardMarker.moc"
