/*
 * Checks the wording and the row state of the week set-up step, then drives the finished section
 * with mouse and keyboard. The data-driven tests call WeekSetupTexts directly; rowState also sends
 * the same input through WeekSetupTextsQml, so the C++ result and the one QML sees must agree. The
 * rows test loads WeekSetupSection over a Today model: clicks and keys enter through the window,
 * the model's draft takes them, and the rows are then looked up by object name. Those names carry
 * the number of the WeekKind, 1 for shared and 2 for wish.
 */
#include "Morvane/Week/WeekSetupTexts.h"
#include "tests/Brand/ViewTestSupport.h"
#include "tests/Today/TodayHarness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module needs its plugin class referenced from the executable, otherwise
// the linker may drop it and the QML imports below fail to resolve.
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace {

// The partner is fixed as Jonas, which is why that name stands in the expected captions and
// proposal lines. Leaving out the text makes a question without a proposal.
WeekQuestion question(WeekQuestion::Kind kind, std::optional<QString> text = std::nullopt)
{
    return {kind, std::move(text), u"Jonas"_s};
}

// Depth-first search that skips a hidden item with its whole subtree, so null means either missing
// or hidden. Opacity plays no part. The root must not be null.
QQuickItem *find(QQuickItem *root, const QString &name)
{
    if (!root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *hit = find(child, name))
            return hit;
    }
    return nullptr;
}

} // namespace

// The week set-up step's texts, and its rows in the real engine over a Today model.
class TestWeekSetupSection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("sharedTask");
        QTest::addColumn<QString>("caption");
        QTest::addRow("stake") << int(WeekKind::stake) << true << u"Der Verlierer löst ein."_s;
        QTest::addRow("shared with its bonus") << int(WeekKind::shared) << true << u"+7 für jeden, bis Sonntag."_s;
        // Without a shared task the caption falls back to 3; the 7 in the row above is the bonus
        // that captions() writes into the day.
        QTest::addRow("shared without a task") << int(WeekKind::shared) << false << u"+3 für jeden, bis Sonntag."_s;
        QTest::addRow("wish") << int(WeekKind::wish) << true << u"Was soll Jonas für dich tun?"_s;
    }
    void captions()
    {
        QFETCH(int, kind);
        QFETCH(bool, sharedTask);
        QFETCH(QString, caption);
        TodayResponse d = TodayTest::day();
        // The day is a local copy, so neither the bonus nor the removed task carries over into the
        // next data row.
        if (sharedTask)
            d.sharedTask->bonus = 7;
        else
            d.sharedTask.reset();
        QCOMPARE(WeekSetupTexts::caption(WeekKind(kind), question(WeekQuestion::Kind::propose), d), caption);
        // Having no day at all must read the same as a day without a shared task, so the fallback
        // is checked on both paths.
        if (!sharedTask)
            QCOMPARE(WeekSetupTexts::caption(WeekKind(kind), question(WeekQuestion::Kind::propose), std::nullopt), caption);
    }

    void proposalLineWithoutText()
    {
        // With no text the line still ends in its colon and space; a missing proposal must not
        // drop the prefix.
        QCOMPARE(WeekSetupTexts::proposalLine(question(WeekQuestion::Kind::answer)), u"Jonas schlägt vor: "_s);
        QCOMPARE(WeekSetupTexts::proposalLine(question(WeekQuestion::Kind::answer, u"Kochen"_s)), u"Jonas schlägt vor: Kochen"_s);
    }

    // The field shows only for an own proposal of a question one may propose; a row is open while
    // its kind is unanswered; the shake counter is keyed by the kind.
    void rowState_data()
    {
        using C = WeekAnswerDraft::Choice;
        QTest::addColumn<int>("questionKind");
        QTest::addColumn<int>("choice"); // -1: no answer in the draft
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unanswered");
        QTest::addColumn<bool>("proposing");
        QTest::addRow("nothing chosen") << int(WeekQuestion::Kind::propose) << -1 << QString() << true << false;
        QTest::addRow("own proposal") << int(WeekQuestion::Kind::propose) << int(C::set) << u"Kochen"_s << false << true;
        // An empty own proposal is both unanswered and proposing: the field has to stay visible,
        // or nobody could type the missing text.
        QTest::addRow("own proposal still empty") << int(WeekQuestion::Kind::propose) << int(C::set) << QString() << true << true;
        QTest::addRow("none this week") << int(WeekQuestion::Kind::propose) << int(C::none) << QString() << false << false;
        QTest::addRow("set on an answer question") << int(WeekQuestion::Kind::answer) << int(C::set) << u"x"_s << true << false;
        QTest::addRow("accepted") << int(WeekQuestion::Kind::answer) << int(C::accept) << QString() << false << false;
    }
    void rowState()
    {
        QFETCH(int, questionKind);
        QFETCH(int, choice);
        QFETCH(QString, text);
        QFETCH(bool, unanswered);
        QFETCH(bool, proposing);

        // The unanswered column is an input as well as an expectation: it decides which kind goes
        // into the open list handed to rowState, so this test checks the lookup in that list, not
        // how the list is worked out.
        for (const WeekKind kind : allWeekKinds) {
            PlanDraft draft;
            // Choice -1 leaves the kind out of the draft altogether, so state.choice must be
            // empty. Zero already counts as a real choice.
            if (choice >= 0)
                draft.week.insert(kind, {WeekAnswerDraft::Choice(choice), text});
            // Another kind's answer is not this row's.
            const WeekKind other = kind == WeekKind::wish ? WeekKind::stake : WeekKind::wish;
            // The other kind is never the one under test: stake stands in for wish, wish for the
            // rest. It also fills the open list when this kind is answered, so a check for a
            // non-empty list would not pass.
            draft.week.insert(other, {WeekAnswerDraft::Choice::set, u"anderes"_s});
            const QList<WeekKind> open = unanswered ? QList<WeekKind>{kind} : QList<WeekKind>{other};

            const auto state = WeekSetupTexts::rowState(kind, question(WeekQuestion::Kind(questionKind)), draft, open);
            QCOMPARE(state.choice.has_value(), choice >= 0);
            QCOMPARE(state.text, text);
            QCOMPARE(state.proposing, proposing);
            QCOMPARE(state.open, unanswered);

            WeekSetupTextsQml qml;
            const QVariant d = QVariant::fromValue(draft);
            // At most one option may report itself as selected; with choice -1 none matches and
            // all four must be false.
            for (const int option : {int(WeekAnswerDraft::Choice::set), int(WeekAnswerDraft::Choice::none),
                                     int(WeekAnswerDraft::Choice::accept), int(WeekAnswerDraft::Choice::decline)})
                QCOMPARE(qml.selected(int(kind), d, option), option == choice);
            QVariantList openKinds;
            for (const WeekKind k : open)
                openKinds.append(int(k));
            QCOMPARE(qml.isOpen(int(kind), openKinds), unanswered);
            const QVariantMap map = qml.rowState(int(kind), QVariant::fromValue(question(WeekQuestion::Kind(questionKind))),
                                                 d, openKinds);
            QCOMPARE(map.value(u"proposing"_s).toBool(), proposing);
            QCOMPARE(map.value(u"open"_s).toBool(), unanswered);
            QCOMPARE(map.value(u"text"_s).toString(), text);
        }
    }

    void shakeKeys()
    {
        QCOMPARE(WeekSetupTexts::shakeKey(WeekKind::stake), u"week:stake"_s);
        QCOMPARE(WeekSetupTexts::shakeKey(WeekKind::shared), u"week:shared"_s);
        QCOMPARE(WeekSetupTexts::shakeKey(WeekKind::wish), u"week:wish"_s);
    }

    void rows()
    {
        TodayHarness h(TodayTest::day());
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_s);
        QQuickWindow window;
        window.resize(640, 600);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Morvane.Week\nWeekSetupSection { width: 600; showsHeader: true }",
                          QUrl(u"qrc:/week-test.qml"_s));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        WeekSetup setup;
        setup.wish = question(WeekQuestion::Kind::propose);
        setup.shared = question(WeekQuestion::Kind::answer);
        // The initial properties are in place before creation completes, so the first bindings
        // already see the model. The caller owns the created item, and as the last of these locals
        // to be declared it goes before the window, the engine and the model.
        std::unique_ptr<QQuickItem> section(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"model"_s, QVariant::fromValue(h.model.get())}, {u"setup"_s, QVariant::fromValue(setup)}, {u"flagged"_s, true}})));
        QVERIFY2(section, qPrintable(component.errorString()));
        // This sets the visual parent only; ownership stays with the unique_ptr.
        section->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Looks the item up afresh on each call, so no pointer is kept to a row that may have been
        // rebuilt or hidden.
        auto shows = [&](const QString &name) { return find(window.contentItem(), name); };

        // The setup holds no stake question, so row 0 must be absent while the other two show.
        QVERIFY(shows(u"weekRow1"_s) && shows(u"weekRow2"_s) && !shows(u"weekRow0"_s));
        QVERIFY(shows(u"openRing2"_s));
        QVERIFY(shows(u"weekOption1accept"_s)); // the partner's proposal: no field
        QVERIFY(!shows(u"weekField1"_s));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(shows(u"weekOption2set"_s)));
        // The draft is compared straight after the click, whereas the field is waited for because
        // the view may need another turn to show it.
        QCOMPARE(h.model->draft().week.value(WeekKind::wish).choice, WeekAnswerDraft::Choice::set);
        QTRY_VERIFY(shows(u"weekField2"_s));
        QVERIFY(shows(u"openRing2"_s)); // a proposal without text stays open
        QQuickItem *field = shows(u"weekField2"_s);
        field->forceActiveFocus();
        // A single letter is enough to make the proposal complete, so the open ring must go.
        QTest::keyClick(&window, 'F');
        QCOMPARE(h.model->draft().week.value(WeekKind::wish).text, u"F"_s);
        QTRY_VERIFY(!shows(u"openRing2"_s));
        if (const QString dir = qEnvironmentVariable("MORVANE_PACKFLOW_RENDER_DIR"); !dir.isEmpty())
            window.grabWindow().save(dir + u"/week-section.png"_s);
        // "Ohne" hides the field and keeps the text for a way back.
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(shows(u"weekOption2none"_s)));
        QTRY_VERIFY(!shows(u"weekField2"_s));
        QCOMPARE(h.model->draft().week.value(WeekKind::wish).text, u"F"_s);
    }
};

QTEST_MAIN(TestWeekSetupSection)
#include "tst_WeekSetupSection.moc"
