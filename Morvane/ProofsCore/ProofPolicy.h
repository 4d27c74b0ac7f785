#pragma once

// The two rules of photo proofs that belong to no one view: which chip one of the user's own
// items shows, and the text a failed proof call shows.

#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/TodayResponse.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

namespace Morvane::ProofPolicy {

// The proof chip on one of the user's own items.
struct OwnChip
{
    Q_GADGET
    QML_VALUE_TYPE(ownChip)
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QVariant path READ pathValue CONSTANT)
    Q_PROPERTY(QVariant note READ noteValue CONSTANT)

public:
    enum class Kind {
        present,   // the item has a proof: a photo, a note or both
        add,       // the item is done and may get a proof
        requested, // as `add`, and the partner has asked for one
    };
    Q_ENUM(Kind)

    Kind kind = Kind::add;
    std::optional<QString> path; // present only: server path of the photo
    std::optional<QString> note; // present only

    static OwnChip present(std::optional<QString> path, std::optional<QString> note)
    {
        return {Kind::present, std::move(path), std::move(note)};
    }
    static OwnChip add() { return {Kind::add, std::nullopt, std::nullopt}; }
    static OwnChip requested() { return {Kind::requested, std::nullopt, std::nullopt}; }

    bool operator==(const OwnChip &) const = default;

    // For views: null when absent.
    QVariant pathValue() const;
    QVariant noteValue() const;
};

// The chip of an item, or nothing when none is shown. A proof already attached shows even where
// nothing may be added; an open item shows none.
std::optional<OwnChip> ownChip(const PlanItem &item, bool canAdd);

// The user's text for a failed proof upload, note save, removal or request, by HTTP status only:
// the server's own message is never shown. Nothing for a rejected sign-in (the session ends).
std::optional<QString> uploadErrorMessage(const APIError &error);
// Any error: a backend error as above, anything else (or no error at all) the general text.
std::optional<QString> uploadErrorMessage(const std::exception_ptr &error);

} // namespace Morvane::ProofPolicy
