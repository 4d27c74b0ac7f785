#pragma once

// The pure core of the morning gate: what a guard check's answer means, why a guard-related
// call failed and during which call, and when a failure lifts the overlay. Keeps no state apart
// from the test-run flag.

#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/ClientRecords.h"
#include "Morvane/GuardCore/GuardStatus.h"

#include <QString>
#include <QtGlobal>

#include <exception>
#include <optional>

namespace Morvane::GuardPolicy {

// The decision for one guard check.
struct Outcome
{
    enum class Kind {
        open,       // the guard is active: put the overlay up for `status`
        stayClosed, // the server answered and the guard is not active
        login,      // not signed in (no token, or the server rejected it)
        retry,      // no usable answer: try again later
    };

    Kind kind = Kind::retry;
    std::optional<GuardStatus> status; // open only

    static Outcome open(GuardStatus status) { return {Kind::open, std::move(status)}; }
    static Outcome stayClosed() { return {Kind::stayClosed, std::nullopt}; }
    static Outcome login() { return {Kind::login, std::nullopt}; }
    static Outcome retry() { return {Kind::retry, std::nullopt}; }

    bool operator==(const Outcome &) const = default;
};

// The outcome of the guard status request's result. Only a 200 is decoded, so a `retry` for a
// 200 means exactly that the body did not decode.
Outcome outcome(const GuardFetch &result);

// Why a guard-related backend call failed.
struct Failure
{
    enum class Kind {
        transport, // no usable answer reached the client (or an error that is no backend error)
        decoding,  // an answer arrived but cannot be read
        status,    // the server refused the call with `code`; a rejected token is 401
    };

    Kind kind = Kind::transport;
    qint64 code = 0; // status only

    static Failure transport() { return {Kind::transport, 0}; }
    static Failure decoding() { return {Kind::decoding, 0}; }
    static Failure status(qint64 code) { return {Kind::status, code}; }

    // A rejected token is `status` 401, a server refusal `status` with its HTTP status.
    static Failure from(const APIError &error);
    // Any error: a backend error as above, anything else (or no error at all) `transport`.
    static Failure from(const std::exception_ptr &error);

    // For log lines: "transport", "decoding", "status(409)".
    QString text() const;

    bool operator==(const Failure &) const = default;
};

// The case's position, then for `status` the code.
size_t qHash(const Failure &failure, size_t seed = 0) noexcept;

// The call during which a failure happened, for the close log line and its client event.
enum class Call {
    guardRefresh, // loading the day when the overlay opens
    skip,         // starting the day without a plan
    submit,       // saving the pack, taking the day off or reporting sick
};

// "guardRefresh", "skip", "submit".
QString text(Call call);

// After a failed save, day off or sickness report: true when the overlay closes (fails open).
// Only a refusal with a status from 400 to 499 other than 401 keeps the form up with its message;
// so does a failure the model did not record.
bool closesAfterFailedSubmit(const std::optional<Failure> &recorded);

// True while automated tests drive the process; the overlay then never comes up. Set once by
// the test harness; main thread only.
bool isRunningTests();
void setRunningTests(bool running);

} // namespace Morvane::GuardPolicy
