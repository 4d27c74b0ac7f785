// Views read the model's properties and call its invokables from QML: every value a view needs
// arrives as something QML can read, and the actions can be followed with `then`.

#include "TodayHarness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// A small QML object that plays the view. read evaluates a JavaScript expression in a scope where
// model is known. ticked and joker are written only in the callbacks passed to then, and joker
// starts as undefined, so an action still running can be told from one that ended with false.
const QByteArray kProbe = R"(
import QtQml
QtObject {
    property var model
    property bool ticked: false
    property var joker: undefined
    function read(expression) { return eval(expression) }
    function tick(id) { model.toggleItem(id).then(function() { ticked = true }) }
    function swap(id, title) { model.useJoker(id, title).then(function(ok) { joker = ok }) }
}
)";

} // namespace

// The day's values are read on the seeded model with no refresh before, so the rows describe what
// a view sees before the first reply.
class TestQmlAccess : public QObject
{
    Q_OBJECT

    QVariant read(QObject *probe, const QString &expression)
    {
        QVariant result;
        // QML functions without type annotations take and return QVariant, so the argument and the
        // result must be passed as exactly that type or the call finds no match.
        QMetaObject::invokeMethod(probe, "read", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, expression));
        return result;
    }

private Q_SLOTS:
    void viewsReadTheDay_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("value");

        QTest::addRow("the day") << u"model.today.dayKey"_s << QVariant(u"2025-03-04"_s);
        QTest::addRow("an item of the pack") << u"model.today.state.plan.items[2].title"_s << QVariant(u"Oma anrufen"_s);
        QTest::addRow("no error") << u"model.actionError === null && model.refreshError === null"_s << QVariant(true);
        // Joins the number of main items and the second one: 3, a colon and "30 Minuten laufen"
        // give "3:30 Minuten laufen", which is no time of day.
        QTest::addRow("the draft") << u"model.draft.mains.length + ':' + model.draft.mains[1]"_s
                                   << QVariant(u"3:30 Minuten laufen"_s);
        QTest::addRow("the draft's week answers") << u"Object.keys(model.draft.week).length"_s << QVariant(0);
        QTest::addRow("items in flight") << u"model.itemsInFlight.length"_s << QVariant(0);
        QTest::addRow("the partner") << u"model.partnerName"_s << QVariant(u"Jonas"_s);
        QTest::addRow("no pack button while editable") << u"model.packAction === null"_s << QVariant(true);
        // Lists are joined into one string because the test compares texts.
        QTest::addRow("the joker's choices") << u"model.jokerCandidates.map(function(i) { return i.id }).join(',')"_s
                                             << QVariant(u"101,103"_s);
        // The enum values reach QML as plain numbers.
        QTest::addRow("open week questions") << u"model.unansweredWeekKinds.join(',')"_s << QVariant(u"0,1,2"_s);
        QTest::addRow("the first open target") << u"model.firstOpenTarget.key"_s << QVariant(u"week:stake"_s);
        // Date.UTC counts months from 0, so 2 is March and the time lies on the day 2025-03-04 of
        // the seed.
        QTest::addRow("the countdown") << u"model.editWindowLabel(new Date(Date.UTC(2025, 2, 4, 7, 59, 0)))"_s
                                       << QVariant(u"Noch 1 Min. änderbar"_s);
        QTest::addRow("may still change") << u"model.canEditPack(new Date(Date.UTC(2025, 2, 4, 7, 0, 0)))"_s
                                          << QVariant(true);
        QTest::addRow("the review") << u"model.pendingReview.weekKey"_s << QVariant(u"2025-02-24"_s);
        QTest::addRow("no nudge yet") << u"model.nudgeOutcome === null"_s << QVariant(true);
        QTest::addRow("no proof waiting") << u"model.takePendingProof() === null && !model.pendingProofIsReady"_s
                                          << QVariant(true);
        QTest::addRow("the tickets") << u"model.tickGate.issued"_s << QVariant(0);
        QTest::addRow("no celebration") << u"model.dayDoneMoment === null"_s << QVariant(true);
    }

    void viewsReadTheDay()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, value);

        TodayHarness h(day());
        // The order of declaration matters: the probe is destroyed first, then the component and
        // the engine, and the harness with its model last, so nothing in QML outlives what it
        // refers to.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(kProbe, QUrl());
        std::unique_ptr<QObject> probe(component.create());
        // If the QML text does not compile, create returns null and errorString says why.
        QVERIFY2(probe, qPrintable(component.errorString()));
        // The property holds a plain pointer; the harness keeps ownership of the model.
        probe->setProperty("model", QVariant::fromValue(h.model.get()));

        const QVariant result = read(probe.get(), expression);
        // Compared as text, since a JavaScript number may arrive as an int or a double. An
        // undefined result becomes an empty text and fails, as no row expects one.
        QCOMPARE(result.toString(), value.toString());
    }

    void viewsFollowActions()
    {
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/items/101/done"_s, FakeBackend::json(200, R"({"points":5,"volltreffer":false})"));
        h.backend().on("POST", u"/api/v1/items/103/joker"_s, dayReply(day()));
        h.serveToday(day());
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(kProbe, QUrl());
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        probe->setProperty("model", QVariant::fromValue(h.model.get()));

        QMetaObject::invokeMethod(probe.get(), "tick", Q_ARG(QVariant, 101));
        // The call above returns before the action is done. QTRY keeps the event loop turning
        // until the callback has set the flag.
        QTRY_VERIFY(probe->property("ticked").toBool());
        // Checked without waiting: by the time then calls back, the tick's own fetch of the day
        // has reached the backend.
        QCOMPARE(h.todayRequests(), 1);

        QMetaObject::invokeMethod(probe.get(), "swap", Q_ARG(QVariant, 103), Q_ARG(QVariant, u"Blumen"_s));
        // Here the callback receives a value, and true reports that the swap went through.
        QTRY_COMPARE(probe->property("joker"), QVariant(true));

        // Plain numbers are enough for enum parameters: 0 is taken as WeekKind::stake and 1 as
        // Choice::none, as the next check shows.
        read(probe.get(), u"model.setWeekChoice(0, 1); model.setMain(0, 'Lesen')"_s);
        QCOMPARE(h.model->draft().week.value(WeekKind::stake).choice, std::optional(WeekAnswerDraft::Choice::none));
        QCOMPARE(h.model->draft().mains[0], u"Lesen"_s);
    }
};

// QML without visual items needs no GUI application, so a QCoreApplication will do.
QTEST_GUILESS_MAIN(TestQmlAccess)
#include "tst_QmlAccess.moc"
