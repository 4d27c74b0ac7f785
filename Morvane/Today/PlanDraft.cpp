/*
 * Holds the rules by which the plan draft changes: filling it from a card, removing, keeping and
 * splitting titles, and skipping week questions. Titles are matched by their key, so case and
 * spacing don't matter. Editing methods change the draft in place, and those that return a bool
 * report whether the edit took effect. The remaining methods turn the draft into values for QML.
 */
#include "PlanDraft.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// Read in both directions: text to choice when parsing, choice to text when writing. A new choice
// needs an entry here.
constexpr std::pair<QStringView, WeekAnswerDraft::Choice> kChoices[] = {
    {u"set", WeekAnswerDraft::Choice::set},
    {u"none", WeekAnswerDraft::Choice::none},
    {u"accept", WeekAnswerDraft::Choice::accept},
    {u"decline", WeekAnswerDraft::Choice::decline},
};

} // namespace

const std::optional<WeekQuestion> &weekQuestion(const WeekSetup &setup, WeekKind kind)
{
    switch (kind) {
    case WeekKind::stake:
        return setup.stake;
    case WeekKind::shared:
        return setup.shared;
    case WeekKind::wish:
        break;
    }
    // Reached for the wish kind, and placed after the switch so that every path returns a
    // reference into `setup`. The result must not outlive that setup.
    return setup.wish;
}

std::optional<WeekAnswerDraft::Choice> WeekAnswerDraft::choiceFromRaw(QStringView raw)
{
    for (const auto &[text, choice] : kChoices) {
        if (text == raw)
            return choice;
    }
    return std::nullopt;
}

QString WeekAnswerDraft::rawValue(Choice choice)
{
    return Platform::Json::rawValue(choice, std::span(kChoices));
}

QVariant WeekAnswerDraft::qmlChoice() const
{
    // An explicit null pointer value reaches QML as null; an empty QVariant would arrive as
    // undefined.
    return choice ? QVariant(rawValue(*choice)) : QVariant::fromValue(nullptr);
}

PlanDraft PlanDraft::fromCard(const DayCard *card)
{
    PlanDraft draft;
    if (!card || !card->plan)
        return draft;
    const QList<PlanItem> &items = card->plan->items;
    for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), slotCount); ++i)
        draft.mains[i] = items[i].title;
    return draft;
}

bool PlanDraft::removeMain(int index)
{
    if (!isSlot(index))
        return false;
    // Removing and then appending keeps the list at three entries: removing slot 0 of A, B, C
    // leaves B, C and an empty title.
    mains.removeAt(index);
    mains.append(QString());
    // The marks are slot numbers, so after the shift they could point at other titles.
    smallerPiece.clear();
    return true;
}

void PlanDraft::keepTitle(const QString &title)
{
    const QString key = titleKey(title);
    if (std::none_of(keep.cbegin(), keep.cend(), [&](const QString &kept) { return titleKey(kept) == key; }))
        keep.append(title);
}

bool PlanDraft::split(int index, const QList<FirstStep> &firstSteps)
{
    if (!isSlot(index))
        return false;
    // The key is taken first, because the slot's title is overwritten below.
    const QString key = titleKey(mains[index]);
    const auto step = std::find_if(firstSteps.cbegin(), firstSteps.cend(),
                                   [&](const FirstStep &s) { return titleKey(s.task) == key; });
    // A matching step whose text is empty ends like no match at all: the slot is empty and marked.
    // A usable step also clears a mark left by an earlier split.
    mains[index] = step != firstSteps.cend() ? cutTo120(step->step) : QString();
    if (mains[index].isEmpty())
        smallerPiece.insert(index);
    else
        smallerPiece.remove(index);
    return true;
}

bool PlanDraft::skipWeek(const std::optional<WeekSetup> &setup)
{
    if (!setup)
        return false;
    bool wrote = false;
    for (const WeekKind kind : allWeekKinds) {
        const std::optional<WeekQuestion> &q = weekQuestion(*setup, kind);
        if (!q || q->kind != WeekQuestion::Kind::propose)
            continue;
        const WeekAnswerDraft skipped{WeekAnswerDraft::Choice::none, QString()};
        const auto entry = week.constFind(kind);
        // An answer already skipped is not written again, so a second call in a row returns false.
        // Any other answer, typed text included, is replaced.
        if (entry != week.cend() && *entry == skipped)
            continue;
        week.insert(kind, skipped);
        wrote = true;
    }
    return wrote;
}

QString PlanDraft::slotLabel(int index, const QString &defaultLabel, const QSet<int> &smallerPiece)
{
    return smallerPiece.contains(index) ? u"Kleineres Stück davon"_s : defaultLabel;
}

QVariantMap PlanDraft::qmlWeek() const
{
    QVariantMap out;
    for (auto it = week.cbegin(); it != week.cend(); ++it)
        out.insert(Platform::Json::rawValue(it.key(), rawValues(WeekKind{})), QVariant::fromValue(it.value()));
    return out;
}

QList<int> PlanDraft::qmlSmallerPiece() const
{
    // A QSet has no fixed order, so the slots are sorted to give views the same list for the same
    // marks.
    QList<int> slots(smallerPiece.cbegin(), smallerPiece.cend());
    std::sort(slots.begin(), slots.end());
    return slots;
}

} // namespace Morvane
