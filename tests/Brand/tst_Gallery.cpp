/*
 * Loads a QML sheet from the source tree, sets the scheme on its root, grabs one frame and counts
 * pixels close to the brand's colours. The data functions supply the scheme and, for the gallery,
 * the slot and window size. Looking for colours instead of comparing with stored pictures keeps
 * the tests independent of fonts and edge smoothing. Saving comes last, so a frame is written only
 * after its checks have passed.
 */
#include "ViewTestSupport.h"

#include "Morvane/Brand/Brand.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

namespace {

// Counts samples, not pixels: every second pixel in both directions is read, about a quarter of
// the image. 200 samples stand for roughly 800 pixels. The tolerance holds for each channel
// separately and includes its limit.
int pixelsNear(const QImage &image, const QColor &colour, int tolerance = 6)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

// Renders the whole kit the way the screens will use it, light and dark, at the three width
// classes, and checks that every part drew. With MORVANE_BRAND_RENDER_DIR set the frames are
// saved there as PNG for looking at.
class TestGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_s)); }
    void gallery_data();
    void gallery();
    void mascots_data();
    void mascots();

private:
    void save(const QImage &image, const QString &name)
    {
        // Unset and empty mean the same here: nothing is written and the test goes on.
        const QString dir = qEnvironmentVariable("MORVANE_BRAND_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QVERIFY(image.save(dir + u'/' + name + u".png"_s));
    }
};

void TestGallery::gallery_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QSize>("size");
    // Two schemes times three sizes give six rows. Light rows use slot a and dark rows slot b, so
    // both palettes get drawn without doubling the rows.
    for (int scheme : {0, 1}) {
        for (const auto &[label, size] : {std::pair{"compact", QSize(390, 1500)}, std::pair{"medium", QSize(800, 1400)},
                                          std::pair{"wide", QSize(1200, 1400)}}) {
            const char *schemeName = scheme ? "dark" : "light";
            QTest::addRow("%s %s", schemeName, label) << scheme << (scheme ? u"b"_s : u"a"_s) << size;
        }
    }
}

void TestGallery::gallery()
{
    QFETCH(int, scheme);
    QFETCH(QString, slot);
    QFETCH(QSize, size);
    ViewHarness h(size);
    // Read from the source directory at run time, so the sources must be present where the test
    // runs.
    QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/tests/Brand/Gallery.qml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QQuickItem *root = h.load(file.readAll());
    QVERIFY(root);
    // Set after loading, so the sheet has to follow changes to its properties; the grab comes only
    // once all three are in place.
    root->setProperty("colorScheme", scheme);
    root->setProperty("slot", slot);
    root->setSize(size);
    const QImage frame = h.grab();
    const Brand::Colors &c = Brand::colors(scheme ? Brand::ColorScheme::Dark : Brand::ColorScheme::Light);
    // The corner shows bare page, so a scheme that did not take effect fails here first.
    QCOMPARE(frame.pixelColor(1, 1), c.bg);
    for (const QColor &colour : {c.buddy1, c.buddy2, c.buddy3, Brand::palette(slot, scheme ? Brand::ColorScheme::Dark
                                                                                             : Brand::ColorScheme::Light)
                                                                   .fill}) {
        QVERIFY2(pixelsNear(frame, colour, 10) > 200, qPrintable(colour.name()));
    }
    save(frame, u"gallery-%1-%2"_s.arg(scheme ? u"dark"_s : u"light"_s).arg(size.width()));
}

void TestGallery::mascots_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addRow("light") << 0;
    QTest::addRow("dark") << 1;
}

void TestGallery::mascots()
{
    QFETCH(int, scheme);
    ViewHarness h(QSize(1040, 900));
    QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/tests/Brand/MascotSheet.qml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QQuickItem *root = h.load(file.readAll());
    QVERIFY(root);
    root->setProperty("colorScheme", scheme);
    root->setSize(QSize(1040, 900));
    const QImage frame = h.grab();
    const Brand::Colors &light = Brand::colors(Brand::ColorScheme::Light);
    // The art is drawn in the light slot colours in both schemes.
    for (const QColor &colour : {light.buddy1, light.buddy2, light.buddy3})
        QVERIFY2(pixelsNear(frame, colour, 4) > 2000, qPrintable(colour.name()));
    save(frame, u"mascots-%1"_s.arg(scheme ? u"dark"_s : u"light"_s));
}

// The test class is declared in this .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TestGallery)
#include "tst_Gallery.moc"
