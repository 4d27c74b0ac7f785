#include "Morvane/TodayScreen/JokerSelection.h"

#include "Platform/BlankTrim.h"

namespace Morvane::JokerSelection {

std::optional<qint64> selection(std::optional<qint64> picked, const QList<PlanItem> &candidates)
{
    // A pick stays even when its item leaves the candidates: the server decides its fate.
    if (picked)
        return picked;
    if (candidates.isEmpty())
        return std::nullopt;
    return candidates.first().id;
}

QString trimmedOfBlanks(const QString &title) { return Platform::trimmedOfSpacesAndTabs(title); }

bool canSwap(std::optional<qint64> selection, const QString &title, bool isSubmitting)
{
    return selection.has_value() && !trimmedOfBlanks(title).isEmpty() && !isSubmitting;
}

} // namespace Morvane::JokerSelection
