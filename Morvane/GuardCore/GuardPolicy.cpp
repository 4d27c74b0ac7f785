/*
 * Turns the results of backend calls into decisions: `outcome` maps a guard check to open, stay
 * closed, log in or retry, and `Failure` reduces an error to a comparable, hashable value.
 * `closesAfterFailedSubmit` reads such a value to decide whether a failed submit lifts the
 * overlay. Errors of an unknown type end as `transport`, which closes it.
 */
#include "GuardPolicy.h"

#include <QHashFunctions>

using namespace Qt::StringLiterals;

namespace Morvane::GuardPolicy {

namespace {
bool runningTests = false;
}

Outcome outcome(const GuardFetch &result)
{
    switch (result.kind) {
    case GuardFetch::Kind::unauthenticated: return Outcome::login();
    case GuardFetch::Kind::transport: return Outcome::retry();
    case GuardFetch::Kind::response: break;
    }
    if (result.status == 401)
        return Outcome::login();
    if (result.status != 200)
        return Outcome::retry();
    // A body that does not decode says nothing about the guard, so it counts as a retry and not as
    // `stayClosed`.
    try {
        GuardStatus status = Platform::Json::decode<GuardStatus>(result.body);
        return status.guardActive ? Outcome::open(std::move(status)) : Outcome::stayClosed();
    } catch (const Platform::Json::DecodingError &) {
        return Outcome::retry();
    }
}

Failure Failure::from(const APIError &error)
{
    switch (error.kind) {
    case APIError::Kind::unauthenticated: return status(401);
    case APIError::Kind::server: return status(error.status);
    case APIError::Kind::transport:
    case APIError::Kind::keyring: return transport();
    case APIError::Kind::decoding: return decoding();
    }
    return transport();
}

Failure Failure::from(const std::exception_ptr &error)
{
    if (!error)
        return transport();
    // An `exception_ptr` does not reveal its type, so it is rethrown here to let the catch clauses
    // sort it.
    try {
        std::rethrow_exception(error);
    } catch (const APIError &apiError) {
        return from(apiError);
    } catch (...) {
        return transport();
    }
}

QString Failure::text() const
{
    switch (kind) {
    case Kind::transport: return u"transport"_s;
    case Kind::decoding: return u"decoding"_s;
    case Kind::status: return u"status(%1)"_s.arg(code);
    }
    return {};
}

size_t qHash(const Failure &failure, size_t seed) noexcept
{
    const int position = int(failure.kind);
    return failure.kind == Failure::Kind::status ? qHashMulti(seed, position, failure.code)
                                                 : qHashMulti(seed, position);
}

QString text(Call call)
{
    switch (call) {
    case Call::guardRefresh: return u"guardRefresh"_s;
    case Call::skip: return u"skip"_s;
    case Call::submit: return u"submit"_s;
    }
    return {};
}

bool closesAfterFailedSubmit(const std::optional<Failure> &recorded)
{
    if (!recorded)
        return false;
    // A 409 is a refusal by rule and keeps the form up; 401, 500, `transport` and `decoding` are
    // not, so they close the overlay.
    const bool refusedByRule = recorded->kind == Failure::Kind::status && recorded->code >= 400
                               && recorded->code <= 499 && recorded->code != 401;
    return !refusedByRule;
}

bool isRunningTests() { return runningTests; }

void setRunningTests(bool running) { runningTests = running; }

} // namespace Morvane::GuardPolicy
