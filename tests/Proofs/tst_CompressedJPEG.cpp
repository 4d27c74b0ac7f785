#include "Morvane/ProofsCore/CompressedJPEG.h"

#include "TestImages.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QLinearGradient>
#include <QTest>
#include <QtConcurrent>

#include <cmath>
#include <limits>

using Morvane::compressedJPEG;

namespace {

constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

struct Decoded
{
    QImage image;
    QByteArray format;
    QImageIOHandler::Transformations transformation;
};

Decoded decode(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const auto transformation = reader.transformation();
    return {reader.read(), format, transformation};
}

bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qBlue(pixel) < 60; }
bool isBlue(QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 60; }

// Smooth like a photo, so sensible qualities land well under the upload limits.
QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(250, 200, 120));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(30, 120, 60));
    painter.drawEllipse(QRect(width / 5, height / 2, width / 2, height / 3));
    return image;
}

} // namespace

class TestCompressedJPEG : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scalesToTheBound_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<double>("bound");
        QTest::addColumn<QSize>("expected");

        const QByteArray landscape = TestImages::encoded(TestImages::halves(4000, 3000));
        QTest::addRow("4000x3000 within 1024") << landscape << 1024.0 << QSize(1024, 768);
        QTest::addRow("4000x3000 within 2000") << landscape << 2000.0 << QSize(2000, 1500);
        QTest::addRow("portrait 3000x4000 within 1024")
            << TestImages::encoded(TestImages::halves(3000, 4000)) << 1024.0 << QSize(768, 1024);
        QTest::addRow("500x400 is not enlarged")
            << TestImages::encoded(TestImages::halves(500, 400)) << 1024.0 << QSize(500, 400);
        QTest::addRow("exactly at the bound")
            << TestImages::encoded(TestImages::halves(1024, 768)) << 1024.0 << QSize(1024, 768);
        QTest::addRow("PNG source") << TestImages::encoded(TestImages::halves(2400, 1800), "png") << 1200.0
                                    << QSize(1200, 900);
        QTest::addRow("fractional bound rounds down")
            << TestImages::encoded(TestImages::halves(1000, 500)) << 400.7 << QSize(400, 200);
        QTest::addRow("thin strip keeps one pixel row")
            << TestImages::encoded(TestImages::halves(5000, 2), "png") << 100.0 << QSize(100, 1);
    }

    void scalesToTheBound()
    {
        QFETCH(QByteArray, source);
        QFETCH(double, bound);
        QFETCH(QSize, expected);

        const std::optional<QByteArray> result = compressedJPEG(source, {0.8}, kNoLimit, bound);
        QVERIFY(result);
        const Decoded decoded = decode(*result);
        QCOMPARE(decoded.format, QByteArray("jpeg"));
        QCOMPARE(decoded.image.size(), expected);
    }

    // A camera stores the pixels sideways and tags how to turn them; the result is upright
    // pixels with no tag, so it shows right wherever it goes.
    void turnsUpright_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<QPoint>("redAt"); // in eighths of the result
        QTest::addColumn<QPoint>("blueAt");

        QTest::addRow("upright") << 1 << QSize(1024, 768) << QPoint(2, 4) << QPoint(6, 4);
        QTest::addRow("upside down") << 3 << QSize(1024, 768) << QPoint(6, 4) << QPoint(2, 4);
        QTest::addRow("quarter clockwise") << 6 << QSize(768, 1024) << QPoint(4, 2) << QPoint(4, 6);
        QTest::addRow("quarter anticlockwise") << 8 << QSize(768, 1024) << QPoint(4, 6) << QPoint(4, 2);
    }

    void turnsUpright()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, expected);
        QFETCH(QPoint, redAt);
        QFETCH(QPoint, blueAt);

        const QByteArray stored
            = TestImages::withOrientation(TestImages::encoded(TestImages::halves(2000, 1500)), quint16(orientation));
        QCOMPARE(decode(stored).transformation == QImageIOHandler::TransformationNone, orientation == 1);

        const std::optional<QByteArray> result = compressedJPEG(stored, {0.85}, kNoLimit, 1024);
        QVERIFY(result);
        const Decoded decoded = decode(*result);
        QCOMPARE(decoded.image.size(), expected);
        QCOMPARE(decoded.transformation, QImageIOHandler::TransformationNone);
        QVERIFY(!result->contains("Exif"));
        auto at = [&](QPoint eighths) {
            return decoded.image.pixel(decoded.image.width() * eighths.x() / 8,
                                       decoded.image.height() * eighths.y() / 8);
        };
        QVERIFY(isRed(at(redAt)));
        QVERIFY(isBlue(at(blueAt)));
    }

    // Texts and colour profiles of the source would travel in the upload otherwise.
    void carriesNoMetadata()
    {
        QImage source = photoLike(800, 600);
        source.setText(QStringLiteral("Comment"), QStringLiteral("Notiz an Lea"));
        source.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
        const QByteArray png = TestImages::encoded(source, "png");
        QVERIFY(png.contains("Notiz an Lea"));

        const std::optional<QByteArray> result = compressedJPEG(png, {0.8}, kNoLimit, 2000);
        QVERIFY(result);
        QVERIFY(!result->contains("Notiz an Lea"));
        QVERIFY(!result->contains("ICC_PROFILE"));
        const Decoded decoded = decode(*result);
        QCOMPARE(decoded.image.size(), QSize(800, 600));
        QVERIFY(decoded.image.text().isEmpty());
    }

    // The qualities are tried in order; a result must be strictly smaller than the limit.
    void byteLimit_data()
    {
        QTest::addColumn<QList<double>>("qualities");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("expectedSize"); // -1: nothing

        const QByteArray source = TestImages::encoded(TestImages::noise(600, 400), "png");
        const qint64 high = compressedJPEG(source, {0.8}, kNoLimit, 2000).value().size();
        const qint64 low = compressedJPEG(source, {0.5}, kNoLimit, 2000).value().size();
        QVERIFY(low < high);

        QTest::addRow("first quality fits") << QList<double>{0.8, 0.5} << high + 1 << high;
        QTest::addRow("exactly the limit is too large") << QList<double>{0.8, 0.5} << high << low;
        QTest::addRow("last quality at the limit") << QList<double>{0.8, 0.5} << low << qint64(-1);
        QTest::addRow("no qualities") << QList<double>{} << kNoLimit << qint64(-1);
        QTest::addRow("lower quality first wins") << QList<double>{0.5, 0.8} << high + 1 << low;
    }

    void byteLimit()
    {
        QFETCH(QList<double>, qualities);
        QFETCH(qint64, limit);
        QFETCH(qint64, expectedSize);

        const QByteArray source = TestImages::encoded(TestImages::noise(600, 400), "png");
        const std::optional<QByteArray> result = compressedJPEG(source, qualities, limit, 2000);
        if (expectedSize < 0) {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        QCOMPARE(result->size(), expectedSize);
    }

    void uploadTargets_data()
    {
        QTest::addColumn<double>("pixelBound");
        QTest::addColumn<qint64>("byteLimit");
        QTest::addColumn<bool>("proofPhoto");
        QTest::addColumn<QSize>("expected");

        QTest::addRow("selfie") << 1024.0 << qint64(1'000'000) << false << QSize(1024, 768);
        QTest::addRow("proof photo") << 2000.0 << qint64(900'000) << true << QSize(2000, 1500);
    }

    void uploadTargets()
    {
        QFETCH(double, pixelBound);
        QFETCH(qint64, byteLimit);
        QFETCH(bool, proofPhoto);
        QFETCH(QSize, expected);

        const Morvane::JPEGTarget &target = proofPhoto ? Morvane::proofPhotoJPEG : Morvane::selfieJPEG;
        QCOMPARE(target.pixelBound, pixelBound);
        QCOMPARE(target.byteLimit, byteLimit);

        const std::optional<QByteArray> result
            = compressedJPEG(TestImages::encoded(photoLike(4000, 3000), "jpeg", 95), target);
        QVERIFY(result);
        QVERIFY(result->size() < byteLimit);
        QCOMPARE(decode(*result).image.size(), expected);
    }

    void unreadableInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("bound");

        const QByteArray jpeg = TestImages::encoded(TestImages::halves(400, 300));
        QTest::addRow("empty") << QByteArray() << 1024.0;
        QTest::addRow("text") << QByteArray("{\"error\":\"not_found\"}") << 1024.0;
        QTest::addRow("JPEG header only") << jpeg.left(20) << 1024.0;
        QTest::addRow("a drawing") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                                                 "<rect width=\"64\" height=\"64\" fill=\"red\"/></svg>")
                                   << 1024.0;
        QTest::addRow("giant picture claimed") << TestImages::giantBMPHeader() << 1024.0;
        QTest::addRow("bound below one pixel") << jpeg << 0.5;
        QTest::addRow("bound not a number") << jpeg << std::nan("");
    }

    void unreadableInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(double, bound);
        QCOMPARE(compressedJPEG(bytes, {0.85, 0.7, 0.5}, kNoLimit, bound), std::nullopt);
    }

    // The proof upload runs it on a worker thread.
    void sameResultOnAWorkerThread()
    {
        const QByteArray source = TestImages::encoded(photoLike(3000, 2000));
        const std::optional<QByteArray> here = compressedJPEG(source, Morvane::proofPhotoJPEG);
        QFuture<std::optional<QByteArray>> there
            = QtConcurrent::run([source] { return compressedJPEG(source, Morvane::proofPhotoJPEG); });
        there.waitForFinished();
        QVERIFY(here);
        QCOMPARE(there.result(), here);
    }
};

QTEST_MAIN(TestCompressedJPEG)
#include "tst_CompressedJPEG.moc"
