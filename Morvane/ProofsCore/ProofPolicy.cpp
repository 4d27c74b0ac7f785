/*
 * Decides which chip an own item carries and which text a failed proof upload shows. The
 * `exception_ptr` overload unwraps an `APIError` and hands it to the other one, so the texts by
 * status live in one place.
 */
#include "ProofPolicy.h"

#include "Morvane/Backend/WireRecord.h"

using namespace Qt::StringLiterals;

namespace Morvane::ProofPolicy {

QVariant OwnChip::pathValue() const { return WireRecord::toVariant(path); }

QVariant OwnChip::noteValue() const { return WireRecord::toVariant(note); }

std::optional<OwnChip> ownChip(const PlanItem &item, bool canAdd)
{
    if (!item.done)
        return std::nullopt;
    // Comes before `canAdd`: an existing proof stays visible when none may be added.
    if (item.proof || item.proofNote)
        return OwnChip::present(item.proof, item.proofNote);
    if (!canAdd)
        return std::nullopt;
    return item.proofRequested.value_or(false) ? OwnChip::requested() : OwnChip::add();
}

std::optional<QString> uploadErrorMessage(const APIError &error)
{
    switch (error.kind) {
    case APIError::Kind::unauthenticated: return std::nullopt;
    case APIError::Kind::server:
        switch (error.status) {
        case 413: return u"Bild zu groß."_s;
        case 409: return u"Nur für erledigte Aufgaben von heute."_s;
        case 429: return u"Für heute sind genug Nachweise hochgeladen."_s;
        default: break;
        }
        // Statuses without their own text, such as 500, share the general text below with
        // transport and decoding errors.
        break;
    case APIError::Kind::transport:
    case APIError::Kind::decoding: break;
    case APIError::Kind::keyring: return error.userMessage();
    }
    return u"Der Nachweis ging nicht durch. Versuch es gleich noch einmal."_s;
}

std::optional<QString> uploadErrorMessage(const std::exception_ptr &error)
{
    // Rethrowing a null pointer is undefined, so null skips to the unknown text, where exceptions
    // of other types end as well.
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const APIError &apiError) {
            return uploadErrorMessage(apiError);
        } catch (...) {
        }
    }
    return APIError::unknownMessage();
}

} // namespace Morvane::ProofPolicy
