/*
 * Verifies that private files are written whole or not at all, and that they and their folder are
 * open to the owner alone. Each test works in its own temporary directory and checks the disk
 * through modeOf() and bytesOf() instead of relying on write()'s result alone.
 */
#include "Platform/PrivateFile.h"

#include "DiskRefusesBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
namespace PrivateFile = Platform::PrivateFile;

namespace {

// A folder needs the execute bit to be entered; the file mode below leaves it out.
constexpr auto kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

// Owner, group and others (Qt adds the current user's bits at 0x0700).
QFile::Permissions modeOf(const QString &path) { return QFileInfo(path).permissions() & 0x7077; }

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened distinct from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestPrivateFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function; assigning the new directory deletes the previous one with
    // its contents.
    void init()
    {
        m_scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(m_scratch->isValid());
    }

    void writeMakesOwnerOnlyFolderAndFile()
    {
        // Neither a nor b exists yet, so write() has to create the missing parents itself.
        const QString path = m_scratch->path() + u"/a/b/day.json"_s;
        QVERIFY(PrivateFile::write(path, "{\"a\":1}"));
        QCOMPARE(bytesOf(path), QByteArray("{\"a\":1}"));
        QCOMPARE(modeOf(path), kOwnerOnlyFile);
        QCOMPARE(modeOf(m_scratch->path() + u"/a/b"_s), kOwnerOnlyFolder);

        // The new content is shorter than the old, so bytes left over from an overwrite in place
        // would show.
        QVERIFY(PrivateFile::write(path, "{}"));
        QCOMPARE(bytesOf(path), QByteArray("{}"));
    }

    void existingFolderIsTightened()
    {
        const QString folder = m_scratch->path() + u"/open"_s;
        // Asks for read and enter rights for group and others, which ensureFolder() must take away
        // from a folder it did not create.
        QVERIFY(QDir().mkdir(folder, QFile::Permissions(0x7755)));
        PrivateFile::ensureFolder(folder);
        QCOMPARE(modeOf(folder), kOwnerOnlyFolder);
    }

    // A full disk must not replace the old file with a truncated one, and leaves no stray file.
    void refusedWriteKeepsTheOldFile()
    {
        const QString path = m_scratch->path() + u"/day.json"_s;
        QVERIFY(PrivateFile::write(path, "old bytes"));
        {
            // The inner block ends the refusal before the file is read back.
            DiskRefusesBytes refusing;
            QVERIFY(!PrivateFile::write(path, "new bytes"));
        }
        QCOMPARE(bytesOf(path), QByteArray("old bytes"));
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
        // caught.
        QCOMPARE(QDir(m_scratch->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"day.json"_s});
    }

    void blockedFolderFails()
    {
        // A regular file stands where the folder would have to be; write() must report failure and
        // leave that file untouched.
        const QString taken = m_scratch->path() + u"/taken"_s;
        QVERIFY(PrivateFile::write(taken, "x"));
        QVERIFY(!PrivateFile::write(taken + u"/day.json"_s, "y"));
        QCOMPARE(bytesOf(taken), QByteArray("x"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
};

QTEST_GUILESS_MAIN(TestPrivateFile)
#include "tst_PrivateFile.moc"
