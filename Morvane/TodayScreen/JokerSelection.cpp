#include "Morvane/TodayScreen/JokerSelection.h"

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

QString trimmedOfBlanks(const QString &title)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = title.size();
    while (begin < end && blank(title.at(begin)))
        ++begin;
    while (end > begin && blank(title.at(end - 1)))
        --end;
    return title.mid(begin, end - begin);
}

bool canSwap(std::optional<qint64> selection, const QString &title, bool isSubmitting)
{
    return selection.has_value() && !trimmedOfBlanks(title).isEmpty() && !isSubmitting;
}

} // namespace Morvane::JokerSelection
