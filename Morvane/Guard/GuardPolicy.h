#pragma once

// The pure core of the morning gate: why a guard-related call failed, during which call, and
// when a failure lifts the overlay. Keeps no state apart from the test-run flag.

#include "Morvane/Guard/GuardStatus.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Morvane::GuardPolicy {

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
