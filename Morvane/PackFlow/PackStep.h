#pragma once

// The pack flow's steps and the rules between them: the step list of a day, where a fresh flow
// starts, the moves forwards, backwards and to the nearest surviving step, the headings, and the
// partner's items the flow reveals after saving. Pure functions of their arguments.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekAgreements.h"
#include "Morvane/Today/PlanDraft.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include <QtQmlIntegration>

namespace Morvane {

struct PackStep
{
    Q_GADGET
    QML_VALUE_TYPE(packStep)
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(int slot MEMBER slot CONSTANT)
    Q_PROPERTY(int week READ weekValue CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)

public:
    enum class Kind {
        catchUp, // yesterday's items that can still be ticked
        week,    // one open week question, `week`
        main,    // one of the three things of the pack, `slot`
        summary, // the host's summary of the whole pack
    };
    Q_ENUM(Kind)

    Kind kind = Kind::summary;
    int slot = 0;                    // main only
    WeekKind week = WeekKind::stake; // week only

    static PackStep catchUpStep() { return {Kind::catchUp, 0, WeekKind::stake}; }
    static PackStep weekStep(WeekKind kind) { return {Kind::week, 0, kind}; }
    static PackStep mainStep(int slot) { return {Kind::main, slot, WeekKind::stake}; }
    static PackStep summaryStep() { return {Kind::summary, 0, WeekKind::stake}; }
    // "catchUp", "week:stake", "main:1", "summary"; nothing for any other text.
    static std::optional<PackStep> fromKey(QStringView key);

    bool isMain() const { return kind == Kind::main; }
    bool isWeek() const { return kind == Kind::week; }
    // Used only to find the nearest step: catch-up 0, week 1–3, main 10 + slot, summary 30.
    int orderWeight() const;
    QString key() const;
    int weekValue() const { return int(week); }

    // Payloads count only for the case that carries them.
    bool operator==(const PackStep &other) const;
};

inline size_t qHash(const PackStep &step, size_t seed = 0)
{
    return qHashMulti(seed, int(step.kind), step.kind == PackStep::Kind::main ? step.slot : 0,
                      step.kind == PackStep::Kind::week ? int(step.week) : 0);
}

namespace PackSteps {

// catchUp (when the day has one), the week questions present (stake, shared, wish), the three
// mains, the summary. Without a day: the mains and the summary.
QList<PackStep> steps(const std::optional<TodayResponse> &day);

// Where a freshly opened flow starts: the catch-up while the draft is untouched, else the first
// empty main or unanswered week question in list order, else the summary.
PackStep firstIncompleteStep(const QList<PackStep> &steps, const PlanDraft &draft, const std::optional<WeekSetup> &setup);
// Untouched: three mains of no characters at all, no week answer, no kept title, no split slot.
bool isUntouched(const PlanDraft &draft);

// The first step from the current one on (itself included) that is not a week step or asks an
// unanswered kind; the summary when none. A current step outside the list is its own result.
PackStep nextStep(const PackStep &current, const QList<PackStep> &steps, const QList<WeekKind> &unanswered);
// From the summary the first empty main (main 2 when all are filled); else the step before in
// the list; none for the first step or a step outside the list.
std::optional<PackStep> previousStep(const PackStep &current, const QList<PackStep> &steps, const QStringList &mains);
// The current step while the list holds it; else the first week or main step of a greater
// order weight; else the summary.
PackStep nearestStep(const PackStep &current, const QList<PackStep> &steps);
// The step after the current one in the list; the summary for the last step, the summary or a
// step outside the list. Answered week questions are not skipped.
PackStep followingStep(const PackStep &current, const QList<PackStep> &steps);

QString weekQuestionTitle(WeekKind kind, const std::optional<WeekQuestion> &question);
// The slot's text as typed when it is not empty after trimming; none for every other step.
std::optional<QString> enteredTitle(const PackStep &step, const QStringList &mains);

// The partner's plan items with a title, in plan order, while the partner's card is a plan or
// a closed day; empty otherwise.
QList<PlanItem> partnerRevealItems(const std::optional<TodayResponse> &day);

// "Moin" from 04:00 to 10:59 Europe/Berlin, else "Hallo".
QString greeting(const QDateTime &now);
QString heading(const PackStep &step, const std::optional<TodayResponse> &day, const QDateTime &now);
// The heading followed by " Schritt n von m" (n 1-based, 1 outside the list; m the list's length).
QString headingAccessibilityLabel(const QString &heading, const PackStep &step, const QList<PackStep> &steps);

// The footer rows of a step.
struct FooterRows
{
    bool skipWeek = false; // "Diese Woche ohne alles"
    bool onlyToday = false; // "Nur das heute" with "Kein Volltreffer möglich"
    bool frei = false;      // "Heute frei"
    bool sick = false;      // "Krank melden"
    bool operator==(const FooterRows &) const = default;
};
FooterRows footerRows(const PackStep &step, bool canSkipWeek, bool hostOffersFrei, bool hostOffersSick,
                      const std::optional<TodayResponse> &day);
// On compact and medium pages the bar hides the footer while a text field has keyboard focus.
bool footerVisible(bool widePage, bool fieldFocused, bool weekFieldFocused);

// "Noch offen: Einsatz" and the like.
QString weekOpenAnnouncement(WeekKind kind);

// A slot's text as typed: every tab becomes a space; a text with a line break has every break
// made a space and its ends trimmed of spaces, and counts as a press of Return; other text is kept
// as typed.
struct SlotEdit
{
    QString text;
    bool continues = false;
};
SlotEdit slotEdit(const QString &typed);

} // namespace PackSteps
} // namespace Morvane
