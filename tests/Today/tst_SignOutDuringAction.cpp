// A one-shot action whose token the backend rejects, with the real session attached: the
// client signs out, the session resets the model on the way, and the action's failure (status
// 401, no text) is still there afterwards for the guard to read.

#include "tests/App/SessionHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

using Action = std::function<QCoro::Task<>(TodayModel &)>;

class TestSignOutDuringAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRejectedTokenOutlivesTheReset_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Action>("action");

        QTest::addRow("a day action") << u"/api/v1/sick"_s
                                      << Action([](TodayModel &m) { return m.reportSickAsync(u"2025-03-04"_s); });
        QTest::addRow("a plan submission") << u"/api/v1/plan"_s << Action([](TodayModel &m) {
            m.setMain(0, u"Oma anrufen"_s);
            return m.submitPlanAsync();
        });
    }

    void theRejectedTokenOutlivesTheReset()
    {
        QFETCH(QString, path);
        QFETCH(Action, action);

        SessionHarness h({.token = true, .snapshot = bytesOf(day())});
        h.backend().on("POST", path, FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s));
        QSignalSpy handled(h.session.get(), &AppSession::authStateHandled);
        TodayModel &m = h.today();
        QVERIFY(m.today());

        QCoro::waitFor(action(m));

        QVERIFY(h.waitForHandled(handled, 1));
        QVERIFY(!h.session->isSignedIn());
        QCOMPARE(m.today(), std::nullopt); // the session did reset the model
        QCOMPARE(m.actionFailure(), std::optional(GuardPolicy::Failure::status(401)));
        QCOMPARE(m.actionError(), std::nullopt);
        QVERIFY(!m.isSubmitting());
    }
};

QTEST_GUILESS_MAIN(TestSignOutDuringAction)
#include "tst_SignOutDuringAction.moc"
