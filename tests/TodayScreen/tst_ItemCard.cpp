// The item card: when a tick jumps and when the pose follows, the keyframes of the jump, the
// star burst and the trio's dance as the real QML declares them, and the card drawn offscreen
// through its jump. MORVANE_TODAYSCREEN_RENDER_DIR=/some/dir keeps the frames as PNG.

#include "tests/support/RingCheck.h"
#include "DesignKit/Foundation/KeyframeAnimator.h"
#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/TodayScreen/ItemCardState.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ComposerPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;
using DesignKit::DKKeyframeTrack;

namespace {

PlanItem planItem(bool done)
{
    PlanItem item;
    item.id = 7;
    item.title = u"Steuererklärung abschicken"_s;
    item.done = done;
    return item;
}

// A state as QML makes it: the first `done` set before the component completes.
std::unique_ptr<ItemCardState> cardState(bool done, bool reduceMotion)
{
    auto state = std::make_unique<ItemCardState>();
    state->classBegin();
    state->setDone(done);
    state->setReduceMotion(reduceMotion);
    state->componentComplete();
    return state;
}

void keep(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("MORVANE_TODAYSCREEN_RENDER_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + u".png"_s));
    }
}

struct CardHarness
{
    bool load(const QByteArray &qml, const QVariantMap &properties)
    {
        engine.addImportPath(u"qrc:/qt/qml"_s);
        window.resize(480, 200);
        window.setColor(Qt::white);
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(u"qrc:/item-card-test.qml"_s));
        root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!root) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        root->setParentItem(window.contentItem());
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    DKKeyframeTrack *track(const QString &name) const { return root->findChild<DKKeyframeTrack *>(name); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

} // namespace

class TestItemCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only open → done jumps, never under reduce motion, never over a running jump.
    void jumpGate_data()
    {
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<QList<bool>>("changes");
        QTest::addColumn<int>("jumps");
        QTest::addColumn<QString>("pose"); // at once, before the pose follows

        QTest::addRow("first shown done") << true << false << QList<bool>{} << 0 << u"done"_s;
        QTest::addRow("first shown open") << false << false << QList<bool>{} << 0 << u"waiting"_s;
        QTest::addRow("tick") << false << false << QList<bool>{true} << 1 << u"waiting"_s;
        QTest::addRow("untick") << true << false << QList<bool>{false} << 0 << u"done"_s;
        QTest::addRow("tick under reduce motion") << false << true << QList<bool>{true} << 0 << u"waiting"_s;
        QTest::addRow("done, open, done within the jump")
            << false << false << QList<bool>{true, false, true} << 1 << u"waiting"_s;
    }
    void jumpGate()
    {
        QFETCH(bool, initial);
        QFETCH(bool, reduceMotion);
        QFETCH(QList<bool>, changes);
        QFETCH(int, jumps);
        QFETCH(QString, pose);

        auto state = cardState(initial, reduceMotion);
        for (bool done : changes)
            state->setDone(done);
        QCOMPARE(state->jumps(), jumps);
        QCOMPARE(state->isJumping(), jumps > 0);
        QCOMPARE(state->pose(), pose);
        // The pose follows the last change 0.1 s later, also under reduce motion.
        QTRY_COMPARE_WITH_TIMEOUT(state->pose(), ItemCardState::poseFor(state->done()), 1000);
    }

    // Done and back within 0.1 s: the first pose change is dropped and the pose never moves.
    void poseChangeReplacedBeforeItFollows()
    {
        auto state = cardState(false, false);
        QSignalSpy pose(state.get(), &ItemCardState::poseChanged);
        state->setDone(true);
        state->setDone(false);
        QVERIFY(!pose.wait(300));
        QCOMPARE(state->pose(), u"waiting"_s);
    }

    // Once a jump has ended the next tick plays it again.
    void nextTickJumpsAgain()
    {
        auto state = cardState(false, false);
        state->setDone(true);
        QSignalSpy jumping(state.get(), &ItemCardState::isJumpingChanged);
        QVERIFY(jumping.wait(2000));
        QVERIFY(!state->isJumping());
        state->setDone(false);
        state->setDone(true);
        QCOMPARE(state->jumps(), 2);
    }

    // The keyframes as the card, the burst and the trio declare them: each track starts and ends
    // at rest, passes its marks, and lasts as long as its steps.
    void keyframeTracksEndAtRest_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("track");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("rest");
        QTest::addColumn<double>("markTime");
        QTest::addColumn<double>("markValue");

        const QByteArray card = "import QtQuick\nimport Morvane.TodayScreen\n"
                                "ItemCardView { width: 440; item: ({ title: \"Brief\", done: false }) }";
        const QByteArray trio = "import QtQuick\nimport Morvane.TodayScreen\nDancingTrio { }";
        QTest::addRow("lift") << card << u"liftTrack"_s << 0.56 << 0.0 << 0.18 << -18.0;
        QTest::addRow("squash x") << card << u"squashXTrack"_s << 0.56 << 1.0 << 0.08 << 0.96;
        QTest::addRow("squash y") << card << u"squashYTrack"_s << 0.56 << 1.0 << 0.36 << 0.97;
        QTest::addRow("stars") << card << u"starProgress"_s << 0.6 << 1.0 << 0.3 << 0.5;
        QTest::addRow("plus one") << card << u"plusOneProgress"_s << 0.6 << 1.0 << 0.45 << 0.75;
        QTest::addRow("trio tilt") << trio << u"tiltTrack"_s << 1.3 << 0.0 << 1.0 << -6.0;
        QTest::addRow("trio lift") << trio << u"danceLiftTrack"_s << 1.2 << 0.0 << 0.6 << -14.0;
    }
    void keyframeTracksEndAtRest()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, track);
        QFETCH(double, duration);
        QFETCH(double, rest);
        QFETCH(double, markTime);
        QFETCH(double, markValue);

        CardHarness h;
        QVERIFY(h.load(qml, {}));
        DKKeyframeTrack *t = h.track(track);
        QVERIFY2(t, qPrintable(track));
        const auto &curve = t->track();
        QCOMPARE(curve.duration(), duration);
        QVERIFY(std::abs(curve.value(markTime) - markValue) < 1e-6);
        QCOMPARE(curve.value(duration), rest);
        QCOMPARE(curve.value(duration + 1), rest);
        QVERIFY(std::abs(curve.velocity(duration)) < 1e-6 || track.contains(u"Progress"_s));
        const double initial = track.contains(u"Progress"_s) ? 0.0 : rest;
        QCOMPARE(curve.value(0), initial);
    }

    // A tick on the card in the engine: the jump runs; unticked, nothing jumps; the display-only
    // card reads as one element with the same label.
    void cardAnswersTheTick()
    {
        CardHarness h;
        QVERIFY(h.load("import QtQuick\nimport Morvane.TodayScreen\n"
                       "ItemCardView { width: 440; slot: 0 }",
                       {{u"item"_s, QVariant::fromValue(planItem(false))}}));
        QCOMPARE(h.root->property("spokenLabel").toString(), u"Das Wichtigste: Steuererklärung abschicken"_s);
        QCOMPARE(h.root->property("pose").toString(), u"waiting"_s);
        auto *animator = h.root->findChild<DesignKit::DKKeyframeAnimator *>(u"jumpAnimator"_s);
        QVERIFY(animator);
        QSignalSpy toggled(h.root.get(), SIGNAL(toggle()));
        QTest::mouseClick(&h.window, Qt::LeftButton, {}, QPoint(200, 40));
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(h.root->property("jumps").toInt(), 0); // the card waits for the model's answer

        h.root->setProperty("item", QVariant::fromValue(planItem(true)));
        QCOMPARE(h.root->property("jumps").toInt(), 1);
        QVERIFY(animator->running());
        QTRY_COMPARE_WITH_TIMEOUT(h.root->property("pose").toString(), u"done"_s, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!animator->running(), 2000);

        h.root->setProperty("item", QVariant::fromValue(planItem(false)));
        QCOMPARE(h.root->property("jumps").toInt(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(h.root->property("pose").toString(), u"waiting"_s, 1000);
    }

    // A held Space or Return ticks once per press: the key's auto-repeat does nothing.
    void aHeldKeyTicksOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("Space") << int(Qt::Key_Space);
        QTest::addRow("Return") << int(Qt::Key_Return);
    }
    void aHeldKeyTicksOnce()
    {
        QFETCH(int, key);
        CardHarness h;
        QVERIFY(h.load("import QtQuick\nimport Morvane.TodayScreen\n"
                       "ItemCardView { width: 440; slot: 0 }",
                       {{u"item"_s, QVariant::fromValue(planItem(false))}}));
        h.window.requestActivate();
        h.root->forceActiveFocus();
        QTRY_VERIFY(h.root->hasActiveFocus());
        QSignalSpy toggled(h.root.get(), SIGNAL(toggle()));
        const QString text = key == Qt::Key_Space ? u" "_s : u"\r"_s;
        for (bool repeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
            QGuiApplication::sendEvent(&h.window, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QGuiApplication::sendEvent(&h.window, &release);
        QCOMPARE(toggled.size(), 1);
        QTest::keyClick(&h.window, Qt::Key(key));
        QCOMPARE(toggled.size(), 2);
    }

    // The card is a Tab stop whose ring shows under keyboard focus: a click on the focused card
    // hides the ring, the next key brings it back; Space and Return tick.
    void ringUnderKeyboardFocus()
    {
        CardHarness h;
        QVERIFY(h.load("import QtQuick\nimport Morvane.TodayScreen\n"
                       "ItemCardView { width: 440; slot: 0 }",
                       {{u"item"_s, QVariant::fromValue(planItem(false))}}));
        h.window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        QQuickItem *ring = h.root->findChild<QQuickItem *>(u"focusRing"_s);
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());
        QTest::keyClick(&h.window, Qt::Key_Tab);
        QVERIFY(h.root->hasActiveFocus());
        QVERIFY(ring->isVisible());
        QSignalSpy toggled(h.root.get(), SIGNAL(toggle()));
        QTest::mouseClick(&h.window, Qt::LeftButton, {}, QPoint(200, 40));
        QCOMPARE(toggled.size(), 1);
        QVERIFY(!ring->isVisible());
        QTest::keyClick(&h.window, Qt::Key_Space);
        QCOMPARE(toggled.size(), 2);
        QVERIFY(ring->isVisible());
        QTest::keyClick(&h.window, Qt::Key_Return);
        QCOMPARE(toggled.size(), 3);
    }

    // Keyboard focus shows on a link row: renders with and without it differ.
    void linkRowRingUnderKeyboardFocus()
    {
        CardHarness h;
        QVERIFY(h.load("import QtQuick\nimport Morvane.TodayScreen\n"
                       "LinkRow { x: 40; y: 40; width: 300; text: \"Was heißt das?\" }", {}));
        h.window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        const QString fault = ringFault(&h.window, h.root.get());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The jump, the stars and the "+1" drawn at a few moments; the card keeps its footprint.
    void jumpFrames()
    {
        CardHarness h;
        QVERIFY(h.load("import QtQuick\nimport Morvane.TodayScreen\n"
                       "ItemCardView { x: 20; y: 60; width: 440; slot: 1; kicker: \"Das Wichtigste\" }",
                       {{u"item"_s, QVariant::fromValue(planItem(false))}}));
        keep(h.window.grabWindow(), u"item-card-open"_s);
        h.root->setProperty("item", QVariant::fromValue(planItem(true)));
        QTRY_COMPARE_WITH_TIMEOUT(h.root->property("pose").toString(), u"done"_s, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!h.root->findChild<DesignKit::DKKeyframeAnimator *>(u"jumpAnimator"_s)->running(), 2000);
        const QList<DKKeyframeTrack *> tracks = h.root->findChildren<DKKeyframeTrack *>();
        QCOMPARE(tracks.size(), 5);
        QImage first;
        for (const double t : {0.0, 0.09, 0.18, 0.3, 0.45, 0.6}) {
            for (DKKeyframeTrack *track : tracks)
                track->show(t);
            const QImage frame = h.window.grabWindow();
            if (t == 0.0)
                first = frame;
            else if (t == 0.18)
                QVERIFY(frame != first); // lifted, stars out
            keep(frame, u"item-card-jump-%1"_s.arg(t, 0, 'f', 2));
        }
    }
};

QTEST_MAIN(TestItemCard)
#include "tst_ItemCard.moc"
