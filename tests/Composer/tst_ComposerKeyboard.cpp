/*
 * Drives the composer's QML in a real window with key events only, over a Today model and fake
 * backend from TodayHarness. ComposerWindow builds and shows the view, find() looks items up by
 * object name, and the tests poll those lookups because focus and steps change while the event
 * loop runs. One test follows the flow from the first question to the reveal and the close; the
 * other measures, at two window sizes, whether the footers overlap what the user is working on.
 * Frames are written to disk only when an environment variable names a directory.
 */
#include "Morvane/Composer/PlanComposerState.h"
#include "tests/Today/TodayHarness.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Static QML plugins are linked in and registered only when the binary references them; an import
// of a module left out here would fail when the QML loads.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PackFlowPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ComposerPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// Before the pack: own card `none`; the partner's pack stands.
TodayResponse openDay()
{
    TodayResponse d = day();
    // Kind and plan change together, so the response does not claim an open day while still
    // carrying a plan.
    d.state.kind = DayCard::Kind::none;
    d.state.plan.reset();
    d.catchUp.reset();
    d.weekSetup.reset();
    d.staleTasks.reset();
    return d;
}

// The same day after saving: openDay() with the kind switched to plan and one item per title, in
// the given order.
TodayResponse packedDay(const QStringList &titles)
{
    TodayResponse d = openDay();
    d.state.kind = DayCard::Kind::plan;
    Plan plan;
    // Raised before each use, so three titles get the ids 501, 502 and 503.
    qint64 id = 500;
    for (const QString &title : titles)
        plan.items.append(PlanItem{.id = ++id, .title = title});
    d.state.plan = plan;
    return d;
}

// Depth-first search that returns the first match. A hidden item ends the search of its whole
// subtree, so nullptr means absent or not visible, and callers use it as a visibility check.
QQuickItem *find(QQuickItem *root, const QString &name)
{
    if (!root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Walks the visual tree rather than QObject children, because an item's visual parent need not
    // be its QObject parent.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *hit = find(child, name))
            return hit;
    }
    return nullptr;
}

// The composer alone in a window, on a model; it tells when it asks to close.
struct ComposerWindow
{
    QQmlEngine engine; // outlives the view, which goes first
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    QString error;

    // False with `error` filled means the QML did not load; false with `error` empty means the
    // window was not exposed in time. The model is held by plain pointer here, so the caller's
    // harness must outlive this struct, as it does when declared first.
    bool open(QObject *model, QSize size)
    {
        engine.addImportPath(u"qrc:/qt/qml"_s);
        window.resize(size);
        QQmlComponent component(&engine);
        // The view's close function is replaced by one that only sets `closed`, which the test
        // reads back as a property.
        component.setData("import QtQuick\nimport Morvane.Composer\n"
                          "PlanComposerView { anchors.fill: parent; property bool closed: false\n"
                          "  close: () => { closed = true } }",
                          QUrl(u"qrc:/composer-test.qml"_s));
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties({{u"model"_s, QVariant::fromValue(model)}})));
        if (!view) {
            error = component.errorString();
            return false;
        }
        // A created item has no visual parent yet; without this it is not drawn and `anchors.fill:
        // parent` has nothing to fill.
        view->setParentItem(window.contentItem());
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

// The part of `item` the user sees lies fully between the window's top and the footer's top.
bool above(QQuickItem *item, QQuickItem *footer)
{
    // A missing item counts as not clear, so a polling caller keeps waiting instead of crashing.
    if (!item || !footer)
        return false;
    const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal footerTop = footer->mapToScene(QPointF(0, 0)).y();
    // An empty rectangle fails, and half a pixel of rounding is allowed: with the footer at 600, a
    // bottom edge of 600.4 passes and 600.6 does not.
    return shown.height() > 0 && shown.top() >= 0 && shown.bottom() <= footerTop + 0.5;
}

// Does nothing unless the variable is set. The directory must already exist, since saving an image
// does not create it.
void keepFrame(QQuickWindow &window, const QString &name)
{
    if (const QString dir = qEnvironmentVariable("MORVANE_PACKFLOW_RENDER_DIR"); !dir.isEmpty())
        window.grabWindow().save(dir + u'/' + name + u".png"_s);
}

} // namespace

// The Today screen's composer in the real engine, driven by the keyboard alone against the fake
// backend: no pack → three items → summary → save → the partner's pack.
class TestComposerKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeFlowByKeyboard()
    {
        TodayHarness h(openDay());
        const QStringList titles{u"Laufen"_s, u"Lesen"_s, u"Kochen"_s};
        h.backend().on("POST", u"/api/v1/plan"_s, dayReply(packedDay(titles), 100ms));

        ComposerWindow w;
        QVERIFY2(w.open(h.model.get(), QSize(700, 900)), qPrintable(w.error));
        QQuickWindow &window = w.window;
        QQuickItem *view = w.view.get();
        // Looks the item up anew on each call, so no pointer is kept across steps that may destroy
        // it.
        auto shows = [&](const QString &name) { return find(window.contentItem(), name); };

        for (int slot = 0; slot < 3; ++slot) {
            const QString field = u"slotField%1"_s.arg(slot);
            // Key events go to the focused item, so typing before the field has focus would lose
            // letters.
            QTRY_VERIFY(shows(field) && shows(field)->hasActiveFocus());
            for (const QChar c : titles.at(slot))
                QTest::keyClick(&window, c.toLatin1());
            QTest::keyClick(&window, Qt::Key_Return); // the field's Return continues
        }
        // The summary is a composer carrying the flow's hooks.
        QTRY_VERIFY(shows(u"saveButton"_s));
        QCOMPARE(shows(u"saveButton"_s)->property("text").toString(), u"Pack festlegen"_s);
        QCOMPARE(shows(u"composerBack"_s)->property("title").toString(), u"Zurück"_s);
        QVERIFY(!shows(u"weekOffButton"_s));
        QVERIFY(shows(u"dayOffButton"_s));
        if (const QString dir = qEnvironmentVariable("MORVANE_PACKFLOW_RENDER_DIR"); !dir.isEmpty())
            window.grabWindow().save(dir + u"/composer-summary.png"_s);

        // Ctrl+[ goes back to the last question, Return there continues again.
        QTest::keyClick(&window, Qt::Key_BracketLeft, Qt::ControlModifier);
        QTRY_VERIFY(shows(u"slotField2"_s) && shows(u"slotField2"_s)->hasActiveFocus());
        QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Return);
        QTRY_VERIFY(shows(u"saveButton"_s));
        // Return must not land in a text field, so this waits until focus has left the last
        // question's input.
        QTRY_VERIFY(window.activeFocusItem() && !window.activeFocusItem()->inherits("QQuickTextInput"));

        QTest::keyClick(&window, Qt::Key_Return); // saves
        QTRY_VERIFY(shows(u"packReveal"_s));
        // Going back and continuing again must not have sent a save of its own.
        QCOMPARE(h.backend().count("POST", u"/api/v1/plan"_s), 1);
        const QJsonObject body = bodyOf(h.backend().requests("POST", u"/api/v1/plan"_s).first());
        QCOMPARE(body.value(u"main"_s).toArray(), QJsonArray({u"Laufen"_s, u"Lesen"_s, u"Kochen"_s}));
        QCOMPARE(shows(u"revealHeading"_s)->property("text").toString(), u"Jonas packt heute"_s);
        QTRY_VERIFY(shows(u"revealCard2"_s));
        const QImage frame = window.grabWindow();
        if (const QString dir = qEnvironmentVariable("MORVANE_PACKFLOW_RENDER_DIR"); !dir.isEmpty())
            frame.save(dir + u"/composer-reveal.png"_s);

        QVERIFY(!view->property("closed").toBool());
        QTest::keyClick(&window, Qt::Key_Return); // "Los geht's"
        // Checked without retrying, so the close has to happen while the key event is being
        // handled.
        QVERIFY(view->property("closed").toBool());
    }

    // At the window's default size, and in the room it leaves beside the sidebar, the footer
    // never covers the focused field of a question, nor the three items of the summary.
    void footerNeverCoversTheFocus_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addRow("whole window") << QSize(1000, 700);
        QTest::addRow("beside the sidebar") << QSize(720, 652);
    }

    void footerNeverCoversTheFocus()
    {
        QFETCH(QSize, size);
        TodayHarness h(openDay());
        ComposerWindow w;
        QVERIFY2(w.open(h.model.get(), size), qPrintable(w.error));
        QQuickWindow &window = w.window;
        auto shows = [&](const QString &name) { return find(window.contentItem(), name); };
        // Makes the row name fit for a file name: "whole window" gives
        // composer-whole-window-slot0.png for the first question.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');

        const QStringList titles{u"Laufen"_s, u"Lesen"_s, u"Kochen"_s};
        QStringList covered; // what the footer covers, in step order
        for (int slot = 0; slot < 3; ++slot) {
            const QString field = u"slotField%1"_s.arg(slot);
            QTRY_VERIFY(shows(field) && shows(field)->hasActiveFocus());
            QVERIFY(shows(u"bottomBar"_s));
            // Waits by hand instead of with QTRY_VERIFY, so a covered field is recorded and the
            // remaining steps still run. It measures whichever item holds the focus, not the field
            // by name.
            const bool clear = QTest::qWaitFor([&] { return above(window.activeFocusItem(), shows(u"bottomBar"_s)); });
            keepFrame(window, u"composer-%1-slot%2"_s.arg(tag).arg(slot));
            if (!clear)
                covered << field;
            for (const QChar c : titles.at(slot))
                QTest::keyClick(&window, c.toLatin1());
            QTest::keyClick(&window, Qt::Key_Return);
        }
        QTRY_VERIFY(shows(u"saveButton"_s));
        // The summary's footer is a different item from the questions' bottomBar. Checking it
        // first keeps a missing footer from being reported as a covered summary.
        QVERIFY(shows(u"composerBar"_s));
        const auto itemsClear = [&] {
            for (int slot = 0; slot < 3; ++slot) {
                if (!above(shows(u"fieldRow%1"_s.arg(slot)), shows(u"composerBar"_s)))
                    return false;
            }
            return true;
        };
        if (!QTest::qWaitFor(itemsClear))
            covered << u"summary"_s;
        keepFrame(window, u"composer-%1-summary"_s.arg(tag));
        // The failure message lists each covered step, for example "slotField1, summary".
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(u", "_s)));
    }
};

QTEST_MAIN(TestComposerKeyboard)
#include "tst_ComposerKeyboard.moc"
