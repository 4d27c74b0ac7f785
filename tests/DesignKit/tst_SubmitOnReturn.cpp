/*
 * Checks how a text field turns Return into a submission instead of a line break. The table-driven
 * slots test two functions without any field: characterCount(), which counts what a reader sees as
 * characters, and DKSubmitOnReturn::apply(), which compares the text before and after an edit and
 * yields the text to keep, whether to submit and where the cursor goes. The last two slots attach
 * a DKSubmitOnReturn to a real TextEdit and TextInput through setTarget() and watch its submitted
 * signal.
 */
#include "DesignKit/Controls/SubmitOnReturn.h"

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
    // Each char is sent as a key of its own, so a multi-byte UTF-8 character would arrive as
    // several wrong keys.
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}
} // namespace


using Outcome = DKSubmitOnReturn::Outcome;
// Lets an Outcome travel in a QVariant, as addColumn() and QFETCH need. The macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(DesignKit::DKSubmitOnReturn::Outcome)

class TestSubmitOnReturn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void characterCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("count");
        QTest::addRow("empty") << QString() << qsizetype(0);
        QTest::addRow("ascii") << u"Pack"_s << qsizetype(4);
        // The counts are grapheme clusters, not UTF-16 units: CR LF forms one cluster, LF CR two.
        QTest::addRow("CR LF is one") << u"a\r\nb"_s << qsizetype(3);
        QTest::addRow("LF CR is two") << u"a\n\rb"_s << qsizetype(4);
        QTest::addRow("combining accent") << u"Cafe\u0301"_s << qsizetype(4);
        QTest::addRow("emoji outside the BMP") << u"\U0001F600!"_s << qsizetype(2);
        // Three emoji held together by zero-width joiners: eight UTF-16 units, one visible
        // character.
        QTest::addRow("family emoji") << u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s << qsizetype(1);
        QTest::addRow("flag") << u"\U0001F1E9\U0001F1EA"_s << qsizetype(1);
    }

    void characterCount()
    {
        QFETCH(QString, text);
        QTEST(DesignKit::characterCount(text), "count");
    }

    void rule_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("current");
        QTest::addColumn<Outcome>("expected");

        // Without a line break the result is a default Outcome, not a copy of the current text.
        QTest::addRow("no line break") << u"Ein"_s << u"Eins"_s << Outcome{};
        // The third value is the cursor as a QString index: 5 after "Milch", 2 after "Mi", and
        // also 2 after a single emoji, which takes two UTF-16 units.
        QTest::addRow("return at the end") << u"Milch"_s << u"Milch\n"_s << Outcome{u"Milch"_s, true, 5};
        QTest::addRow("return inside") << u"Milch"_s << u"Mi\nlch"_s << Outcome{u"Milch"_s, true, 2};
        QTest::addRow("return in an empty field") << QString() << u"\n"_s << Outcome{QString(), true, 0};
        QTest::addRow("CR LF typed as one character") << u"Brot"_s << u"Brot\r\n"_s << Outcome{u"Brot"_s, true, 4};
        QTest::addRow("line separator") << u"Brot"_s << u"Brot\u2028"_s << Outcome{u"Brot"_s, true, 4};
        QTest::addRow("return after an emoji") << u"\U0001F600"_s << u"\U0001F600\n"_s
                                               << Outcome{u"\U0001F600"_s, true, 2};
        QTest::addRow("paste of two lines") << QString() << u"Milch\nBrot"_s << Outcome{u"Milch Brot"_s, false, 10};
        // Blanks next to line breaks, the no-break space included, fold with them into one space,
        // while the two blanks inside "x  eins" stay. The blank at the end goes too, which leaves
        // 17 characters.
        QTest::addRow("paste with blanks and blank lines")
            << u"x"_s << u"x  eins  \n\n \t \r\n\tzwei\u00A0\u2029drei "_s << Outcome{u"x  eins zwei drei"_s, false, 17};
        QTest::addRow("paste of line breaks only") << QString() << u"\n\r\n\n"_s << Outcome{QString(), false, 0};
        // The new text is not the old one plus a line break, so it loses the break but does not
        // submit.
        QTest::addRow("return over a selection") << u"Milch holen"_s << u"Milch\n"_s << Outcome{u"Milch"_s, false, 5};
        // One character longer, but not the old text plus a line break: folded, never left holding one.
        QTest::addRow("paste over a selection, one longer") << u"ab"_s << u"a\nc"_s << Outcome{u"a c"_s, false, 3};
    }

    void rule()
    {
        QFETCH(QString, previous);
        QFETCH(QString, current);
        QTEST(DKSubmitOnReturn::apply(previous, current), "expected");
    }

    void watchesARealTextEdit()
    {
        QQuickView view;
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nTextEdit { width: 200; height: 100 }", QUrl());
        auto *edit = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(edit, qPrintable(component.errorString()));
        edit->setParentItem(view.contentItem());
        // create() leaves ownership to the caller. The parent item only places the edit in the
        // scene; the QObject parent makes the view delete it.
        edit->setParent(&view);
        view.resize(200, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Simulated keys reach the edit only while its window is active and the item holds the
        // active focus.
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        edit->forceActiveFocus();

        DKSubmitOnReturn submit;
        submit.setTarget(edit);
        QSignalSpy submitted(&submit, &DKSubmitOnReturn::submitted);

        typeText(&view, "Milch");
        QCOMPARE(submitted.count(), 0);
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(edit->property("text").toString(), u"Milch"_s);

        // Return in the middle of the text.
        edit->setProperty("cursorPosition", 2);
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(submitted.count(), 2);
        QCOMPARE(edit->property("text").toString(), u"Milch"_s);
        // The cursor stays where Return was pressed.
        QTest::keyClick(&view, 'X');
        QCOMPARE(edit->property("text").toString(), u"MiXlch"_s);

        // A paste of several lines is folded and not submitted.
        edit->setProperty("text", u"eins\n  zwei\n"_s);
        // The text was set as a property, with no key event, so the folding has to follow the
        // change of text itself.
        QCOMPARE(edit->property("text").toString(), u"eins zwei"_s);
        QCOMPARE(submitted.count(), 2);
    }

    void singleLineInputSubmitsOnAccepted()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nTextInput {}", QUrl());
        // Declared before submit, so the input outlives the object that watches it.
        std::unique_ptr<QObject> input(component.create());
        QVERIFY2(input, qPrintable(component.errorString()));
        DKSubmitOnReturn submit;
        submit.setTarget(input.get());
        QSignalSpy submitted(&submit, &DKSubmitOnReturn::submitted);
        // A signal can be invoked by name. On the same thread the call is direct, so the count is
        // ready on the next line.
        QMetaObject::invokeMethod(input.get(), "accepted");
        QCOMPARE(submitted.count(), 1);
    }
};

QTEST_MAIN(TestSubmitOnReturn)
#include "tst_SubmitOnReturn.moc"
