/*
 * Checks how the tray icon's pixels are built, from an image to a finished 36 by 36 picture. Solid
 * squares go through the mask directly and through a file on disk, and the results are read back
 * pixel by pixel. The built-in symbol then serves as input for tinting and for composing with a
 * title. The tests share no state, so they can run in any order.
 */
#include "Morvane/App/Tray/MenuIcon.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
namespace MenuIcon = Morvane::MenuIcon;

namespace {

// The default is twice the mask's 36 pixel side, so masking has to scale down. One flat colour
// leaves a pixel's result depending only on that colour and its position.
QImage filled(QColor colour, QSize size = QSize(72, 72))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The status item's picture: the mask of the light parts cut to a disc, and its tint.
class TestMenuIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the test of the same name by the _data suffix and runs that test
    // once per row.
    void maskKeepsLightPartsInsideTheDisc_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<int>("alpha");

        QTest::addRow("white, centre") << QColor(Qt::white) << QPoint(18, 18) << 255;
        QTest::addRow("white, corner outside the disc") << QColor(Qt::white) << QPoint(0, 0) << 0;
        // d(1, 18) = 16.5, inside 16.92; d(0, 18) = 17.5, outside.
        QTest::addRow("white, edge inside") << QColor(Qt::white) << QPoint(1, 18) << 255;
        QTest::addRow("white, edge outside") << QColor(Qt::white) << QPoint(0, 18) << 0;
        QTest::addRow("dark grey below the threshold") << QColor(70, 70, 70) << QPoint(18, 18) << 0;
        // A grey's luma equals its channel value, so this row and the one before place the cut-off
        // between 70 and 80.
        QTest::addRow("mid grey above the threshold") << QColor(80, 80, 80) << QPoint(18, 18) << 255;
        // Luma is read from premultiplied bytes: a faint white counts as dark.
        QTest::addRow("white at alpha 70") << QColor(255, 255, 255, 70) << QPoint(18, 18) << 0;
        // Premultiplied white here is 255 * 128 / 255 = 128, above the cut-off. The expected 255
        // shows that a kept pixel becomes opaque instead of inheriting the source alpha.
        QTest::addRow("white at alpha 128") << QColor(255, 255, 255, 128) << QPoint(18, 18) << 255;
    }

    void maskKeepsLightPartsInsideTheDisc()
    {
        QFETCH(QColor, colour);
        QFETCH(QPoint, pixel);
        QFETCH(int, alpha);

        const auto mask = MenuIcon::mask(filled(colour));
        // QVERIFY returns from the test on failure, so an empty result is never dereferenced
        // below.
        QVERIFY(mask);
        QCOMPARE(mask->size(), QSize(36, 36));
        const QColor c = mask->pixelColor(pixel);
        QCOMPARE(c.alpha(), alpha);
        if (alpha)
            QCOMPARE(c.rgb() & 0xffffff, 0u); // black
    }

    void templateImageFromAFile()
    {
        QVERIFY(!MenuIcon::templateImage(u":/no/such/MenuIcon.png"_s));

        QTemporaryDir dir;
        const QString broken = dir.filePath(u"broken.png"_s);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        // Closing flushes the buffered bytes, so the loader finds a file that exists but cannot be
        // decoded.
        file.close();
        QVERIFY(!MenuIcon::templateImage(broken));

        const QString good = dir.filePath(u"MenuIcon.png"_s);
        QVERIFY(filled(Qt::white).save(good));
        const auto mask = MenuIcon::templateImage(good);
        QVERIFY(mask);
        QCOMPARE(mask->pixelColor(18, 18).alpha(), 255);
    }

    void tintPaintsOnlyWhereThereIsCoverage()
    {
        const QImage symbol = MenuIcon::fallbackSymbol();
        QCOMPARE(symbol.size(), QSize(36, 36));
        const QImage tinted = MenuIcon::tinted(symbol, QColor(Qt::red));
        int covered = 0;
        for (int y = 0; y < symbol.height(); ++y) {
            for (int x = 0; x < symbol.width(); ++x) {
                const int a = symbol.pixelColor(x, y).alpha();
                QCOMPARE(tinted.pixelColor(x, y).alpha(), a);
                // Colour is compared only at full coverage, since partly transparent pixels can
                // pick up rounding from premultiplication.
                if (a == 255) {
                    ++covered;
                    QCOMPARE(tinted.pixelColor(x, y).rgb(), QColor(Qt::red).rgb());
                }
            }
        }
        // Without this, a blank symbol would pass the loop.
        QVERIFY(covered > 20);
    }

    void titleIsDrawnAfterTheIcon()
    {
        const QImage icon = MenuIcon::fallbackSymbol();
        const QImage plain = MenuIcon::compose(icon, true, QString(), Qt::white, Qt::white);
        QCOMPARE(plain.size(), QSize(36, 36));
        QCOMPARE(plain.devicePixelRatio(), 2.0);
        const QImage titled = MenuIcon::compose(icon, true, u"2/3"_s, Qt::white, Qt::white);
        QCOMPARE(titled.height(), 36);
        QVERIFY(titled.width() > 36);
        int inked = 0; // the text is there, right of the icon
        for (int y = 0; y < titled.height(); ++y) {
            // Starting at 36, the icon's width, keeps its own pixels out of the count.
            for (int x = 36; x < titled.width(); ++x)
                inked += titled.pixelColor(x, y).alpha() > 0;
        }
        QVERIFY(inked > 20);
        // A template icon takes the panel's colour.
        QCOMPARE(plain.pixelColor(20, 8).rgb(), QColor(Qt::white).rgb());
    }
};

QTEST_MAIN(TestMenuIcon)
#include "tst_MenuIcon.moc"
