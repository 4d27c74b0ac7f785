// Keyboard focus in the brand kit: the scroll rule that keeps the focused item in view, pages
// that follow the focus, buttons that Return presses, and the rings that only keyboard focus
// draws (focused and unfocused renders of each control differ).

#include "Morvane/Brand/FollowFocus.h"
#include "tests/Brand/ViewTestSupport.h"
#include "tests/support/TabWalk.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Qt::StringLiterals;

namespace {

// One brand control in a shown, active window; nothing has the keyboard yet.
QQuickItem *loadActive(ViewHarness &h, const QString &control)
{
    QQuickItem *item = h.load((u"import QtQuick\nimport Morvane.Brand\n"_s + control).toUtf8());
    if (!item)
        return nullptr;
    h.window().requestActivate();
    return QTest::qWaitForWindowActive(&h.window()) ? item : nullptr;
}

// The brand's buttons as rows of a test table.
void brandButtons()
{
    QTest::addColumn<QString>("qml");
    QTest::addRow("chunky button") << u"ChunkyButtonStyle { x: 40; y: 40; width: 200; text: \"Los\" }"_s;
    QTest::addRow("ghost button") << u"GhostButtonStyle { x: 40; y: 40; width: 200; text: \"Später\" }"_s;
}

} // namespace

class TestFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void revealed_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("start");
        QTest::addColumn<qreal>("end");
        QTest::addColumn<qreal>("expected");
        // A view 300 long over content 1000 long; margin 16.
        QTest::addRow("in view") << 0.0 << 100.0 << 150.0 << 0.0;
        QTest::addRow("below") << 0.0 << 400.0 << 450.0 << 166.0;
        QTest::addRow("above") << 500.0 << 400.0 << 450.0 << 384.0;
        QTest::addRow("near the top edge") << 0.0 << 4.0 << 40.0 << 0.0;
        QTest::addRow("past the end") << 0.0 << 960.0 << 1000.0 << 700.0;
        QTest::addRow("taller than the view") << 0.0 << 400.0 << 800.0 << 384.0;
        QTest::addRow("just inside the margin") << 100.0 << 116.0 << 384.0 << 100.0;
    }
    void revealed()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, start);
        QFETCH(qreal, end);
        QFETCH(qreal, expected);
        QCOMPARE(MVFollowFocus::revealed(position, 300, 1000, start, end), expected);
        // Content that fits never scrolls.
        QCOMPARE(MVFollowFocus::revealed(0, 300, 200, start, end), 0.0);
    }

    // Tab walks a page taller than the window: every stop is scrolled into view, and the
    // chain comes round without a trap, backwards too.
    void screenFollowsTheFocus()
    {
        ViewHarness h(QSize(400, 300));
        QQuickItem *root = h.load(R"(
            import QtQuick
            import QtQuick.Layouts
            import Morvane.Brand
            ScreenModifier {
                width: 400; height: 300
                ColumnLayout {
                    width: parent.width
                    spacing: 40
                    Repeater {
                        model: 12
                        ChunkyButtonStyle { objectName: "button" + index; required property int index
                                            Layout.fillWidth: true; text: "Knopf " + index }
                    }
                }
            })");
        QVERIFY(root);
        h.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&h.window()));
        const TabWalk forward = TabWalk::run(&h.window());
        QVERIFY(forward.cycles);
        QCOMPARE(forward.stops.size(), 12);
        QCOMPARE(forward.names().first(), u"button0"_s);
        QCOMPARE(forward.names().last(), u"button11"_s);
        QVERIFY2(forward.allVisible(), qPrintable(forward.hidden().join(u", ")));
        const TabWalk back = TabWalk::run(&h.window(), true);
        QVERIFY(back.cycles);
        QVERIFY2(back.allVisible(), qPrintable(back.hidden().join(u", ")));
        QCOMPARE(back.names().first(), u"button11"_s);
    }

    // Return and Enter press a focused button as Space does; a held Return presses once.
    void returnPressesTheFocusedButton_data() { brandButtons(); }
    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, qml);
        ViewHarness h(QSize(300, 160));
        QQuickItem *button = loadActive(h, qml);
        QVERIFY(button);
        QSignalSpy clicked(button, SIGNAL(clicked()));
        QTest::keyClick(&h.window(), Qt::Key_Return);
        QCOMPARE(clicked.size(), 0); // nothing has the keyboard yet
        QTest::keyClick(&h.window(), Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());
        QTest::keyClick(&h.window(), Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
        QTest::keyClick(&h.window(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicked.size(), 2);
        QTest::keyClick(&h.window(), Qt::Key_Space);
        QCOMPARE(clicked.size(), 3);
        QTest::keyPress(&h.window(), Qt::Key_Return);
        QTest::keyPress(&h.window(), Qt::Key_Return, Qt::NoModifier, -1); // held
        QTest::keyRelease(&h.window(), Qt::Key_Return);
        QCOMPARE(clicked.size(), 4);
        // With a modifier it is no press.
        QTest::keyClick(&h.window(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicked.size(), 4);
    }

    // The ring shows only under keyboard focus: renders with and without it differ, and the
    // ring goes with the focus.
    void ringOnlyUnderKeyboardFocus_data() { brandButtons(); }
    void ringOnlyUnderKeyboardFocus()
    {
        QFETCH(QString, qml);
        ViewHarness h(QSize(300, 160));
        QQuickItem *control = loadActive(h, qml);
        QVERIFY(control);
        const QImage before = h.grab();
        QTest::keyClick(&h.window(), Qt::Key_Tab);
        QVERIFY(control->hasActiveFocus());
        QTest::qWait(200);
        const QImage focused = h.grab();
        QVERIFY(focused != before);
        control->setFocus(false);
        QTest::qWait(200);
        QCOMPARE(h.grab(), before);
    }
};

QTEST_MAIN(TestFocus)
#include "tst_Focus.moc"
