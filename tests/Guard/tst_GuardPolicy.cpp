/*
 * Checks how a guard fetch becomes an outcome, how an error becomes a failure, and whether a
 * failed submit lifts the overlay. Most checks are tables: a slot ending in _data fills the rows,
 * and the slot of the same name runs once per row and fetches the columns by name. The reply
 * bodies come mostly from one JSON fixture with a key or two changed, so a row differs from a
 * valid answer just where its name says. The outcomes expected for active replies come from a
 * record that mirrors that fixture.
 */
#include "Morvane/GuardCore/GuardPolicy.h"

#include "TestSupport.h"

#include <QSet>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace Morvane;
using GuardPolicy::Call;
using GuardPolicy::Failure;
using GuardPolicy::Outcome;
using Morvane::GuardStatus;

namespace QTest {
// QCOMPARE calls this on a mismatch and frees the result with delete[], so the text has to be a
// qstrdup copy and not a pointer into a temporary.
template <> char *toString(const Failure &failure) { return qstrdup(qPrintable(failure.text())); }
template <> char *toString(const Outcome &outcome)
{
    // Indexed by the number of the kind, so the order has to follow the enumerators; a further
    // kind without a name here would read past the end.
    static const char *const names[] = {"open", "stayClosed", "login", "retry"};
    QByteArray text = names[int(outcome.kind)];
    // The record is optional and is printed only when present: activeStatus adds "(2025-03-04,
    // partner Jonas)", and a record without a partner shows "null" in place of the name.
    if (outcome.status)
        text += "(" + outcome.status->dayKey.toUtf8() + ", partner " + outcome.status->partnerName.value_or(u"null"_s).toUtf8() + ")";
    return qstrdup(text.constData());
}
} // namespace QTest

namespace {

QByteArray active() { return TestSupport::fixture(u"guard.json"_s); }
// Replaces one key of the valid answer, or adds it when the fixture lacks it, as the row with
// "theme" does.
QByteArray with(const QString &key, const QJsonValue &value) { return TestSupport::mutated(active(), key, value); }

// Has to agree with guard.json field by field, since the "active" row compares the decoded fixture
// with it; change both together.
const GuardStatus activeStatus{.dayKey = u"2025-03-04"_s, .weekday = true, .planned = false, .frei = false,
                               .dayOff = false, .guardActive = true, .skips = 2, .partnerName = u"Jonas"_s};

// Turns a value of any copyable type, even an int, into an exception_ptr, so a row can hold an
// error that the test slot rethrows later.
std::exception_ptr thrown(auto error)
{
    try {
        throw error;
    } catch (...) {
        // Has to be called inside the handler: outside one, current_exception() returns a null
        // pointer.
        return std::current_exception();
    }
}

} // namespace

class TestGuardPolicy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outcome_data()
    {
        QTest::addColumn<GuardFetch>("result");
        QTest::addColumn<Outcome>("outcome");

        GuardStatus withoutPartner = activeStatus;
        withoutPartner.partnerName.reset();

        QTest::addRow("not signed in") << GuardFetch::unauthenticated() << Outcome::login();
        QTest::addRow("no usable reply") << GuardFetch::transport() << Outcome::retry();
        // The body is a complete active answer, so this row shows that a 401 leads to login
        // whatever the body says.
        QTest::addRow("401 as a plain answer") << GuardFetch::response(401, active()) << Outcome::login();
        QTest::addRow("active") << GuardFetch::response(200, active()) << Outcome::open(activeStatus);
        // A null partner is a valid value and still opens, whereas the missing key further down
        // spoils the whole answer.
        QTest::addRow("active without partner")
            << GuardFetch::response(200, with(u"partnerName"_s, QJsonValue::Null)) << Outcome::open(withoutPartner);
        QTest::addRow("an unknown key decodes") << GuardFetch::response(200, with(u"theme"_s, u"dark"_s))
                                                << Outcome::open(activeStatus);
        QTest::addRow("not active whatever else")
            << GuardFetch::response(200, TestSupport::mutated(with(u"guardActive"_s, false), u"planned"_s, false))
            << Outcome::stayClosed();
        QTest::addRow("not active on a day off")
            << GuardFetch::response(200, TestSupport::mutated(with(u"guardActive"_s, false), u"dayOff"_s, true))
            << Outcome::stayClosed();
        // The flag alone does not open anything: the whole record has to decode first, and a
        // partial one ends in retry.
        QTest::addRow("only guardActive")
            << GuardFetch::response(200, R"({"guardActive": true})") << Outcome::retry();
        QTest::addRow("partnerName missing")
            << GuardFetch::response(200, TestSupport::mutated(active(), u"partnerName"_s, std::nullopt))
            << Outcome::retry();
        QTest::addRow("guardActive as text") << GuardFetch::response(200, with(u"guardActive"_s, u"true"_s))
                                             << Outcome::retry();
        QTest::addRow("no JSON") << GuardFetch::response(200, "<html>Wartung</html>") << Outcome::retry();
        QTest::addRow("empty body") << GuardFetch::response(200, {}) << Outcome::retry();
        QTest::addRow("a JSON array") << GuardFetch::response(200, "[]") << Outcome::retry();
        // Each code comes with the valid active body, so only the status can cause the retry. 201
        // and 204 show that exactly 200 is accepted, not the whole 2xx range.
        for (const int status : {201, 204, 301, 400, 403, 404, 500, 503})
            QTest::addRow("status %d", status) << GuardFetch::response(status, active()) << Outcome::retry();
    }

    void outcome()
    {
        QFETCH(GuardFetch, result);
        QFETCH(Outcome, outcome);
        QCOMPARE(GuardPolicy::outcome(result), outcome);
    }

    // Outcomes are equal by case and, for `open`, by the whole record.
    void outcomesCompareByCaseAndRecord()
    {
        // Differs from activeStatus in the day alone, so an equality that looked only at the case
        // or at the other fields would be caught.
        GuardStatus otherDay = activeStatus;
        otherDay.dayKey = u"2025-03-05"_s;
        QVERIFY(Outcome::open(activeStatus) == Outcome::open(activeStatus));
        QVERIFY(Outcome::open(activeStatus) != Outcome::open(otherDay));
        QVERIFY(Outcome::login() != Outcome::retry());
        QVERIFY(Outcome::stayClosed() == Outcome::stayClosed());
    }

    void failureOfAnError_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<Failure>("failure");

        // Paired by index with the failures below. An added case needs its failure at the same
        // position and a higher loop bound. The server's code and message are dropped: 409 with
        // "stale_tasks" becomes just status(409), and a missing sign-in becomes status(401).
        const APIError cases[] = {
            APIError::unauthenticated(APIError::signInMessage()),
            APIError::server(409, u"stale_tasks"_s, u"Deine Liste ist veraltet."_s),
            APIError::server(500, APIError::unknownCode(), APIError::unknownMessage()),
            APIError::transport(u"Connection refused"_s),
            APIError::decoding(u"No value for required key (at state)"_s),
        };
        const Failure failures[] = {Failure::status(401), Failure::status(409), Failure::status(500),
                                    Failure::transport(), Failure::decoding()};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("%s", qPrintable(cases[i].description())) << thrown(cases[i]) << failures[i];
        // An error that is not an APIError, whether another exception, a plain int or a null
        // pointer, counts as a transport failure.
        QTest::addRow("not a backend error") << thrown(std::runtime_error("disk full")) << Failure::transport();
        QTest::addRow("not even an exception") << thrown(42) << Failure::transport();
        QTest::addRow("no error") << std::exception_ptr() << Failure::transport();
    }

    void failureOfAnError()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(Failure, failure);
        QCOMPARE(Failure::from(error), failure);
        // Rethrowing a null exception_ptr is undefined behaviour, so the "no error" row stops
        // after the first comparison.
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const APIError &apiError) {
                // The overload that takes the APIError directly has to agree with the one that
                // unpacks the pointer. Rows with other errors land in the catch-all and skip this.
                QCOMPARE(Failure::from(apiError), failure);
            } catch (...) {
            }
        }
    }

    void failureText_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("text");

        // The printer for Failure at the top uses this same text, so a change here also changes
        // what failed comparisons show.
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

        // Six entries with two repeats, status(401) and transport, leave four. status(0) stays
        // apart from the two cases that have no code.
        const QSet<Failure> set{Failure::transport(), Failure::decoding(), Failure::status(0), Failure::status(401),
                                Failure::status(401), Failure::transport()};
        QCOMPARE(set.size(), 4);
        QVERIFY(set.contains(Failure::status(401)));
        QVERIFY(!set.contains(Failure::status(500)));
        // Equal values must hash alike under the same seed. Different values may collide, so no
        // check demands different hashes.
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
        // Rows must stream exactly this type, which is why even the empty one is spelled
        // std::optional<Failure>() and not std::nullopt.
        QTest::addColumn<std::optional<Failure>>("recorded");
        QTest::addColumn<bool>("closes");

        QTest::addRow("nothing recorded") << std::optional<Failure>() << false;
        // The form stays for 400 to 499 except 401. 400 and 499 test the edges from inside, 399
        // and 500 from outside.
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
        // The flag is false even though a test is running: nothing detects that, it has to be set.
        QVERIFY(!GuardPolicy::isRunningTests());
        GuardPolicy::setRunningTests(true);
        QVERIFY(GuardPolicy::isRunningTests());
        // The flag outlives this slot, so it is put back to its initial value.
        GuardPolicy::setRunningTests(false);
        QVERIFY(!GuardPolicy::isRunningTests());
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestGuardPolicy)
#include "tst_GuardPolicy.moc"
