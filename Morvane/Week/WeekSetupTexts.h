#pragma once

// The fixed texts of the week set-up rows: title, placeholder and caption per kind, and the two
// choices of a question; the state of a row under the plan draft.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekAgreements.h"
#include "Morvane/Today/PlanDraft.h"

#include <QList>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane::WeekSetupTexts {

QString title(WeekKind kind);
QString placeholder(WeekKind kind);
// The shared task's bonus comes from the day's shared task, 3 without one.
QString caption(WeekKind kind, const WeekQuestion &question, const std::optional<TodayResponse> &day);
// "<name> schlägt vor: <text>" of a partner's proposal.
QString proposalLine(const WeekQuestion &question);

// The key of a row's shake counter in the host's shakes: its plan target's ("week:stake" …).
QString shakeKey(WeekKind kind);

// A row of `kind` under the draft.
struct RowState
{
    std::optional<WeekAnswerDraft::Choice> choice; // none while nothing is chosen
    QString text;                                  // the answer's text as typed
    bool proposing = false;                        // an own proposal is chosen: its field shows
    bool open = false;                             // still to answer before the pack may go
    bool operator==(const RowState &) const = default;
};
RowState rowState(WeekKind kind, const WeekQuestion &question, const PlanDraft &draft,
                  const QList<WeekKind> &unanswered);

} // namespace Morvane::WeekSetupTexts

namespace Morvane {

// QML face: `WeekSetupTexts.title(kind)` …, kinds and choices as numbers.
class WeekSetupTextsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WeekSetupTexts)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString title(int kind) const;
    Q_INVOKABLE QString placeholder(int kind) const;
    // question: a WeekQuestion; day: the day reply or null.
    Q_INVOKABLE QString caption(int kind, const QVariant &question, const QVariant &day) const;
    Q_INVOKABLE QString proposalLine(const QVariant &question) const;
    // The questions present in the setup, in kind order: [{kind, question}].
    Q_INVOKABLE QVariantList entries(const QVariant &setup) const;
    // [{title, choice, raw}] of a question: propose gives Festlegen/Ohne, answer Annehmen/Ablehnen.
    Q_INVOKABLE QVariantList options(const QVariant &question) const;
    Q_INVOKABLE QString shakeKey(int kind) const;
    // {text, proposing, open} of a row; draft: a PlanDraft; unanswered: the model's open kinds.
    Q_INVOKABLE QVariantMap rowState(int kind, const QVariant &question, const QVariant &draft,
                                     const QVariantList &unanswered) const;
    // Whether the draft's answer of `kind` is the option's `choice` (a Choice number).
    Q_INVOKABLE bool selected(int kind, const QVariant &draft, int choice) const;
    // Whether `kind` is among the model's open kinds.
    Q_INVOKABLE bool isOpen(int kind, const QVariantList &unanswered) const;
};

} // namespace Morvane
