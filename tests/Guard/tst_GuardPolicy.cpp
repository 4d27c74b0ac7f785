#include "Morvane/Guard/GuardPolicy.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
namespace GuardPolicy = Morvane::GuardPolicy;
using GuardPolicy::Call;
using GuardPolicy::Failure;

namespace QTest {
template <> char *toString(const Failure &failure) { return qstrdup(qPrintable(failure.text())); }
} // namespace QTest

class TestGuardPolicy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failureText_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("text");

        QTest::addRow("transport") << Failure::transport() << u"transport"_s;
        QTest::addRow("decoding") << Failure::decoding() << u"decoding"_s;
        QTest::addRow("status") << Failure::status(409) << u"status(409)"_s;
        QTest::addRow("rejected token") << Failure::status(401) << u"status(401)"_s;
    }

    void failureText()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, text);
        QCOMPARE(failure.text(), text);
    }

    // Compared and hashed by case and, for `status`, by code: a code never makes another case equal.
    void failuresCompareByCaseAndCode()
    {
        QCOMPARE(Failure::status(401), Failure::status(401));
        QVERIFY(Failure::status(401) != Failure::status(400));
        QVERIFY(Failure::status(0) != Failure::transport());
        QVERIFY(Failure::transport() != Failure::decoding());

        const QSet<Failure> set{Failure::transport(), Failure::decoding(), Failure::status(0), Failure::status(401),
                                Failure::status(401), Failure::transport()};
        QCOMPARE(set.size(), 4);
        QVERIFY(set.contains(Failure::status(401)));
        QVERIFY(!set.contains(Failure::status(500)));
        QCOMPARE(qHash(Failure::status(503), 7), qHash(Failure::status(503), 7));
        QCOMPARE(qHash(Failure::decoding(), 7), qHash(Failure::decoding(), 7));
    }

    void callText()
    {
        QCOMPARE(GuardPolicy::text(Call::guardRefresh), u"guardRefresh"_s);
        QCOMPARE(GuardPolicy::text(Call::skip), u"skip"_s);
        QCOMPARE(GuardPolicy::text(Call::submit), u"submit"_s);
    }

    // Only a refusal the user can act on keeps the form up; everything else lifts the overlay.
    void failedSubmit_data()
    {
        QTest::addColumn<std::optional<Failure>>("recorded");
        QTest::addColumn<bool>("closes");

        QTest::addRow("nothing recorded") << std::optional<Failure>() << false;
        QTest::addRow("400 keeps the form") << std::optional(Failure::status(400)) << false;
        QTest::addRow("409 keeps the form") << std::optional(Failure::status(409)) << false;
        QTest::addRow("499 keeps the form") << std::optional(Failure::status(499)) << false;
        QTest::addRow("401 closes") << std::optional(Failure::status(401)) << true;
        QTest::addRow("399 closes") << std::optional(Failure::status(399)) << true;
        QTest::addRow("500 closes") << std::optional(Failure::status(500)) << true;
        QTest::addRow("503 closes") << std::optional(Failure::status(503)) << true;
        QTest::addRow("transport closes") << std::optional(Failure::transport()) << true;
        QTest::addRow("decoding closes") << std::optional(Failure::decoding()) << true;
    }

    void failedSubmit()
    {
        QFETCH(std::optional<Failure>, recorded);
        QFETCH(bool, closes);
        QCOMPARE(GuardPolicy::closesAfterFailedSubmit(recorded), closes);
    }

    void runningTestsIsAnExplicitFlag()
    {
        QVERIFY(!GuardPolicy::isRunningTests());
        GuardPolicy::setRunningTests(true);
        QVERIFY(GuardPolicy::isRunningTests());
        GuardPolicy::setRunningTests(false);
        QVERIFY(!GuardPolicy::isRunningTests());
    }
};

QTEST_GUILESS_MAIN(TestGuardPolicy)
#include "tst_GuardPolicy.moc"
