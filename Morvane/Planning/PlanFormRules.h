#pragma once

// The rules of the one-page plan form and its suggestions: which suggestions show as tiles at
// which page width, the picker's texts, the stuck hint, the fields' texts and mascot poses, and
// where the form points when a save finds an answer still open. Pure functions over values.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Brand/BrandLayout.h"
#include "Morvane/PlanningCore/SuggestionRanker.h"
#include "Morvane/Today/PlanDraft.h"
#include "Morvane/Today/PlanTarget.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Morvane::PlanFormRules {

using WidthClass = Brand::Layout::WidthClass;

// The tiles of the compact list (the first 5) and of the medium grid (the first 6) among the
// suggestions that are not later reminders, in ranked order; wide pages list every suggestion
// in the panel instead and show no tiles.
QList<Suggestion> tiles(const QList<Suggestion> &suggestions, WidthClass widthClass);

// What the chip shortcuts (Ctrl+1 … Ctrl+3) pick from: the tiles, or on wide pages the panel's
// rows in order (the search applied).
QList<Suggestion> shortcutTargets(const QList<Suggestion> &suggestions, const QList<Suggestion> &filtered,
                                  WidthClass widthClass);

// "Alle 9": the compact list's button to the picker.
QString allButtonText(qsizetype count);

// The draft's mains that hold text after trimming spaces and tabs, as typed, in slot order.
QStringList planned(const QStringList &mains);

// A hint is planned when a field (trimmed of white space and line breaks, not empty) stands in
// the hint's title as „field“ (case counts).
bool hintIsPlanned(QStringView hintTitle, const QStringList &mains);
// The stuck hint shows while a leftover is among the suggestions, the day has a hint and the
// hint is not planned yet.
bool showsStuckHint(const QList<Suggestion> &suggestions, const std::optional<StuckHint> &hint,
                    const QStringList &mains);

// Reminders count as connected when access is granted and lists are chosen; the notice is
// wanted when they are not and the host can open the settings. Compact pages never show it.
bool remindersNoticeWanted(bool accessGranted, const QStringList &selectedIDs, bool canOpenSettings);
bool showsRemindersNotice(WidthClass widthClass, bool wanted);

// The wide panel's line above the groups: none while the search finds something.
std::optional<QString> panelEmptyText(qsizetype suggestionCount, qsizetype filteredCount);

// "Vorschläge" on compact pages, "Alle Todos" otherwise.
QString pickerTitle(WidthClass widthClass);

// The lowest slot whose main is empty after trimming spaces and tabs; none when all hold text.
std::optional<int> firstEmptyField(const QStringList &mains);

// The fields' texts and the mascot beside them.
QString defaultPlaceholder(int slot);
QString placeholder(int slot, const QSet<int> &smallerPiece);
// "Wichtigstes (Pflichtfeld)" (", zählt doppelt" when the first title counts double), "Zweites",
// "Drittes".
QString fieldLabel(int slot, std::optional<qint64> priorityPoints);
// "point" while focused, "waiting" while empty (a space already counts as text), else "thumbs".
QString buddyPose(bool focused, const QString &text);

// Where the form points for an open answer: the row it scrolls to the centre (the target's key
// form, the stale row lying under its field), where keyboard or screen-reader focus goes and
// what is announced.
struct OpenAnswer
{
    PlanTarget scrollTarget;
    std::optional<int> focusField;
    std::optional<WeekKind> weekFocus;
    std::optional<WeekKind> weekVoiceOverFocus;
    QString message;

    QString scrollKey() const { return scrollTarget.key(); }
    bool operator==(const OpenAnswer &) const = default;
};
OpenAnswer openAnswer(const PlanTarget &target, const PlanDraft &draft);

} // namespace Morvane::PlanFormRules
