/*
 * Hands a viewing's optional texts to QML: an absent one becomes null, where an empty variant
 * would become undefined.
 */
#include "ProofViewing.h"

namespace Morvane {
namespace {

QVariant nullable(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

} // namespace

QVariant ProofViewing::pathValue() const { return nullable(path); }

QVariant ProofViewing::noteValue() const { return nullable(note); }

} // namespace Morvane
