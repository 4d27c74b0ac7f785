/*
 * Checks the clip's timeline as plain functions of time at hand-picked moments, then the scene
 * that draws from it. Times are in seconds and positions in a space of 360 x 640 points, which
 * image(2) turns into 720 x 1280 pixels. Rows sit on and just beside the moments where something
 * starts or ends, so they fix which side of a limit is included. The later cases compare whole
 * pictures, including a scene moved back and forth in time against freshly made ones. No case
 * depends on another.
 */
#include "Morvane/Brand/Brand.h"
#include "Morvane/Duel/DiagonalSplit.h"
#include "Morvane/Duel/DuelClipScene.h"

#include <QTest>

#include <cmath>

using namespace Morvane;
using namespace Qt::StringLiterals;
namespace TL = Morvane::DuelClipTimeline;

// Lets a side be stored in the test data columns. It has to stand outside every namespace.
Q_DECLARE_METATYPE(Morvane::DuelClipSide)

namespace {

// The item count can be given, unlike name, slot, points and ticks, which must be. The figure and
// the image keep their defaults.
DuelClipPlayer player(const QString &name, PlayerSlot slot, int points, int ticks, int items = 3)
{
    DuelClipPlayer p;
    p.name = name;
    p.slot = slot;
    p.points = points;
    p.ticks = ticks;
    p.items = items;
    return p;
}

// The pictures are read straight from the drawing with no video codec between, so 3 levels per
// channel are enough.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

const Brand::Colors &light()
{
    return Brand::colors(Brand::ColorScheme::Light);
}

} // namespace

class TestClipScene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The columns rest at 97.2 and 262.8, mirrored about the middle at 180. They start 252 further
    // out: 97.2 - 252 = -154.8 and 262.8 + 252 = 514.8. Times before the start or after the
    // arrival must hold the end values and not run on.
    void columns_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addRow("start: 252 points outside") << 0.0 << -154.8 << 514.8;
        QTest::addRow("before the start stays clamped") << -3.0 << -154.8 << 514.8;
        QTest::addRow("in place at 0.9") << 0.9 << 97.2 << 262.8;
        QTest::addRow("after the end stays") << 12.0 << 97.2 << 262.8;
    }
    void columns()
    {
        QFETCH(double, t);
        QFETCH(double, left);
        QFETCH(double, right);
        QVERIFY(std::abs(TL::columnX(DuelClipSide::left, t) - left) < 1e-9);
        QVERIFY(std::abs(TL::columnX(DuelClipSide::right, t) - right) < 1e-9);
    }

    // The curve starts at 0 and ends at exactly 1 but goes above 1 on the way, so whatever it
    // moves passes its target and comes back. Code using it must not assume values within 0 to 1.
    void easingOvershoots()
    {
        QCOMPARE(TL::easeOutBack(0), 0.0);
        QCOMPARE(TL::easeOutBack(1), 1.0);
        QVERIFY(TL::easeOutBack(0.6) > 1.05);
    }

    // The scale falls in a straight line from 2.4 to 1 between 0.9 and 1.15 s. At 1.1 s, 0.2 of
    // the 0.25 s are over, which is 0.8 of the way, so it is 2.4 - 1.4 * 0.8 = 1.28. The shake is
    // 4 * sin(90 t) in radians, so 0.9 s gives sin(81). At 0.9 s the shake already runs while the
    // scale is still 0.
    void versus_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("shake");
        QTest::addRow("hidden before 0.9") << 0.5 << 0.0 << 0.0;
        QTest::addRow("still hidden at 0.9, shake begins") << 0.9 << 0.0 << 4 * std::sin(81.0);
        QTest::addRow("half way") << 1.025 << 1.7 << 4 * std::sin(92.25);
        QTest::addRow("shake ends at 1.1 included") << 1.1 << 2.4 - 1.4 * 0.8 << 4 * std::sin(99.0);
        QTest::addRow("own size, no shake") << 1.15 << 1.0 << 0.0;
        QTest::addRow("late") << 8.0 << 1.0 << 0.0;
    }
    void versus()
    {
        QFETCH(double, t);
        QFETCH(double, scale);
        QFETCH(double, shake);
        QVERIFY2(std::abs(TL::vsScale(t) - scale) < 1e-9, qPrintable(QString::number(TL::vsScale(t))));
        QVERIFY(std::abs(TL::shake(t) - shake) < 1e-9);
    }

    // The left side's ticks land at 1.6, 2.5 and 3.4 s, 0.9 s apart, and the right side's 0.45 s
    // later, from 2.05 s. The landing moment itself counts. The count stops at the number of
    // ticks, and a negative number counts as none.
    void landed_data()
    {
        QTest::addColumn<DuelClipSide>("side");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("landed");
        QTest::addRow("left lands first") << DuelClipSide::left << 3 << 1.8 << 1;
        QTest::addRow("right 0.45 s behind") << DuelClipSide::right << 3 << 1.8 << 0;
        QTest::addRow("right lands at 2.05") << DuelClipSide::right << 3 << 2.05 << 1;
        QTest::addRow("left second at 2.5") << DuelClipSide::left << 3 << 2.5 << 2;
        QTest::addRow("all land by the end") << DuelClipSide::right << 4 << 9.0 << 4;
        QTest::addRow("no ticks") << DuelClipSide::left << 0 << 9.0 << 0;
        QTest::addRow("negative ticks") << DuelClipSide::left << -2 << 9.0 << 0;
    }
    void landed()
    {
        QFETCH(DuelClipSide, side);
        QFETCH(int, ticks);
        QFETCH(double, t);
        QFETCH(int, landed);
        QCOMPARE(TL::landedCount(side, ticks, t), landed);
    }

    // Each landing starts a jump of 0.4 s that peaks at 1 after 0.2 s. The second tick on the left
    // lands at 2.5 s, so its top is at 2.7 s. The third lands at 3.4 s, and by 6 s nothing moves
    // any more.
    void jump_data()
    {
        QTest::addColumn<DuelClipSide>("side");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("jump");
        QTest::addRow("0 at landing") << DuelClipSide::left << 1.6 << 0.0;
        QTest::addRow("top at 0.2 s") << DuelClipSide::left << 1.8 << 1.0;
        QTest::addRow("0 at 0.4 s") << DuelClipSide::left << 2.0 << 0.0;
        QTest::addRow("right top later") << DuelClipSide::right << 2.25 << 1.0;
        QTest::addRow("right still at 1.8") << DuelClipSide::right << 1.8 << 0.0;
        QTest::addRow("second tick") << DuelClipSide::left << 2.7 << 1.0;
        QTest::addRow("past the last tick") << DuelClipSide::left << 6.0 << 0.0;
    }
    void jump()
    {
        QFETCH(DuelClipSide, side);
        QFETCH(double, t);
        QFETCH(double, jump);
        QVERIFY(std::abs(TL::jump(side, 3, t) - jump) < 1e-9);
        // Without ticks there is no landing to start a jump, at whatever time the row asks.
        QCOMPARE(TL::jump(side, 0, t), 0.0);
    }

    // The shown number is points times landed ticks divided by all ticks, rounded. With 7 points
    // and 3 ticks that gives 2.33 as 2, then 4.67 as 5, then 7; with 5 and 2 the first step is 2.5
    // and shows 3. Without ticks there is nothing to divide by, so the full number appears at once
    // at 5.6 s.
    void points_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("shown");
        QTest::addRow("7 over 3: none landed") << 7 << 3 << 1.5 << 0;
        QTest::addRow("7 over 3: 2.33 is 2") << 7 << 3 << 1.6 << 2;
        QTest::addRow("7 over 3: 4.67 is 5") << 7 << 3 << 2.5 << 5;
        QTest::addRow("7 over 3: all") << 7 << 3 << 3.4 << 7;
        QTest::addRow("half away from zero") << 5 << 2 << 1.6 << 3;
        QTest::addRow("no ticks: 0 before 5.6") << 9 << 0 << 5.59 << 0;
        QTest::addRow("no ticks: all at 5.6") << 9 << 0 << 5.6 << 9;
        QTest::addRow("zero points with ticks") << 0 << 3 << 9.0 << 0;
    }
    void points()
    {
        QFETCH(int, points);
        QFETCH(int, ticks);
        QFETCH(double, t);
        QFETCH(int, shown);
        // Only the left side is asked, so the right side's delay does not enter the times in the
        // rows.
        QCOMPARE(TL::shownPoints(DuelClipSide::left, player(u"A"_s, PlayerSlot::a, points, ticks), t), shown);
    }

    // In a tie both sides count as winners, so both grow to 1.22 and neither turns. Otherwise the
    // loser shrinks to 0.86 and turns by 9, negative on the left and positive on the right.
    void verdict_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<double>("leftScale");
        QTest::addColumn<double>("rightScale");
        QTest::addColumn<double>("leftTurn");
        QTest::addColumn<double>("rightTurn");
        QTest::addRow("tie at zero: both grow") << 0 << 0 << 1.22 << 1.22 << 0.0 << 0.0;
        QTest::addRow("tie: both grow") << 5 << 5 << 1.22 << 1.22 << 0.0 << 0.0;
        QTest::addRow("left wins") << 6 << 2 << 1.22 << 0.86 << 0.0 << 9.0;
        QTest::addRow("right wins") << 1 << 4 << 0.86 << 1.22 << -9.0 << 0.0;
    }
    void verdict()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(double, leftScale);
        QFETCH(double, rightScale);
        QFETCH(double, leftTurn);
        QFETCH(double, rightTurn);
        const DuelClipPlayer l = player(u"A"_s, PlayerSlot::a, left, 1);
        const DuelClipPlayer r = player(u"B"_s, PlayerSlot::b, right, 1);
        // Asked from both sides, as each answer is independent: a tie makes both true.
        const bool lw = TL::isWinner(l, r), rw = TL::isWinner(r, l);
        QVERIFY(std::abs(TL::figureScale(lw, 9) - leftScale) < 1e-9);
        QVERIFY(std::abs(TL::figureScale(rw, 9) - rightScale) < 1e-9);
        QVERIFY(std::abs(TL::figureRotation(DuelClipSide::left, lw, 9) - leftTurn) < 1e-9);
        QVERIFY(std::abs(TL::figureRotation(DuelClipSide::right, rw, 9) - rightTurn) < 1e-9);
        // At 5.6 s the winner still has its own size, so the change starts from 1 without a step.
        QCOMPARE(TL::figureScale(lw, 5.6), 1.0);
    }

    // The two limits differ: the trophy is there at exactly 5.8 s, but the wordmark only after 7.4
    // s. The trophy comes down from 38.4 to 115.2 points, which are 0.06 and 0.18 of the height.
    // The wordmark starts 120 points away and is in place by 7.8 s.
    void trophyAndWordmark()
    {
        QVERIFY(!TL::trophyShown(5.79));
        QVERIFY(TL::trophyShown(5.8));
        QVERIFY(std::abs(TL::trophyY(5.8) - 640 * 0.06) < 1e-9);
        QVERIFY(std::abs(TL::trophyY(7) - 640 * 0.18) < 1e-9);
        QVERIFY(!TL::wordmarkShown(7.4));
        QVERIFY(TL::wordmarkShown(7.41));
        QVERIFY(std::abs(TL::wordmarkOffset(7.4) - 120) < 1e-9);
        QCOMPARE(TL::wordmarkOffset(7.8), 0.0);
    }

    // The initial is the first character as a reader sees it, in upper case, not the first code
    // unit. An e with a separate accent stays whole, and the family is five code points held
    // together by joiners. Cutting either would draw a bare letter or a broken symbol.
    void initial_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::addRow("plain") << u"mia"_s << u"M"_s;
        QTest::addRow("umlaut") << u"östen"_s << u"Ö"_s;
        QTest::addRow("combining accent") << u"e\u0301va"_s << u"E\u0301"_s;
        QTest::addRow("emoji family") << u"\U0001F468\u200D\U0001F469\u200D\U0001F467 X"_s
                                      << u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s;
        QTest::addRow("empty") << QString() << QString();
    }
    void initial()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(TL::initial(name), initial);
    }

    // The dividing edge passes through the middle at 180 and leans by d, about 68.02, to each
    // side: it meets the top at about 248.02 and the bottom at about 111.98. The five elements are
    // the four corners and the line that closes the shape.
    void diagonal()
    {
        const QPainterPath path = diagonalSplit(QRectF(0, 0, 360, 640));
        const double d = 640 * 0.2125565616700221 / 2;
        QCOMPARE(path.elementCount(), 5);
        QCOMPARE(QPointF(path.elementAt(1)), QPointF(180 + d, 0));
        QCOMPARE(QPointF(path.elementAt(2)), QPointF(180 - d, 640));
        QCOMPARE(QPointF(path.elementAt(3)), QPointF(0, 640));
    }

    void equality()
    {
        DuelClipPlayer a = player(u"A"_s, PlayerSlot::a, 1, 1);
        DuelClipPlayer b = a;
        b.image = QImage(4, 4, QImage::Format_RGB32); // ignored for the initial
        QVERIFY(a == b);
        // Both are changed together so that the image is the only difference left. For a photo it
        // is part of what is drawn, so it has to count.
        a.figure = b.figure = DuelClipPlayer::FigureKind::photo;
        QVERIFY(!(a == b));
    }

    // Pixel (10, 1270) is point (5, 635) at scale 2, close to the lower corner. The row at 7.4 s
    // holds the bar to its late start: the player's colour must still be there.
    void frames_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("left lower corner: player A") << 0.0 << QPoint(10, 1270) << light().playerA;
        QTest::addRow("right lower corner: player B") << 0.0 << QPoint(710, 1270) << light().playerB;
        QTest::addRow("wordmark bar at the end") << 9.0 << QPoint(20, 1270) << light().surface;
        QTest::addRow("no bar at 7.4") << 7.4 << QPoint(710, 1270) << light().playerB;
    }
    void frames()
    {
        QFETCH(double, t);
        QFETCH(QPoint, pixel);
        QFETCH(QColor, colour);
        const QImage image = DuelClipScene(player(u"Mia"_s, PlayerSlot::a, 7, 3),
                                           player(u"Jo"_s, PlayerSlot::b, 4, 2), t).image(2);
        QCOMPARE(image.size(), QSize(720, 1280));
        QVERIFY2(near(image.pixelColor(pixel), colour), qPrintable(image.pixelColor(pixel).name()));
        // Saves the pictures for viewing when the variable names an existing folder. The time in
        // the file name keeps the rows apart.
        if (const QByteArray dir = qgetenv("DUEL_CLIP_FRAMES"); !dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + u"/scene-"_s + QString::number(t) + u".png"_s);
    }

    // One scene moved from time to time (as the renderer does) draws what a fresh scene draws,
    // in any order of times: the pictures kept between frames never go stale.
    void reusedSceneDrawsLikeAFreshOne()
    {
        // A player with a photo and one without, so that both kinds of figure pass through the
        // reused scene.
        DuelClipPlayer photo = player(u"Mia"_s, PlayerSlot::a, 4, 4);
        photo.figure = DuelClipPlayer::FigureKind::photo;
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        photo.image = picture;
        const DuelClipPlayer right = player(u"Jo"_s, PlayerSlot::b, 7, 3);
        DuelClipScene reused(photo, right, 0);
        // Never filled or cleared, so each pass has to paint every pixel. Anything left from the
        // time before would differ from the fresh picture.
        QImage frame(720, 1280, QImage::Format_RGB32);
        // The times first run forward through the phases and then jump back, from 9.0 to 5.8 and
        // 1.8, so a picture kept from a later phase would show up in an earlier one.
        for (double t : {0.0, 0.5, 1.0, 2.2, 5.7, 5.9, 6.5, 9.0, 5.8, 1.8, 6.0, 0.95}) {
            reused.setTime(t);
            QVERIFY(reused.paintInto(frame));
            // Exact equality without a tolerance: both pictures come from the same drawing steps
            // at the same scale.
            QVERIFY2(frame == DuelClipScene(photo, right, t).image(2), qPrintable(QString::number(t)));
        }
        // A copy draws the same.
        const DuelClipScene copy = reused;
        QCOMPARE(copy.image(2), reused.image(2));

        // Targets that must be refused: one without pixels, one in a format with alpha, and one
        // whose 720 x 1000 shape does not match the scene's 9 to 16.
        QImage empty;
        QImage small(360, 640, QImage::Format_RGB32);
        // Filled with black first, so that the player's colour found below can only come from this
        // paint call.
        small.fill(Qt::black);
        QImage alpha(720, 1280, QImage::Format_ARGB32);
        QImage odd(720, 1000, QImage::Format_RGB32);
        for (QImage *target : {&empty, &alpha, &odd})
            QVERIFY(!reused.paintInto(*target));
        // Another scale is another picture, drawn as well.
        QVERIFY(reused.paintInto(small));
        // At scale 1 this is the same point as pixel (10, 1270) at scale 2. The scene still stands
        // at 0.95 s, long before the wordmark bar.
        QCOMPARE(small.pixelColor(5, 635), light().playerA);
    }

    // Input at the edges: a photo that is not square, a name of 200 wide letters, nine ticks for
    // two points with a single item, and a figure kind whose image was never set.
    void figuresAndBadInput()
    {
        DuelClipPlayer photo = player(u"Mia"_s, PlayerSlot::a, 2, 1);
        photo.figure = DuelClipPlayer::FigureKind::photo;
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::red);
        photo.image = picture;
        DuelClipPlayer blob = player(QString(200, u'W'), PlayerSlot::b, 2, 9, 1);
        blob.figure = DuelClipPlayer::FigureKind::blob; // no image: the initial stands in
        // Times before the start, far past the end and not a number. NaN makes every ordered
        // comparison false, so it can slip past limits that are written as comparisons.
        for (double t : {-1.0, 1.8, 5.9, 9.0, 100.0, std::nan("")}) {
            const QImage image = DuelClipScene(photo, blob, t).image(2);
            // Only the size is checked: these inputs must still give a complete picture, whatever
            // it shows.
            QCOMPARE(image.size(), QSize(720, 1280));
            if (const QByteArray dir = qgetenv("DUEL_CLIP_FRAMES"); !dir.isEmpty())
                image.save(QString::fromLocal8Bit(dir) + u"/figures-"_s + QString::number(t) + u".png"_s);
        }
    }
};

// Supplies main with the application object and runs the slots in the order they are declared.
QTEST_MAIN(TestClipScene)
#include "tst_ClipScene.moc"
