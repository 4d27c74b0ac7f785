/*
 * Checks how a holder of one fetched value behaves on success, failure, overlapping loads and its
 * own early deletion. A fake fetch stops at a signal, so a test can look at the holder while the
 * load is pending and then decide when it ends. Starting a load runs the fetch up to that signal;
 * the signal must come afterwards, because an earlier emission is not remembered and the wait
 * would not end. Spies created after the setup loads count just the changes of the last step.
 */
#include "Morvane/Backend/APIError.h"
#include "Morvane/Week/RemoteValue.h"

#include <QCoro/QCoroSignal>

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>
#include <variant>

using namespace Morvane;

namespace {

// A value without operator==: the holder must not need one.
struct Box
{
    int n = 0;
};

// Has no base class, so a handler for std::exception would not catch it; the holder has to cope
// with whatever a fetch throws.
struct ForeignError
{
};

// What a fake fetch ends with.
using Outcome = std::variant<int, APIError, ForeignError>;

// A fetch that waits until the test opens its gate, then ends with the given outcome.
class Gate : public QObject
{
    Q_OBJECT
public:
    explicit Gate(Outcome outcome) : m_outcome(std::move(outcome)) {}

    RemoteValue<Box>::Fetch fetch()
    {
        // The coroutine copies the outcome into its own frame before it suspends. After the
        // co_await it reads just that copy, so it no longer needs the lambda object or the gate's
        // field.
        return [this]() -> QCoro::Task<Box> {
            const Outcome outcome = m_outcome;
            co_await qCoro(this, &Gate::opened);
            if (const APIError *error = std::get_if<APIError>(&outcome))
                throw *error;
            if (std::holds_alternative<ForeignError>(outcome))
                throw ForeignError{};
            co_return Box{std::get<int>(outcome)};
        };
    }
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();

private:
    Outcome m_outcome;
};

const QString notYourFault = QStringLiteral("Das lag nicht an dir. Versuch es gleich noch einmal.");

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestRemoteValue : public QObject
{
    Q_OBJECT

    // Runs one load to its end.
    static void loadOnce(RemoteValue<Box> &holder, Outcome outcome)
    {
        // The gate is declared before the task and so outlives it. It opens after load() has
        // started the fetch; in the other order the signal would find no listener and waitFor
        // would block.
        Gate gate(std::move(outcome));
        QCoro::Task<> task = holder.load(gate.fetch());
        gate.open();
        QCoro::waitFor(task);
    }

private Q_SLOTS:
    void successFromEmpty()
    {
        RemoteValue<Box> holder;
        QVERIFY(!holder.value());
        QVERIFY(!holder.error());
        QSignalSpy values(&holder, &RemoteValueBase::valueChanged);
        QSignalSpy errors(&holder, &RemoteValueBase::errorChanged);

        Gate gate(7);
        QCoro::Task<> task = holder.load(gate.fetch());
        // Nothing changes while the fetch runs.
        QVERIFY(!task.isReady());
        QVERIFY(!holder.value());
        QCOMPARE(values.count(), 0);

        gate.open();
        QCoro::waitFor(task);
        // The fallback -1 occurs in no outcome, so an empty holder fails here instead of passing
        // for a default Box with n = 0.
        QCOMPARE(holder.value().value_or(Box{-1}).n, 7);
        QVERIFY(!holder.error());
        QCOMPARE(values.count(), 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(holder.property("value").toBool(), true);
    }

    void equalValueStillNotifies()
    {
        RemoteValue<Box> holder;
        loadOnce(holder, 3);
        QSignalSpy values(&holder, &RemoteValueBase::valueChanged);
        // Box cannot be compared, so a reload from 3 to 3 counts as a change and must notify.
        loadOnce(holder, 3);
        QCOMPARE(values.count(), 1);
        QCOMPARE(holder.value().value_or(Box{-1}).n, 3);
    }

    // Each failure, from a holder that shows a value and an earlier error.
    void failure_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("error");
        // The error's own text is not shown here: the old error stays, and so does the value.
        QTest::addRow("unauthenticated leaves all alone")
            << Outcome(APIError::unauthenticated(u"Bitte melde dich an."_qs)) << u"alt"_qs;
        QTest::addRow("server message")
            << Outcome(APIError::server(500, u"boom"_qs, u"Server kaputt."_qs)) << u"Server kaputt."_qs;
        QTest::addRow("transport")
            << Outcome(APIError::transport(u"timeout"_qs))
            << u"Keine Verbindung. Bitte versuche es gleich noch einmal."_qs;
        QTest::addRow("decoding") << Outcome(APIError::decoding(u"week: missing"_qs)) << notYourFault;
        QTest::addRow("foreign error") << Outcome(ForeignError{}) << notYourFault;
    }
    void failure()
    {
        QFETCH(Outcome, outcome);
        QFETCH(QString, error);
        RemoteValue<Box> holder;
        loadOnce(holder, 5);
        holder.setError(u"alt"_qs);
        QSignalSpy values(&holder, &RemoteValueBase::valueChanged);
        QSignalSpy errors(&holder, &RemoteValueBase::errorChanged);

        loadOnce(holder, outcome);
        QCOMPARE(holder.value().value_or(Box{-1}).n, 5);
        QCOMPARE(holder.error(), std::optional(error));
        QCOMPARE(values.count(), 0);
        // An expected "alt" means that the error was left as it was, so there is no signal; in the
        // other rows the text changes once.
        QCOMPARE(errors.count(), error == u"alt"_qs ? 0 : 1);
    }

    void sameFailureTwiceNotifiesOnce()
    {
        RemoteValue<Box> holder;
        QSignalSpy errors(&holder, &RemoteValueBase::errorChanged);
        loadOnce(holder, APIError::transport(u"a"_qs));
        // The two failures differ in detail but map to the same sentence, so the second one
        // changes nothing visible.
        loadOnce(holder, APIError::transport(u"b"_qs));
        QCOMPARE(errors.count(), 1);
        QVERIFY(!holder.value());
        QCOMPARE(holder.property("error").toString(), u"Keine Verbindung. Bitte versuche es gleich noch einmal."_qs);
    }

    void successClearsTheError()
    {
        RemoteValue<Box> holder;
        loadOnce(holder, 1);
        loadOnce(holder, APIError::server(503, u"x"_qs, u"Später."_qs));
        QCOMPARE(holder.value().value_or(Box{-1}).n, 1);
        QCOMPARE(holder.error(), std::optional(u"Später."_qs));

        QSignalSpy errors(&holder, &RemoteValueBase::errorChanged);
        loadOnce(holder, 2);
        QCOMPARE(holder.value().value_or(Box{-1}).n, 2);
        QVERIFY(!holder.error());
        QCOMPARE(errors.count(), 1);
        // No error reads as a null variant, not as an empty string.
        QVERIFY(holder.property("error").isNull());
    }

    // Overlapping loads: each applies its outcome when it ends, the last to end decides.
    void reloadWhileLoading()
    {
        RemoteValue<Box> holder;
        Gate first(1);
        Gate second(APIError::transport(u"gone"_qs));
        Gate third(3);
        QCoro::Task<> a = holder.load(first.fetch());
        QCoro::Task<> b = holder.load(second.fetch());
        QCoro::Task<> c = holder.load(third.fetch());

        // The loads end in the order third, first, second, so the value goes 3, 1, 1: the older
        // request overwrites the newer one, and the failing one adds an error but keeps the value.
        third.open();
        QCoro::waitFor(c);
        QCOMPARE(holder.value().value_or(Box{-1}).n, 3);
        QVERIFY(!a.isReady() && !b.isReady());
        first.open();
        QCoro::waitFor(a);
        QCOMPARE(holder.value().value_or(Box{-1}).n, 1);
        second.open();
        QCoro::waitFor(b);
        QCOMPARE(holder.value().value_or(Box{-1}).n, 1);
        QVERIFY(holder.error());
    }

    // The screen goes away while its load runs: the load ends without touching the holder.
    void holderDiesDuringLoad_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addRow("success") << Outcome(4);
        QTest::addRow("failure") << Outcome(APIError::transport(u"x"_qs));
    }
    void holderDiesDuringLoad()
    {
        QFETCH(Outcome, outcome);
        auto *holder = new RemoteValue<Box>;
        Gate gate(outcome);
        QCoro::Task<> task = holder->load(gate.fetch());
        // The test owns the task, so the suspended load survives the holder. There is no check
        // after this: the test passes if the load runs to its end without a crash.
        delete holder;
        gate.open();
        QCoro::waitFor(task);
    }

    // A fetch that fails before its first suspension counts like any failed fetch.
    void fetchThrowsAtOnce()
    {
        RemoteValue<Box> holder;
        // The lambda contains no co_ keyword and so is a plain function: the exception leaves the
        // call itself, before there is a task to await.
        QCoro::Task<> task = holder.load([]() -> QCoro::Task<Box> { throw std::runtime_error("no client"); });
        QVERIFY(task.isReady());
        QCOMPARE(holder.error(), std::optional(notYourFault));
        QVERIFY(!holder.value());
    }
};

QTEST_GUILESS_MAIN(TestRemoteValue)
#include "tst_RemoteValue.moc"
