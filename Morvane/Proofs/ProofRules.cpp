/*
 * Unwraps the loosely typed values that QML hands over, asks `ProofControls` or `ProofPolicy` for
 * the decision, and wraps the answer in something QML can read. The class keeps no state of its
 * own. A chip starts in `ownChip` and is handed back to `isRequested`, `ownFace`,
 * `photoMenuTitle`, `removal` and `chipInset`. A value of the wrong type raises no error: some
 * methods test for it and give a fallback answer, the others go on with a default-constructed
 * value.
 */
#include "ProofRules.h"

#include "AuthImageProvider.h"
#include "Morvane/ProofsCore/ProofControls.h"
#include "Morvane/ProofsCore/ProofViewing.h"

namespace Morvane {
namespace {

// Keeps null apart from empty text: null or undefined from QML gives nothing, while "" gives a
// string that is present but empty.
std::optional<QString> optionalText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

} // namespace

QVariant ProofRules::ownChip(const QVariant &item, bool canAdd) const
{
    if (!item.canConvert<PlanItem>())
        return {};
    const std::optional<ProofPolicy::OwnChip> chip = ProofPolicy::ownChip(item.value<PlanItem>(), canAdd);
    // No chip becomes an invalid QVariant; handed back in, it makes `isRequested` false, `ownFace`
    // an empty map and `chipInset` 0.
    return chip ? QVariant::fromValue(*chip) : QVariant();
}

bool ProofRules::isRequested(const QVariant &chip) const
{
    // The type is tested first because `value` on any other type yields a default-constructed
    // chip, whose kind says nothing about the item.
    return chip.canConvert<ProofPolicy::OwnChip>()
           && chip.value<ProofPolicy::OwnChip>().kind == ProofPolicy::OwnChip::Kind::requested;
}

QVariantMap ProofRules::ownFace(const QVariant &chip, bool canChange, const QVariant &item,
                                const QString &partnerName) const
{
    if (!chip.canConvert<ProofPolicy::OwnChip>())
        return {};
    const ProofControls::OwnFaceChoice face = ProofControls::ownFace(
        chip.value<ProofPolicy::OwnChip>(), canChange, item.value<PlanItem>().title, partnerName);
    // The enums cross as plain numbers. Comparing them with `OwnControl` and `OwnFace` works only
    // while both sides number their values alike, so reorder them together.
    return {
        {QStringLiteral("control"), int(face.control)},
        {QStringLiteral("face"), int(face.face)},
        {QStringLiteral("ring"), face.ring},
        {QStringLiteral("accessibleName"), face.accessibleName},
        {QStringLiteral("accessibleHint"), face.accessibleHint ? QVariant(*face.accessibleHint) : QVariant()},
    };
}

QString ProofRules::photoMenuTitle(const QVariant &chip) const
{
    return ProofControls::photoMenuTitle(chip.value<ProofPolicy::OwnChip>());
}

QString ProofRules::noteEntry(const QVariant &item) const { return ProofControls::noteEntry(item.value<PlanItem>()); }

QVariant ProofRules::removal(const QVariant &chip) const
{
    const ProofControls::Removal removal = ProofControls::removal(chip.value<ProofPolicy::OwnChip>());
    return QVariantMap{{QStringLiteral("photo"), removal.photo}, {QStringLiteral("note"), removal.note}};
}

int ProofRules::partnerShows(const QVariant &item, bool canRequest) const
{
    if (!item.canConvert<PlanItem>())
        return ShowsNothing;
    // Cast by number as in `ownFace`: `PartnerShows` must keep the order of the enum behind it.
    return int(ProofControls::partnerShows(item.value<PlanItem>(), canRequest));
}

QString ProofRules::ownCaption(const QString &title) const { return ProofControls::ownCaption(title); }

QString ProofRules::partnerCaption(const QString &partnerName, const QString &title) const
{
    return ProofControls::partnerCaption(partnerName, title);
}

QString ProofRules::requestLine(const QString &partnerName) const { return ProofControls::requestLine(partnerName); }

QString ProofRules::partnerName(const QVariant &today) const
{
    if (!today.canConvert<TodayResponse>())
        return ProofControls::partnerName(std::nullopt);
    return ProofControls::partnerName(today.value<TodayResponse>());
}

qreal ProofRules::chipInset(const QVariant &chip) const
{
    return chip.canConvert<ProofPolicy::OwnChip>() ? ProofControls::chipInset : 0;
}

int ProofRules::noteLength(const QString &text) const { return ProofControls::noteLength(text); }

QString ProofRules::cutNote(const QString &text) const { return ProofControls::cutNote(text); }

int ProofRules::noteLimit() const { return ProofControls::noteLimit; }

QUrl ProofRules::imageSource(const QString &path) const
{
    // An empty path stays an empty URL, so no image request is made up for a missing photo.
    return path.isEmpty() ? QUrl() : AuthImageProvider::source(path);
}

QVariant ProofRules::viewing(const QVariant &path, const QVariant &note, const QString &caption) const
{
    return QVariant::fromValue(ProofViewing{optionalText(path), optionalText(note), caption});
}

} // namespace Morvane
