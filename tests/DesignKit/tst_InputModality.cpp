/*
 * Checks how clicks and key presses decide between pointer and keyboard modality, first as a table
 * over the static classification call, then with simulated events in a real window. The window
 * holds a text input and a plain focusable rectangle, since the same key counts differently when
 * text has the focus. The tracker is one shared object whose modality outlives each test, so the
 * window tests bring it to a known state through reset before they act. Signal spies start after
 * that and so count just the changes the test causes.
 */
#include "DesignKit/Controls/InputModality.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {
// Types plain ASCII text into a window, one key at a time.
void typeText(QWindow *window, const char *text)
{
    // Stops at the terminating zero, so an empty string sends nothing. Each character goes out as
    // a press and a release.
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}
} // namespace

using Tracker = DKInputModalityTracker;

// Test-data columns store their values through the meta-type system, which is why both types are
// declared here, at global scope and with their full names.
Q_DECLARE_METATYPE(std::optional<DesignKit::DKInputModalityTracker::Modality>)
Q_DECLARE_METATYPE(DesignKit::DKInputModalityTracker::EventKind)

class TestInputModality : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQuickView> m_view;
    // Both items belong to the root item inside m_view; the pointers hold from initTestCase until
    // cleanupTestCase destroys the view.
    QQuickItem *m_field = nullptr;
    QQuickItem *m_plain = nullptr;

    // The click at (5, 195) lies below both items, which end at y = 30 and y = 80, so it hits
    // neither of them. Escape is used for the keyboard because it counts as such even while the
    // text input has the focus, so reset works wherever an earlier test left it.
    void reset(Tracker::Modality modality)
    {
        // Only the tracker's own classification writes the modality: a click or a key gets it there.
        if (modality == Tracker::Pointer)
            QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, 195));
        else
            QTest::keyClick(m_view.get(), Qt::Key_Escape);
        // A failure here leaves reset only, not the test that called it; the test is still marked
        // as failed.
        QCOMPARE(Tracker::shared().modality(), modality);
    }

private Q_SLOTS:
    // Builds the one window that the later tests share. If a check in here fails, Qt Test runs
    // none of the test functions, so they can use m_field and m_plain without looking for null.
    void initTestCase()
    {
        m_view = std::make_unique<QQuickView>();
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent component(m_view->engine());
        component.setData(R"(import QtQuick
Item {
    width: 300; height: 200
    TextInput { objectName: "field"; width: 200; height: 30 }
    Rectangle { objectName: "plain"; y: 50; width: 50; height: 30; activeFocusOnTab: true }
})",
                          QUrl());
        auto *root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // Two parents are needed: the parent item puts the root into the scene so that it is drawn
        // and gets events, and the object parent makes the view delete it.
        root->setParentItem(m_view->contentItem());
        root->setParent(m_view.get());
        m_field = root->findChild<QQuickItem *>(u"field"_s);
        m_plain = root->findChild<QQuickItem *>(u"plain"_s);
        QVERIFY(m_field && m_plain);
        m_view->resize(300, 200);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Forcing focus on an item gives it active focus only while its window is active, so the
        // tests must not start before activation has arrived.
        m_view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        // The tracker starts with the pointer once created.
        QCOMPARE(Tracker::shared().modality(), Tracker::Pointer);
    }

    void cleanupTestCase() { m_view.reset(); }

    // An empty expected value means that the event leaves the modality as it was. With the focus
    // in text, keys that type or edit (letters, digits, Return, Backspace, Space) do so, while
    // keys that navigate or command switch to the keyboard.
    void classification_data()
    {
        QTest::addColumn<Tracker::EventKind>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("textHasFocus");
        QTest::addColumn<std::optional<Tracker::Modality>>("expected");

        const auto M = Tracker::EventKind::MouseDown;
        const auto K = Tracker::EventKind::KeyDown;
        // The constants are typed as optionals because a row's value must have exactly the type of
        // its column; a bare Tracker::Keyboard would be rejected. The casts to int and
        // Qt::KeyboardModifiers in the rows serve the same end.
        const std::optional<Tracker::Modality> keyboard = Tracker::Keyboard;
        const std::optional<Tracker::Modality> pointer = Tracker::Pointer;
        const std::optional<Tracker::Modality> unchanged;
        const Qt::KeyboardModifiers none;

        QTest::addRow("mouse down") << M << 0 << none << false << pointer;
        QTest::addRow("mouse down in text") << M << 0 << none << true << pointer;
        QTest::addRow("letter outside text") << K << int(Qt::Key_A) << none << false << keyboard;
        QTest::addRow("space outside text") << K << int(Qt::Key_Space) << none << false << keyboard;
        QTest::addRow("letter in text") << K << int(Qt::Key_A) << none << true << unchanged;
        // Shift alone still types, so it changes nothing, whereas Control, Alt or Meta with a
        // letter makes a shortcut and counts as keyboard in the rows below.
        QTest::addRow("shift letter in text") << K << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                              << true << unchanged;
        QTest::addRow("digit in text") << K << int(Qt::Key_7) << none << true << unchanged;
        QTest::addRow("return in text") << K << int(Qt::Key_Return) << none << true << unchanged;
        QTest::addRow("backspace in text") << K << int(Qt::Key_Backspace) << none << true << unchanged;
        QTest::addRow("space in text") << K << int(Qt::Key_Space) << none << true << unchanged;
        QTest::addRow("tab in text") << K << int(Qt::Key_Tab) << none << true << keyboard;
        QTest::addRow("shift-tab in text") << K << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                           << true << keyboard;
        QTest::addRow("escape in text") << K << int(Qt::Key_Escape) << none << true << keyboard;
        QTest::addRow("arrow in text") << K << int(Qt::Key_Left) << none << true << keyboard;
        QTest::addRow("page down in text") << K << int(Qt::Key_PageDown) << none << true << keyboard;
        QTest::addRow("forward delete in text") << K << int(Qt::Key_Delete) << none << true << keyboard;
        QTest::addRow("F5 in text") << K << int(Qt::Key_F5) << none << true << keyboard;
        QTest::addRow("ctrl-a in text") << K << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                        << true << keyboard;
        QTest::addRow("alt-letter in text") << K << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::AltModifier)
                                            << true << keyboard;
        QTest::addRow("meta-letter in text") << K << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::MetaModifier)
                                             << true << keyboard;
        // The keypad flag tells where the key sits and is no shortcut modifier, so the digit still
        // counts as typing.
        QTest::addRow("keypad digit in text") << K << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                              << true << unchanged;
        // The focus is outside text here, where a letter would give keyboard; so it is the
        // modifier key itself that is ignored.
        QTest::addRow("lone shift is no key down") << K << int(Qt::Key_Shift)
                                                   << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << unchanged;
        QTest::addRow("lone control is no key down") << K << int(Qt::Key_Control)
                                                     << Qt::KeyboardModifiers(Qt::ControlModifier) << true
                                                     << unchanged;
    }

    // QTEST compares the result with the row's "expected" column, so that one needs no QFETCH.
    void classification()
    {
        QFETCH(Tracker::EventKind, kind);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, textHasFocus);
        QTEST(Tracker::classify(kind, key, modifiers, textHasFocus), "expected");
    }

    void typingInAFieldKeepsThePointerUntilTab()
    {
        // The focus is set again after reset because reset clicks into the window, and the typed
        // text must land in the field.
        m_field->forceActiveFocus();
        reset(Tracker::Pointer);
        m_field->forceActiveFocus();
        QSignalSpy changed(&Tracker::shared(), &Tracker::modalityChanged);
        typeText(m_view.get(), "Hallo");
        QTest::keyClick(m_view.get(), 'A', Qt::ShiftModifier);
        // Compares the whole content, so the field must be empty when this test starts; nothing in
        // this class clears it.
        QCOMPARE(m_field->property("text").toString(), u"HalloA"_s);
        QCOMPARE(Tracker::shared().modality(), Tracker::Pointer);
        QCOMPARE(changed.count(), 0);

        // Tab is the first key here that switches, and it gives exactly one notification.
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QCOMPARE(Tracker::shared().modality(), Tracker::Keyboard);
        QCOMPARE(changed.count(), 1);
    }

    void navigationInAFieldSwitchesToKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addRow("ctrl-a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::addRow("arrow") << int(Qt::Key_Right) << Qt::KeyboardModifiers();
        QTest::addRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
        QTest::addRow("shift-tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void navigationInAFieldSwitchesToKeyboard()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Each row leaves the tracker on keyboard, so without going back to the pointer the next
        // row would pass whatever its key did.
        reset(Tracker::Pointer);
        m_field->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key(key), modifiers);
        QCOMPARE(Tracker::shared().modality(), Tracker::Keyboard);
    }

    void anyKeyOutsideTextSwitchesToKeyboard()
    {
        reset(Tracker::Pointer);
        // The same kind of key that leaves the pointer in a text field switches here, because the
        // focused item takes no text.
        m_plain->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_X);
        QCOMPARE(Tracker::shared().modality(), Tracker::Keyboard);
    }

    void everyMouseButtonSwitchesToPointer_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addRow("left") << Qt::LeftButton;
        QTest::addRow("right") << Qt::RightButton;
        QTest::addRow("middle") << Qt::MiddleButton;
    }

    void everyMouseButtonSwitchesToPointer()
    {
        QFETCH(Qt::MouseButton, button);
        reset(Tracker::Keyboard);
        // The point (250, 150) is clear of both items, so the result does not depend on what lies
        // under the cursor.
        QTest::mouseClick(m_view.get(), button, {}, QPoint(250, 150));
        QCOMPARE(Tracker::shared().modality(), Tracker::Pointer);
    }

    void repeatedEqualValuesDoNotNotify()
    {
        // Starting from keyboard, Tab and Down set the value it already has and give no signal. Of
        // the two clicks the first changes it and the second repeats it, hence a count of 1.
        reset(Tracker::Keyboard);
        QSignalSpy changed(&Tracker::shared(), &Tracker::modalityChanged);
        m_plain->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QCOMPARE(changed.count(), 0);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(250, 150));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(250, 150));
        QCOMPARE(changed.count(), 1);
    }

    void ringGeometryAndVisibility()
    {
        // The ring's path is the control's rectangle grown by 2 on each side: x is 10 - 2 = 8, the
        // width 100 + 4 = 104, the height 32 + 4 = 36. The corner radius grows by the same 2, from
        // 8 to 10, which keeps the corners concentric.
        const auto ring = DKFocusRingStyle::geometry(QRectF(10, 10, 100, 32), 8);
        QCOMPARE(ring.path, QRectF(8, 8, 104, 36));
        QCOMPARE(ring.cornerRadius, 10.0);
        QCOMPARE(ring.lineWidth, 2.0);
        // The ring needs both at once, focus and keyboard modality; taking away either one hides
        // it.
        QVERIFY(DKFocusRingStyle::shown(true, Tracker::Keyboard));
        QVERIFY(!DKFocusRingStyle::shown(false, Tracker::Keyboard));
        QVERIFY(!DKFocusRingStyle::shown(true, Tracker::Pointer));
    }
};

// Makes a GUI application, which the window in these tests needs.
QTEST_MAIN(TestInputModality)
#include "tst_InputModality.moc"
