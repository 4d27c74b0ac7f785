#pragma once

// The tap-to-add suggestions offered while a pack is planned: one ordered list without
// duplicates drawn from yesterday's leftovers, first steps for them, reminders due today or
// overdue, Tembro tasks and later or undated reminders, each with its source and a German reason;
// and the helpers the plan form shows them with (search filter, groups, secondary line).
//
// Pure functions over values: no state, no clock of their own (the caller passes the time and the
// zone of the user's calendar), no backend, no model.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/PlanningCore/ReminderStore.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>
#include <QVariantList>

#include <optional>
#include <utility>

namespace Morvane {

struct Suggestion
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(Morvane::Suggestion::Source source MEMBER source CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)

public:
    // Where a suggestion comes from; the order of the sources in the list and in the groups.
    enum class Source {
        leftover,      // left over from yesterday
        firstStep,     // a first step for a leftover
        reminder,      // a reminder due today or overdue
        tembro,        // an open task of the task service
        laterReminder, // a reminder due from tomorrow on, or without a date
    };
    Q_ENUM(Source)

    QString title; // trimmed, never empty; unique within one ranked list
    Source source = Source::leftover;
    QString reason; // why it is offered, in German

    bool operator==(const Suggestion &) const = default;
};

struct SuggestionGroup
{
    Q_GADGET
    Q_PROPERTY(Morvane::Suggestion::Source source MEMBER source CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QVariantList entries READ entriesValue CONSTANT) // Suggestion

public:
    Suggestion::Source source = Suggestion::Source::leftover;
    QString heading;
    QList<Suggestion> entries; // in ranked order; never empty

    bool operator==(const SuggestionGroup &) const = default;
    QVariantList entriesValue() const;
};

namespace SuggestionRanker {

struct Input
{
    QStringList leftovers;                // yesterday's leftover titles
    QList<FirstStep> firstSteps;          // the day's first steps
    QList<OpenReminder> reminders;        // due today or overdue
    QStringList tembro;                   // open task-service titles
    QList<OpenReminder> laterReminders;   // due from tomorrow on, or undated
    QStringList planned;                  // titles already in the pack being planned
    QDateTime now;
    QTimeZone zone;                       // of the user's calendar; every day is counted in it
};

// The suggestions in source order; a title already planned, or brought by an earlier candidate
// (same suggestionKey), is left out. No limit on the length.
QList<Suggestion> rank(const Input &input);

// The suggestions whose title contains the trimmed query, case ignored (German), accents and
// umlauts kept apart. An empty query keeps them all.
QList<Suggestion> filter(const QList<Suggestion> &suggestions, QStringView query);

// One group per source that has suggestions, in the order of the sources.
QList<SuggestionGroup> group(const QList<Suggestion> &suggestions);

// The secondary line of an entry: how long a leftover has stayed open, the reason of a first
// step or a reminder without its lead; none for task-service entries.
std::optional<QString> detail(const Suggestion &suggestion, const QList<StaleTask> &staleTasks);

// Overdue reminders first, then by due instant (undated last), then by position in the input.
using PositionedReminder = std::pair<qsizetype, OpenReminder>;
bool reminderOrder(const PositionedReminder &a, const PositionedReminder &b, const QDateTime &startOfToday);

// "Erinnerung, fällig am 5.3." (the year only when it is not the current one), or
// "Erinnerung, ohne Datum".
QString laterReason(const OpenReminder &reminder, const QDateTime &now, const QTimeZone &zone);

} // namespace SuggestionRanker

} // namespace Morvane
