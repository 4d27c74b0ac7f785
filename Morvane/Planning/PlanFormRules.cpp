/*
 * Derives what the plan form displays from suggestion lists, draft texts and an open target, one
 * call at a time and with nothing kept between calls. Nothing here sorts, so suggestions must
 * arrive ranked; tiles cuts them down and shortcutTargets builds on that cut. In the same way
 * showsStuckHint relies on hintIsPlanned, and the result of remindersNoticeWanted is what
 * showsRemindersNotice takes as `wanted`. Slots count from 0 throughout, and openAnswer uses them
 * to say where the form should point.
 */
#include "Morvane/Planning/PlanFormRules.h"

#include "Morvane/PlanningCore/TitleKeys.h"
#include "Morvane/Today/WeekTitles.h"
#include "Platform/BlankTrim.h"

using namespace Qt::StringLiterals;

namespace Morvane::PlanFormRules {

QList<Suggestion> tiles(const QList<Suggestion> &suggestions, WidthClass widthClass)
{
    // Any class other than Compact and Medium gets 0, which ends the loop before the first append
    // and so gives no tiles.
    const qsizetype limit = widthClass == WidthClass::Compact ? 5 : widthClass == WidthClass::Medium ? 6 : 0;
    QList<Suggestion> result;
    for (const Suggestion &s : suggestions) {
        if (result.size() >= limit)
            break;
        // A skipped later reminder uses up no place: of seven suggestions with a later reminder
        // second, a compact page shows numbers 1, 3, 4, 5 and 6.
        if (s.source != Suggestion::Source::laterReminder)
            result.append(s);
    }
    return result;
}

QList<Suggestion> shortcutTargets(const QList<Suggestion> &suggestions, const QList<Suggestion> &filtered,
                                  WidthClass widthClass)
{
    const QList<Suggestion> shown = widthClass == WidthClass::Wide ? filtered : tiles(suggestions, widthClass);
    // QList::first needs a count within the list, so a list of two gives two targets rather than
    // three.
    return shown.first(std::min<qsizetype>(3, shown.size()));
}

QString allButtonText(qsizetype count) { return u"Alle "_s + QString::number(count); }

QStringList planned(const QStringList &mains)
{
    QStringList result;
    for (const QString &m : mains) {
        // The untrimmed text is kept, and blank fields drop out, so positions in the result are no
        // longer slot numbers.
        if (!Platform::isSpacesAndTabsOnly(m))
            result.append(m);
    }
    return result;
}

bool hintIsPlanned(QStringView hintTitle, const QStringList &mains)
{
    for (const QString &m : mains) {
        const QString title = trimmedTitle(m);
        // The quotation marks belong to the search text, so a field "Arzt" matches „Arzt“ but not
        // „Arzttermin“. An empty title would search for the bare pair „“ and is left out.
        if (!title.isEmpty() && hintTitle.contains(QString(u"„"_s + title + u"“"_s)))
            return true;
    }
    return false;
}

bool showsStuckHint(const QList<Suggestion> &suggestions, const std::optional<StuckHint> &hint,
                    const QStringList &mains)
{
    // Tested first because the last line reads the hint's title.
    if (!hint)
        return false;
    const bool hasLeftover = std::any_of(suggestions.begin(), suggestions.end(), [](const Suggestion &s) {
        return s.source == Suggestion::Source::leftover;
    });
    return hasLeftover && !hintIsPlanned(hint->title, mains);
}

bool remindersNoticeWanted(bool accessGranted, const QStringList &selectedIDs, bool canOpenSettings)
{
    // Access without a chosen list is not connected, so the notice is still wanted then.
    const bool connected = accessGranted && !selectedIDs.isEmpty();
    return !connected && canOpenSettings;
}

bool showsRemindersNotice(WidthClass widthClass, bool wanted) { return wanted && widthClass != WidthClass::Compact; }

std::optional<QString> panelEmptyText(qsizetype suggestionCount, qsizetype filteredCount)
{
    // Must come before the filtered count: without suggestions the filtered list is empty too, and
    // the search would be blamed for it.
    if (suggestionCount == 0)
        return u"Heute steht nichts an. Tippe dein Pack einfach ein."_s;
    if (filteredCount == 0)
        return u"Nichts gefunden."_s;
    return std::nullopt;
}

QString pickerTitle(WidthClass widthClass)
{
    return widthClass == WidthClass::Compact ? u"Vorschläge"_s : u"Alle Todos"_s;
}

std::optional<int> firstEmptyField(const QStringList &mains)
{
    // Both bounds are needed: entries beyond the form's slots are ignored, and a slot missing from
    // a shorter list is not reported as empty.
    for (int slot = 0; slot < PlanDraft::slotCount && slot < mains.size(); ++slot) {
        if (Platform::isSpacesAndTabsOnly(mains[slot]))
            return slot;
    }
    return std::nullopt;
}

QString defaultPlaceholder(int slot)
{
    switch (slot) {
    case 0:
        return u"Das Wichtigste zuerst"_s;
    case 1:
        return u"Und dann?"_s;
    default:
        return u"Und dann noch?"_s;
    }
}

QString placeholder(int slot, const QSet<int> &smallerPiece)
{
    return PlanDraft::slotLabel(slot, defaultPlaceholder(slot), smallerPiece);
}

QString fieldLabel(int slot, std::optional<qint64> priorityPoints)
{
    switch (slot) {
    case 0:
        // An absent value compares unequal to 2 and gives the plain label.
        return priorityPoints == 2 ? u"Wichtigstes (Pflichtfeld), zählt doppelt"_s : u"Wichtigstes (Pflichtfeld)"_s;
    case 1:
        return u"Zweites"_s;
    default:
        return u"Drittes"_s;
    }
}

QString buddyPose(bool focused, const QString &text)
{
    if (focused)
        return u"point"_s;
    return text.isEmpty() ? u"waiting"_s : u"thumbs"_s;
}

OpenAnswer openAnswer(const PlanTarget &target, const PlanDraft &draft)
{
    OpenAnswer answer;
    switch (target.kind) {
    case PlanTarget::Kind::main:
        answer.scrollTarget = PlanTarget::mainSlot(target.slot);
        answer.focusField = target.slot;
        answer.message = u"Noch offen."_s;
        break;
    case PlanTarget::Kind::stale:
        // A stale row has no scroll target of its own here; it shares the main slot of its field.
        answer.scrollTarget = PlanTarget::mainSlot(target.slot);
        answer.focusField = target.slot;
        // QList::value gives an empty text for a slot outside the list, where indexing would be
        // invalid.
        answer.message = u"„"_s + draft.mains.value(target.slot) + u"“ wartet auf eine Entscheidung."_s;
        break;
    case PlanTarget::Kind::week: {
        answer.scrollTarget = PlanTarget::weekKind(target.week);
        const auto entry = draft.week.constFind(target.week);
        // Only a week answer with the choice `set` takes keyboard focus. A missing entry or
        // another choice gets screen-reader focus, so at most one of the two is filled.
        if (entry != draft.week.cend() && entry->choice == WeekAnswerDraft::Choice::set)
            answer.weekFocus = target.week;
        else
            answer.weekVoiceOverFocus = target.week;
        answer.message = weekKindOpenLine(target.week);
        break;
    }
    }
    return answer;
}

} // namespace Morvane::PlanFormRules
