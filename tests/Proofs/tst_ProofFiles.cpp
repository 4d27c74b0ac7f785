// The checks of dropped and chosen proof pictures: which dropped location is taken, and which
// files are read (only regular files under the limit, without blocking on pipes or devices).

#include "Morvane/ProofsCore/ProofFiles.h"
#include "TestImages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace Morvane::ProofFiles;

Q_DECLARE_METATYPE(Morvane::ProofFiles::Problem)

class TestProofFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString file(const QString &name, const QByteArray &bytes = "data")
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return path;
    }

private Q_SLOTS:
    void pick_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("expected"); // the picked path, empty for none
        QTest::addColumn<Problem>("problem");
        const auto local = [](const QString &path) { return QUrl::fromLocalFile(path); };
        QTest::addRow("nothing") << QList<QUrl>{} << QString() << Problem::notPicture;
        QTest::addRow("a text file and two pictures: the first picture")
            << QList<QUrl>{local(u"/tmp/a.txt"_s), local(u"/tmp/b.png"_s), local(u"/tmp/c.jpg"_s)}
            << u"/tmp/b.png"_s << Problem::none;
        QTest::addRow("upper-case extension") << QList<QUrl>{local(u"/tmp/IMG_1.JPG"_s)} << u"/tmp/IMG_1.JPG"_s
                                              << Problem::none;
        QTest::addRow("only text files") << QList<QUrl>{local(u"/tmp/a.txt"_s), local(u"/tmp/b.pdf"_s)} << QString()
                                         << Problem::notPicture;
        QTest::addRow("no extension") << QList<QUrl>{local(u"/tmp/photo"_s)} << QString() << Problem::notPicture;
        QTest::addRow("a remote picture is refused")
            << QList<QUrl>{QUrl(u"https://example.org/a.png"_s)} << QString() << Problem::notLocal;
        QTest::addRow("a remote picture is passed over for a local one")
            << QList<QUrl>{QUrl(u"https://example.org/a.png"_s), local(u"/tmp/b.webp"_s)} << u"/tmp/b.webp"_s
            << Problem::none;
        QTest::addRow("a drawing") << QList<QUrl>{local(u"/tmp/a.svg"_s)} << QString() << Problem::notRaster;
        QTest::addRow("a drawing is passed over for a photo")
            << QList<QUrl>{local(u"/tmp/a.svg"_s), local(u"/tmp/b.gif"_s)} << u"/tmp/b.gif"_s << Problem::none;
        QTest::addRow("a photo format no plugin here reads")
            << QList<QUrl>{local(u"/tmp/IMG_1.heic"_s)} << QString() << Problem::notRaster;
        QTest::addRow("smb share") << QList<QUrl>{QUrl(u"smb://nas/photos/a.jpg"_s)} << QString() << Problem::notLocal;
    }
    void pick()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, expected);
        QFETCH(Problem, problem);
        const Pick got = pickDropped(urls);
        QCOMPARE(got.path.value_or(QString()), expected);
        QCOMPARE(int(got.problem), int(problem));
    }

    void read_data()
    {
        QVERIFY(m_dir.isValid());
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("a regular file") << file(u"a.png"_s, "picture") << sizeLimit << Problem::none
                                        << QByteArray("picture");
        QTest::addRow("an empty file") << file(u"empty.png"_s, {}) << sizeLimit << Problem::none << QByteArray();
        QTest::addRow("exactly the limit") << file(u"limit.png"_s, "12345") << qint64(5) << Problem::none
                                           << QByteArray("12345");
        QTest::addRow("one byte over the limit") << file(u"big.png"_s, "123456") << qint64(5) << Problem::tooLarge
                                                 << QByteArray();
        QDir(m_dir.path()).mkdir(u"folder.png"_s);
        QTest::addRow("a folder") << m_dir.filePath(u"folder.png"_s) << sizeLimit << Problem::notPicture << QByteArray();
        const QString pipe = m_dir.filePath(u"pipe.png"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QTest::addRow("a pipe, without waiting for a writer") << pipe << sizeLimit << Problem::notPicture << QByteArray();
        QTest::addRow("a device") << u"/dev/zero"_s << sizeLimit << Problem::notPicture << QByteArray();
        QTest::addRow("missing") << m_dir.filePath(u"gone.png"_s) << sizeLimit << Problem::unreadable << QByteArray();
        const QString link = m_dir.filePath(u"link.png"_s);
        QVERIFY(QFile::link(m_dir.filePath(u"a.png"_s), link));
        QTest::addRow("a link to a regular file") << link << sizeLimit << Problem::none << QByteArray("picture");
        const QString deviceLink = m_dir.filePath(u"device.png"_s);
        QVERIFY(QFile::link(u"/dev/zero"_s, deviceLink));
        QTest::addRow("a link to a device") << deviceLink << sizeLimit << Problem::notPicture << QByteArray();
    }
    void read()
    {
        QFETCH(QString, path);
        QFETCH(qint64, limit);
        QFETCH(Problem, problem);
        QFETCH(QByteArray, bytes);
        const Read got = ProofFiles::read(path, limit);
        QCOMPARE(int(got.problem), int(problem));
        QCOMPARE(got.bytes, bytes);
    }

    // The bytes decide, never the name: a drawing named like a photo is refused, bytes that are
    // no picture at all go on to the upload, which says so.
    void readPicture_data()
    {
        QVERIFY(m_dir.isValid());
        QTest::addColumn<QString>("path");
        QTest::addColumn<Problem>("problem");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QByteArray png = TestImages::encoded(image, "png");
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                               "<image href=\"Pictures/x.png\" width=\"8\" height=\"8\"/></svg>";
        QTest::addRow("a photo") << file(u"photo.png"_s, png) << Problem::none;
        QTest::addRow("a drawing") << file(u"drawing.svg"_s, svg) << Problem::notRaster;
        QTest::addRow("a drawing named like a photo") << file(u"drawing.png"_s, svg) << Problem::notRaster;
        QTest::addRow("no picture") << file(u"text.png"_s, "hello") << Problem::none;
        QTest::addRow("an empty file") << file(u"nothing.png"_s, {}) << Problem::none;
    }
    void readPicture()
    {
        QFETCH(QString, path);
        QFETCH(Problem, problem);
        const Read got = ProofFiles::readPicture(path);
        QCOMPARE(int(got.problem), int(problem));
        QCOMPARE(got.bytes.isEmpty(), problem != Problem::none || QFileInfo(path).size() == 0);
    }

    // The chooser offers what the image plugins here read, and no drawing.
    void chooserFilter()
    {
        const QString filter = ProofFiles::chooserFilter();
        QVERIFY2(filter.startsWith(u"Bilder ("_s) && filter.endsWith(u')'), qPrintable(filter));
        for (const QString &pattern : {u"*.png"_s, u"*.jpg"_s, u"*.jpeg"_s, u"*.gif"_s, u"*.bmp"_s})
            QVERIFY2(filter.contains(pattern), qPrintable(filter));
        QVERIFY2(!filter.contains(u"svg"_s), qPrintable(filter));
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        QCOMPARE(filter.contains(u"*.webp"_s), readable.contains("webp"));
        QCOMPARE(filter.contains(u"*.tiff"_s), readable.contains("tiff"));
        QVERIFY2(!filter.contains(u"heic"_s) && !filter.contains(u"heif"_s), qPrintable(filter));
    }

    void messages()
    {
        QVERIFY(message(Problem::none).isEmpty());
        for (Problem problem : {Problem::notLocal, Problem::notPicture, Problem::tooLarge, Problem::unreadable,
                                Problem::notRaster})
            QVERIFY(!message(problem).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProofFiles)
#include "tst_ProofFiles.moc"
