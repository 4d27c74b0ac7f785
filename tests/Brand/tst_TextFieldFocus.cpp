/*
 * Checks which text field a click or a focus change selects in a Qt Quick window, and where the
 * caret and the selection end up. Each test gets a new window filled from one QML scene and either
 * calls the TextFieldFocus functions with a point or moves focus and lets the installed observers
 * react. The remembered field is kept outside the test object, so tests that need it empty call
 * editingDidEnd() first.
 */
#include "Morvane/Brand/TextFieldFocus.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Fields at known places: "a" (10,10 100x30), "b" (200,10 100x30), "c" (10,100 100x30) nested
// two levels deep; the others must never be picked.
const char *const fieldsQml = R"(
import QtQuick
Item {
    width: 400; height: 300
    TextInput { objectName: "a"; x: 10; y: 10; width: 100; height: 30; text: "Alpha" }
    TextInput { objectName: "b"; x: 200; y: 10; width: 100; height: 30; text: "Beta" }
    Item {
        Item { TextInput { objectName: "c"; x: 10; y: 100; width: 100; height: 30; text: "Gamma" } }
    }
    TextInput {
        objectName: "readOnly"; readOnly: true; x: 200; y: 100; width: 100; height: 30; text: "fest"
        TextInput { objectName: "insideReadOnly"; y: 50; width: 100; height: 30; text: "drin" }
    }
    TextInput { objectName: "hidden"; visible: false; x: 50; y: 250; width: 10; height: 10 }
    TextInput { objectName: "disabled"; enabled: false; x: 60; y: 250; width: 10; height: 10 }
    Item { visible: false; TextInput { objectName: "insideHidden"; x: 70; y: 250; width: 10; height: 10 } }
    TextEdit { objectName: "notes"; x: 10; y: 200; width: 100; height: 40; text: "Zeile eins\nZeile zwei" }
    Text { objectName: "label"; x: 300; y: 250; text: "kein Feld" }
}
)";

} // namespace

class TestTextFieldFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order declared. initTestCase() runs once, init() and cleanup()
    // run around each test and each data row, and a _data() slot fills the table for the test of
    // the same name.
    void initTestCase();
    void init();
    void cleanup();
    void fieldSearchIsDepthFirstAndSkipsUneditableFields();
    void nearestField_data();
    void nearestField();
    void clickInTheFieldBeingEditedLeavesTheCaret();
    void nothingToFocus();
    void distance_data();
    void distance();
    void focusWithWholeTextSelectedPutsTheCaretAtTheEnd();
    void emptyFieldIsRememberedUnchanged();
    void selectionChangeOffTheMainThreadChangesNothing();

private:
    // Searches the QObject children at any depth, so the nested "c" is found like the others; a
    // name that matches nothing gives nullptr.
    QQuickItem *field(const char *name) const { return m_root->findChild<QQuickItem *>(QLatin1String(name)); }
    QStringList names(const QList<QQuickItem *> &items) const
    {
        QStringList result;
        for (QQuickItem *item : items)
            result << item->objectName();
        return result;
    }

    // Declared before the window so that it is destroyed after it: items made by an engine must
    // not outlive it.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Owned by m_window, which init() makes its QObject parent.
    QQuickItem *m_root = nullptr;
};

void TestTextFieldFocus::initTestCase()
{
    TextFieldFocus::installTextFieldFocusObservers();
    TextFieldFocus::installTextFieldFocusObservers(); // the second call does nothing
}

void TestTextFieldFocus::init()
{
    // A new window for each test keeps focus, caret and changed texts from reaching the next one.
    m_window = std::make_unique<QQuickWindow>();
    QQmlComponent component(&m_engine);
    component.setData(fieldsQml, QUrl(u"qrc:/fields.qml"_s));
    m_root = qobject_cast<QQuickItem *>(component.create());
    QVERIFY2(m_root, qPrintable(component.errorString()));
    // Two parents are needed: the parent item puts the scene into the window so that its fields
    // can take focus, and the QObject parent makes the window delete it.
    m_root->setParentItem(m_window->contentItem());
    m_root->setParent(m_window.get());
    m_window->resize(400, 300);
    m_window->show();
    m_window->requestActivate();
    // A field gets active focus only while its window is active, so no test may start before this.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestTextFieldFocus::cleanup()
{
    // Deletes the scene too, which leaves m_root dangling until the next line clears it.
    m_window.reset();
    m_root = nullptr;
}

void TestTextFieldFocus::fieldSearchIsDepthFirstAndSkipsUneditableFields()
{
    const QList<QQuickItem *> fields = TextFieldFocus::editableTextFields(m_window->contentItem()->childItems());
    // "c" comes before "insideReadOnly" because its whole branch is declared earlier. A read-only
    // field is left out but its children are still searched, while an item inside a hidden parent
    // counts as hidden itself.
    QCOMPARE(names(fields), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"insideReadOnly"_s, u"notes"_s}));
}

void TestTextFieldFocus::nearestField_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("expected");
    QTest::addRow("inside a field") << QPointF(250, 20) << u"b"_s;
    QTest::addRow("in the margin next to a field") << QPointF(115, 25) << u"a"_s;
    // 10 above c's top edge (100), but 50 below a's bottom edge (40).
    QTest::addRow("below, nearer the nested field") << QPointF(60, 90) << u"c"_s;
    // 155 is 45 from a's right edge (110) and 45 from b's left edge (200).
    QTest::addRow("equal distance: the earlier field wins") << QPointF(155, 20) << u"a"_s;
    // 46 from a's right edge, 44 from b's left edge.
    QTest::addRow("one point nearer the later field") << QPointF(156, 20) << u"b"_s;
    // The child's y of 50 counts from its parent at y 100, so it covers 150 to 180 in the window
    // and holds the point.
    QTest::addRow("a read-only field's child field is found") << QPointF(250, 170) << u"insideReadOnly"_s;
    // The point lies inside "disabled" and 5 from "hidden" and "insideHidden"; notes ends at y
    // 240, 15 away, and still wins.
    QTest::addRow("hidden and disabled fields are never chosen") << QPointF(65, 255) << u"notes"_s;
}

void TestTextFieldFocus::nearestField()
{
    QFETCH(QPointF, point);
    QFETCH(QString, expected);
    TextFieldFocus::focusNearestTextField(m_window.get(), point);
    QQuickItem *focused = m_window->activeFocusItem();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), expected);
    // The caret stands at the end with nothing selected.
    QCOMPARE(focused->property("cursorPosition").toInt(), focused->property("length").toInt());
    QCOMPARE(focused->property("selectedText").toString(), QString());
}

void TestTextFieldFocus::clickInTheFieldBeingEditedLeavesTheCaret()
{
    QQuickItem *a = field("a");
    a->forceActiveFocus();
    // Set after the focus change, so whatever focusing does to the caret is already over.
    a->setProperty("cursorPosition", 2);
    TextFieldFocus::focusNearestTextField(m_window.get(), QPointF(30, 20));
    QCOMPARE(m_window->activeFocusItem(), a);
    QCOMPARE(a->property("cursorPosition").toInt(), 2);

    // A click elsewhere in a box moves focus away from the field being edited.
    TextFieldFocus::focusNearestTextField(m_window.get(), QPointF(305, 20));
    QCOMPARE(m_window->activeFocusItem(), field("b"));
    QCOMPARE(field("b")->property("cursorPosition").toInt(), 4);
}

void TestTextFieldFocus::nothingToFocus()
{
    TextFieldFocus::focusNearestTextField(nullptr, QPointF(0, 0)); // no window: nothing happens
    QQuickWindow empty;
    // Declared after the window, so it is destroyed first and leaves its parent before the window
    // deletes its remaining children.
    QQuickItem lone(empty.contentItem());
    TextFieldFocus::focusNearestTextField(&empty, QPointF(5, 5));
    QVERIFY(!lone.hasActiveFocus());
}

void TestTextFieldFocus::distance_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<qreal>("expected");
    QTest::addRow("inside") << QPointF(15, 15) << 0.0;
    QTest::addRow("on the edge") << QPointF(10, 12) << 0.0;
    QTest::addRow("left") << QPointF(4, 15) << 6.0;
    QTest::addRow("below") << QPointF(15, 33) << 13.0;
    QTest::addRow("diagonal") << QPointF(23, 24) << 5.0; // 3 right, 4 below the corner (20, 20)
}

void TestTextFieldFocus::distance()
{
    QFETCH(QPointF, point);
    QFETCH(qreal, expected);
    // The rectangle ends at (20, 20). A point beside it is measured straight to the edge (10 - 4 =
    // 6, 33 - 20 = 13), one off a corner along the diagonal (3 and 4 give 5).
    QCOMPARE(TextFieldFocus::distance(QRectF(10, 10, 10, 10), point), expected);
}

void TestTextFieldFocus::focusWithWholeTextSelectedPutsTheCaretAtTheEnd()
{
    QQuickItem *a = field("a");
    QQuickItem *b = field("b");
    // Selected before the focus arrives, which is the state the observers must undo: the selection
    // goes and the caret moves to 5, the length of "Alpha".
    QMetaObject::invokeMethod(a, "selectAll");
    a->forceActiveFocus(Qt::TabFocusReason);
    QCOMPARE(TextFieldFocus::lastFocusedField(), a);
    QCOMPARE(a->property("selectedText").toString(), QString());
    QCOMPARE(a->property("cursorPosition").toInt(), 5);

    // Selecting all in the field being edited keeps the selection.
    QMetaObject::invokeMethod(a, "selectAll");
    QCOMPARE(a->property("selectedText").toString(), u"Alpha"_s);

    // A partial selection on focus is left alone.
    QMetaObject::invokeMethod(b, "select", Q_ARG(int, 1), Q_ARG(int, 3));
    b->forceActiveFocus(Qt::TabFocusReason); // a loses focus: its editing ends
    QCOMPARE(TextFieldFocus::lastFocusedField(), b);
    QCOMPARE(b->property("selectedText").toString(), u"et"_s);

    // Coming back after editing ended: the caret goes to the end again.
    QMetaObject::invokeMethod(a, "selectAll");
    a->forceActiveFocus(Qt::TabFocusReason);
    QCOMPARE(a->property("selectedText").toString(), QString());
    QCOMPARE(a->property("cursorPosition").toInt(), 5);

    // Multi-line fields follow the same rule.
    QQuickItem *notes = field("notes");
    QMetaObject::invokeMethod(notes, "selectAll");
    notes->forceActiveFocus(Qt::TabFocusReason);
    QCOMPARE(notes->property("selectedText").toString(), QString());
    // QML turns the \n of the raw string into a line break, so the length is 21: two lines of 10
    // and the break.
    QCOMPARE(notes->property("cursorPosition").toInt(), notes->property("length").toInt());
}

void TestTextFieldFocus::emptyFieldIsRememberedUnchanged()
{
    QQuickItem *a = field("a");
    // Without text there is nothing to deselect, yet the field must be remembered, or the
    // selectAll below would count as the first one and be undone.
    a->setProperty("text", QString());
    a->forceActiveFocus();
    QCOMPARE(TextFieldFocus::lastFocusedField(), a);
    QCOMPARE(a->property("cursorPosition").toInt(), 0);
    // Text typed later and selected whole stays selected: the field was already seen.
    a->setProperty("text", u"neu"_s);
    QMetaObject::invokeMethod(a, "selectAll");
    QCOMPARE(a->property("selectedText").toString(), u"neu"_s);
    // Editing ends (Return, or focus moving on): the memory is emptied.
    TextFieldFocus::editingDidEnd();
    QCOMPARE(TextFieldFocus::lastFocusedField(), nullptr);
}

void TestTextFieldFocus::selectionChangeOffTheMainThreadChangesNothing()
{
    QQuickItem *c = field("c");
    // Starts with an empty memory, so a null result after the worker shows that its call stored
    // nothing.
    TextFieldFocus::editingDidEnd();
    QMetaObject::invokeMethod(c, "selectAll");
    QThread *worker = QThread::create([c] {
        TextFieldFocus::selectionDidChange(c);
        TextFieldFocus::editingDidEnd();
    });
    worker->start();
    // The main thread waits here, so the two threads do not use c at the same time; the limit
    // turns a hang into a failure.
    QVERIFY(worker->wait(5000));
    delete worker;
    QCOMPARE(TextFieldFocus::lastFocusedField(), nullptr);
    QCOMPARE(c->property("selectedText").toString(), u"Gamma"_s);

    // The same call on the main thread does remember c, so the second worker has something it
    // could wrongly clear.
    TextFieldFocus::selectionDidChange(c);
    QThread *ender = QThread::create([] { TextFieldFocus::editingDidEnd(); });
    ender->start();
    QVERIFY(ender->wait(5000));
    delete ender;
    QCOMPARE(TextFieldFocus::lastFocusedField(), c);
}

// The Q_OBJECT class is defined in a .cpp, so the code moc makes for it has to be included below,
// or linking fails.
QTEST_MAIN(TestTextFieldFocus)
#include "tst_TextFieldFocus.moc"
