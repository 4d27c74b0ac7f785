// Where the built binaries look for their libraries: no binary or module has an empty or relative
// RUNPATH entry (an empty one searches the working directory), and a library planted in the
// working directory under the name of one the binary needs is not loaded.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool isElf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF", 4);
}

// The entries of the RPATH and RUNPATH tags, as readelf shows them.
QStringList searchPaths(const QString &path, QString *error)
{
    QProcess readelf;
    readelf.start(u"readelf"_s, {u"-d"_s, u"-W"_s, path});
    if (!readelf.waitForFinished(60'000) || readelf.exitCode() != 0) {
        *error = QString::fromUtf8(readelf.readAllStandardError());
        return {};
    }
    QStringList entries;
    static const QRegularExpression tag(uR"(\((RPATH|RUNPATH)\)\s+Library r(?:un)?path: \[(.*)\])"_s);
    auto lines = tag.globalMatch(QString::fromUtf8(readelf.readAllStandardOutput()));
    while (lines.hasNext())
        entries += lines.next().captured(2).split(u':');
    return entries;
}

} // namespace

class TestLoadPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noBinaryHasAnEmptyOrRelativeSearchPath()
    {
        QStringList checked;
        QStringList faults;
        QDirIterator it(QStringLiteral(MORVANE_BINARY_DIR), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(u"/CMakeFiles/"_s) || !(it.fileInfo().isExecutable() || path.endsWith(u".so"_s)))
                continue;
            if (!isElf(path))
                continue;
            QString error;
            const QStringList entries = searchPaths(path, &error);
            QVERIFY2(error.isEmpty(), qPrintable(path + u": "_s + error));
            for (const QString &entry : entries) {
                // $ORIGIN is the binary's own folder; anything else must be absolute.
                if (entry.isEmpty() || !(entry.startsWith(u'/') || entry.startsWith(u"$ORIGIN"_s)))
                    faults += path + u": ["_s + entries.join(u':') + u']';
            }
            checked += path;
        }
        QVERIFY2(checked.size() > 10, qPrintable(checked.join(u'\n')));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void aLibraryPlantedInTheWorkingDirectoryIsNotLoaded()
    {
        QTemporaryDir cwd;
        QVERIFY(cwd.isValid());
        for (const QString &name : {u"libQt6Core.so.6"_s, u"libQt6Test.so.6"_s, u"libQt6Network.so.6"_s})
            QVERIFY(QFile::copy(QStringLiteral(PLANTED_LIBRARY), cwd.filePath(name)));

        // This very binary, asked only to list its test functions.
        QProcess process;
        process.setWorkingDirectory(cwd.path());
        process.start(QCoreApplication::applicationFilePath(), {u"-functions"_s});
        QVERIFY(process.waitForFinished(60'000));
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(!errors.contains(u"planted"_s), qPrintable(errors));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, qPrintable(errors));
        QVERIFY(process.readAllStandardOutput().contains("aLibraryPlantedInTheWorkingDirectoryIsNotLoaded"));
    }
};

QTEST_GUILESS_MAIN(TestLoadPaths)
#include "tst_LoadPaths.moc"
