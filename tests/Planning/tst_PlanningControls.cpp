// The shared planning controls in the real QML engine, offscreen: the text button's hover
// underline and single press, the shake's rest positions, the field style's height.

#include "tests/Brand/ViewTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Loads small QML snippets built on Morvane.Planning into a test window and checks the controls
// from outside, through object names, property values and simulated mouse input. Each test creates
// its own ViewHarness, loads its snippet and stops at a null root, so no window or item carries
// over to the next test. The plugin imports link the static QML modules into the executable, which
// the snippets' import statements rely on.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)

class TestPlanningControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The snippet's root counts clicks in `presses`, which lets the test tell a single press from
    // none or two.
    void textButtonUnderlinesUnderThePointer()
    {
        ViewHarness h(QSize(300, 200));
        QQuickItem *root = h.load(R"(
import QtQuick
import Morvane.Planning
Item {
    width: 300; height: 200
    property int presses: 0
    MVTextButton { objectName: "button"; x: 20; y: 20; title: "Behalten"; onClicked: parent.presses++ }
})");
        QVERIFY(root);
        auto *button = h.find(root, u"button"_s);
        auto *label = h.find(root, u"label"_s);
        QVERIFY(button && label);
        QVERIFY(button->height() >= 44);
        QCOMPARE(label->property("text").toString(), u"Behalten"_s);
        // As plain text, a title holding markup such as <b> appears as typed.
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(!label->property("font").value<QFont>().underline());

        // Hover changes arrive through the event loop, so both checks poll. The second point lies
        // near the window's far corner, away from the button at (20, 20).
        QTest::mouseMove(&h.window(), centreOf(button));
        QTRY_VERIFY(label->property("font").value<QFont>().underline());
        QTest::mouseMove(&h.window(), QPoint(280, 180));
        QTRY_VERIFY(!label->property("font").value<QFont>().underline());

        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(button));
        QCOMPARE(root->property("presses").toInt(), 1);
    }

    void shakeRestsAtWholeValues()
    {
        ViewHarness h(QSize(200, 100));
        QQuickItem *root = h.load(R"(
import QtQuick
import Morvane.Planning
Rectangle {
    id: box
    width: 50; height: 50; x: 40
    property real progress: 0
    transform: ShakeEffect { objectName: "shake"; progress: box.progress }
})");
        QVERIFY(root);
        QObject *shake = root->findChild<QObject *>(u"shake"_s);
        QVERIFY(shake);
        // The pairs fit 8 * sin(6 * pi * progress): 1/12 gives sin(pi / 2), so 8, and 3/12 gives
        // sin(3 * pi / 2), so -8.
        const QList<std::pair<double, double>> cases{{0, 0}, {1, 0}, {2, 0}, {1.0 / 12, 8}, {3.0 / 12, -8}, {0.5, 0}};
        for (const auto &[progress, x] : cases) {
            root->setProperty("progress", progress);
            QVERIFY2(std::abs(shake->property("x").toDouble() - x) < 1e-6, qPrintable(QString::number(progress)));
        }
        // The view itself never moves; only its drawing is translated.
        QCOMPARE(root->x(), 40.0);
    }

    void fieldStyleIsAtLeast56High_data()
    {
        QTest::addColumn<double>("textScale");
        QTest::addColumn<bool>("secure");
        QTest::addRow("plain") << 1.0 << false;
        QTest::addRow("password") << 1.0 << true;
        QTest::addRow("large text") << 3.0 << false;
    }
    void fieldStyleIsAtLeast56High()
    {
        QFETCH(double, textScale);
        QFETCH(bool, secure);
        ViewHarness h(QSize(400, 300));
        QQuickItem *root = h.load(QByteArray(R"(
import QtQuick
import Morvane.Planning
MVField { width: 300; placeholderText: "Suchen"; text: "Brot"; textScale: )")
                                  + QByteArray::number(textScale)
                                  + (secure ? "; echoMode: TextInput.Password }" : " }"));
        QVERIFY(root);
        QVERIFY(root->height() >= 56);
        // At three times the text size the field has to grow, so 56 is a lower bound and not a
        // fixed height.
        if (textScale > 2)
            QVERIFY(root->height() > 56);
        QCOMPARE(root->property("leftPadding").toDouble(), 16.0);
        QCOMPARE(root->property("rightPadding").toDouble(), 16.0);
    }
};

QTEST_MAIN(TestPlanningControls)
#include "tst_PlanningControls.moc"
