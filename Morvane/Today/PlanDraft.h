#pragma once

// The pack being set: three main titles, the answers to the week questions, the long-open titles
// kept for today and the slots marked for a smaller piece. Every plan view edits the one draft
// that the Today model holds; these are its value rules.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekAgreements.h"
#include "Morvane/PlanningCore/TitleKeys.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace Morvane {

// Titles that differ only in case or in their white space share a key: the title split at
// white space, empty pieces dropped, joined by one space, lower-cased without a locale.
inline QString titleKey(QStringView title) { return wordKey(title); }

// The setup's question of one kind.
const std::optional<WeekQuestion> &weekQuestion(const WeekSetup &setup, WeekKind kind);

// The user's answer to one week question.
struct WeekAnswerDraft
{
    Q_GADGET
    Q_PROPERTY(QVariant choice READ qmlChoice CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    // Raw values are the wire's ("set", "none", "accept", "decline").
    enum class Choice {
        set,     // an own proposal, worded in `text`
        none,    // nothing of this kind this week
        accept,  // the partner's proposal is accepted
        decline, // the partner's proposal is declined
    };
    Q_ENUM(Choice)

    std::optional<Choice> choice; // absent while nothing is chosen
    QString text;

    static std::optional<Choice> choiceFromRaw(QStringView raw);
    static QString rawValue(Choice choice);

    bool operator==(const WeekAnswerDraft &) const = default;

    QVariant qmlChoice() const; // the raw value, or null
};

struct PlanDraft
{
    Q_GADGET
    Q_PROPERTY(QStringList mains MEMBER mains CONSTANT)
    Q_PROPERTY(QVariantMap week READ qmlWeek CONSTANT)
    Q_PROPERTY(QStringList keep MEMBER keep CONSTANT)
    Q_PROPERTY(QList<int> smallerPiece READ qmlSmallerPiece CONSTANT)

public:
    static constexpr int slotCount = 3;

    QStringList mains{QString(), QString(), QString()}; // always three, slot order
    QMap<WeekKind, WeekAnswerDraft> week;               // a kind without an entry is unanswered
    QStringList keep;                                   // long-open titles kept, as they stood
    QSet<int> smallerPiece;                             // slots split without a known first step

    // The titles of the card's plan in the slots (at most three); no card or no plan: empty slots.
    static PlanDraft fromCard(const DayCard *card);

    static bool isSlot(int index) { return index >= 0 && index < slotCount; }

    // Removes a slot's title; the later ones move up, an empty slot comes last, and no slot stays
    // marked for a smaller piece. False for an index outside the slots.
    bool removeMain(int index);
    // Appends the title unless a kept title has the same key.
    void keepTitle(const QString &title);
    // The slot takes the step of the first first step whose task has the slot title's key, or
    // becomes empty and is marked for a smaller piece. False for an index outside the slots.
    bool split(int index, const QList<FirstStep> &firstSteps);
    // Every own proposal of the setup becomes "none" with an empty text; the partner's proposals
    // stay. True when an entry was written.
    bool skipWeek(const std::optional<WeekSetup> &setup);

    // "Kleineres Stück davon" for a slot marked for a smaller piece, else the default label.
    static QString slotLabel(int index, const QString &defaultLabel, const QSet<int> &smallerPiece);

    bool operator==(const PlanDraft &) const = default;

    QVariantMap qmlWeek() const;      // raw kind → answer
    QList<int> qmlSmallerPiece() const; // ascending
};

} // namespace Morvane
