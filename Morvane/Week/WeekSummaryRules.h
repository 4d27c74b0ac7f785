#pragma once

// The week summary rows of the planning summary: one row per week question asked, with the
// answer given so far in the plan draft and the look of its value pill.

#include "Morvane/Backend/WeekAgreements.h"
#include "Morvane/Today/PlanDraft.h"
#include "Morvane/Today/PlanTarget.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane::WeekSummary {

// filled: a proposal or an accepted one; open: still to answer; muted: declined or none.
enum class Look { filled, open, muted };

struct Row
{
    WeekKind kind = WeekKind::stake;
    QString title;
    QString label;
    Look look = Look::open;

    QString accessibleName() const { return title + QStringLiteral(": ") + label; }
    bool operator==(const Row &) const = default;
};

// A missing state counts as open.
Row row(WeekKind kind, const std::optional<WeekAnswerState> &state);
// The kinds asked in `setup`, in the order stake, shared, wish.
QList<Row> rows(const WeekSetup &setup, const QMap<WeekKind, WeekAnswerDraft> &answers);

} // namespace Morvane::WeekSummary

namespace Morvane {

// QML face: `WeekSummaryRules.rows(setup, draft)` gives [{kind, title, label, look, accessibleName}].
class WeekSummaryRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WeekSummaryRules)
    QML_SINGLETON

public:
    enum LookKind { Filled = int(WeekSummary::Look::filled), Open = int(WeekSummary::Look::open),
                    Muted = int(WeekSummary::Look::muted) };
    Q_ENUM(LookKind)

    using QObject::QObject;

    // setup: a WeekSetup; draft: a PlanDraft.
    Q_INVOKABLE QVariantList rows(const QVariant &setup, const QVariant &draft) const;
};

} // namespace Morvane
