/*
 * Pins down the rules of the button styles as plain function calls, with no window or QML
 * involved. Qt Test runs a slot once per row of the table built by its _data partner, and the slot
 * fetches the columns by name. Colours are expected from the light scheme plus one made-up
 * palette, so a wrong palette role shows up as a wrong colour. The darkening test stands apart
 * with fixed numbers, because other expectations are built with the same mixing function.
 */
#include "Morvane/Brand/ChunkyButtonStyle.h"

#include <QTest>

using ChunkyButtonStyle::Kind;

namespace {

const Brand::Colors &light()
{
    return Brand::colors(Brand::ColorScheme::Light);
}

// A palette unlike either player's, so a rule that ignores the palette shows.
const MVPlayerPalette odd{QColor(200, 100, 40), QColor(10, 20, 30)};

} // namespace

class TestButtonStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lifted_data();
    void lifted();
    void faceColour_data();
    void faceColour();
    void labelEdgeAndOutline_data();
    void labelEdgeAndOutline();
    void darkeningMixesSixtyFivePercentBase();
    void outlineStop_data();
    void outlineStop();
    void pressOffset_data();
    void pressOffset();
    void ghost_data();
    void ghost();
};

void TestButtonStyles::lifted_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("expected");
    QTest::addRow("rest") << false << false << false;
    QTest::addRow("hovered") << true << false << true;
    // A press beats the hover, so with both flags set the button counts as down, not raised.
    QTest::addRow("pressed under the pointer is not lifted") << true << true << false;
    QTest::addRow("pressed") << false << true << false;
}

void TestButtonStyles::lifted()
{
    QFETCH(bool, hovered);
    QFETCH(bool, pressed);
    QFETCH(bool, expected);
    QCOMPARE(ChunkyButtonStyle::lifted(hovered, pressed), expected);
}

void TestButtonStyles::faceColour_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("lifted");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<bool>("highlight");
    const Brand::Colors &c = light();
    QTest::addRow("primary at rest") << Kind::Primary << false << odd.fill << false;
    // The fill is the same as at rest. What changes for a lifted primary is the highlight, and
    // this is the one row that expects it.
    QTest::addRow("primary lifted keeps its fill under the highlight") << Kind::Primary << true << odd.fill << true;
    QTest::addRow("secondary at rest") << Kind::Secondary << false << c.surface << false;
    QTest::addRow("secondary lifted") << Kind::Secondary << true << c.surface2 << false;
    // Destructive shares both faces with secondary. The two kinds are told apart by label and edge
    // colour.
    QTest::addRow("destructive at rest") << Kind::Destructive << false << c.surface << false;
    QTest::addRow("destructive lifted") << Kind::Destructive << true << c.surface2 << false;
    QTest::addRow("light at rest") << Kind::Light << false << c.white << false;
    QTest::addRow("light lifted") << Kind::Light << true << c.surface2 << false;
}

void TestButtonStyles::faceColour()
{
    QFETCH(Kind, kind);
    QFETCH(bool, lifted);
    QFETCH(QColor, face);
    QFETCH(bool, highlight);
    // Face and highlight are checked from the same row, so a lifted kind cannot change one without
    // the other being looked at.
    QCOMPARE(ChunkyButtonStyle::faceColor(kind, lifted, odd, light()), face);
    QCOMPARE(ChunkyButtonStyle::showsHighlight(kind, lifted), highlight);
}

void TestButtonStyles::labelEdgeAndOutline_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QColor>("label");
    QTest::addColumn<QColor>("edge");
    QTest::addColumn<bool>("outline");
    const Brand::Colors &c = light();
    // Expected edges go through darkened() itself, so these rows prove which base colour a kind
    // darkens, not how the mix is computed.
    const auto dark = [&](const QColor &base) { return ChunkyButtonStyle::darkened(base, c.black); };
    QTest::addRow("primary") << Kind::Primary << odd.onFill << dark(odd.fill) << false;
    // The neutral edge is expected as it stands, without darkening.
    QTest::addRow("secondary: neutral edge whatever the palette") << Kind::Secondary << c.ink << c.edgeNeutral << true;
    QTest::addRow("destructive") << Kind::Destructive << c.dangerEdge << dark(c.dangerEdge) << true;
    QTest::addRow("light") << Kind::Light << c.inkOnColor << dark(c.white) << false;
}

void TestButtonStyles::labelEdgeAndOutline()
{
    QFETCH(Kind, kind);
    QFETCH(QColor, label);
    QFETCH(QColor, edge);
    QFETCH(bool, outline);
    QCOMPARE(ChunkyButtonStyle::labelColor(kind, odd, light()), label);
    QCOMPARE(ChunkyButtonStyle::edgeColor(kind, odd, light()), edge);
    QCOMPARE(ChunkyButtonStyle::hasOutline(kind), outline);
}

void TestButtonStyles::darkeningMixesSixtyFivePercentBase()
{
    const QColor black(0, 0, 0);
    // With black as the other colour only the 65 percent remain: 200, 100, 40 become 130, 65, 26.
    // Comparing rgb() looks at 8-bit values, so finer rounding inside QColor does not matter.
    QCOMPARE(ChunkyButtonStyle::darkened(QColor(200, 100, 40), black).rgb(), QColor(130, 65, 26).rgb());
    // 255 * 0.65 is 165.75, which must round up to 166. In the next case the other colour counts
    // too: 100 * 0.65 + 20 * 0.35 = 72.
    QCOMPARE(ChunkyButtonStyle::darkened(QColor(255, 255, 255), black).rgb(), QColor(166, 166, 166).rgb());
    // The mix runs on the encoded components, towards whatever the brand's black is.
    QCOMPARE(ChunkyButtonStyle::darkened(QColor(100, 100, 100), QColor(20, 20, 20)).rgb(), QColor(72, 72, 72).rgb());
}

void TestButtonStyles::outlineStop_data()
{
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("stop");
    // The stop leaves the lowest 2 points for the edge colour, as a fraction of the height: 54 of
    // 56, about 0.964.
    QTest::addRow("56 high") << 56.0 << 1 - 2.0 / 56;
    QTest::addRow("taller label") << 100.0 << 0.98;
    QTest::addRow("2 high: all edge colour") << 2.0 << 0.0;
    // 1 - 2 / 1 would be -1, so the result has to be clamped to 0.
    QTest::addRow("1 high") << 1.0 << 0.0;
    QTest::addRow("0 high counts as 1") << 0.0 << 0.0;
}

void TestButtonStyles::outlineStop()
{
    QFETCH(qreal, height);
    QFETCH(qreal, stop);
    QCOMPARE(ChunkyButtonStyle::outlineStop(height), stop);
}

void TestButtonStyles::pressOffset_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("lifted");
    QTest::addColumn<qreal>("offset");
    QTest::addRow("rest") << false << false << 0.0;
    // Negative is upwards, since y grows downwards.
    QTest::addRow("lifted") << false << true << -1.0;
    QTest::addRow("pressed") << true << false << 4.0;
}

void TestButtonStyles::pressOffset()
{
    QFETCH(bool, pressed);
    QFETCH(bool, lifted);
    QFETCH(qreal, offset);
    QCOMPARE(ChunkyButtonStyle::pressOffset(pressed, lifted), offset);
}

void TestButtonStyles::ghost_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<qreal>("opacity");
    QTest::addRow("enabled") << true << false << 1.0;
    QTest::addRow("pressed dims") << true << true << 0.6;
    QTest::addRow("disabled") << false << false << 0.5;
    // Disabled wins over pressed. The two dimming factors are not multiplied to 0.3.
    QTest::addRow("disabled and pressed stays at half") << false << true << 0.5;
}

void TestButtonStyles::ghost()
{
    QFETCH(bool, enabled);
    QFETCH(bool, pressed);
    QFETCH(qreal, opacity);
    QCOMPARE(GhostButtonStyle::opacity(enabled, pressed), opacity);
    QCOMPARE(GhostButtonStyle::background(true, light()), light().surface2);
    // Only the alpha matters without hover. The colour components of the transparent value are
    // left open.
    QCOMPARE(GhostButtonStyle::background(false, light()).alpha(), 0);
}

QTEST_MAIN(TestButtonStyles)
#include "tst_ButtonStyles.moc"
