/*
 * Turns the week questions of a setup and the draft's answers into summary rows with a label and a
 * look. The plain rows function picks the kinds asked and gets each state from TodayModel, row
 * maps one state to its texts, and the QML method unpacks its QVariants and packs each row into a
 * map. Nothing is stored, so a changed draft needs a new call.
 */
#include "Morvane/Week/WeekSummaryRules.h"

#include "Morvane/Today/TodayModel.h"
#include "Morvane/Week/WeekSetupTexts.h"

using namespace Qt::StringLiterals;

namespace Morvane::WeekSummary {

Row row(WeekKind kind, const std::optional<WeekAnswerState> &state)
{
    // Starts as an open row, which a missing state and the open kind return unchanged.
    Row out{kind, WeekSetupTexts::title(kind), u"Offen"_s, Look::open};
    if (!state)
        return out;
    switch (state->kind) {
    case WeekAnswerState::Kind::open:
        break;
    case WeekAnswerState::Kind::proposed:
        out.label = state->text;
        out.look = Look::filled;
        break;
    case WeekAnswerState::Kind::accepted:
        // An accepted answer with an empty text would leave the label blank, so a fixed word steps
        // in.
        out.label = state->text.isEmpty() ? u"Angenommen"_s : state->text;
        out.look = Look::filled;
        break;
    case WeekAnswerState::Kind::skipped:
        out.label = u"Ohne"_s;
        out.look = Look::muted;
        break;
    case WeekAnswerState::Kind::declined:
        out.label = u"Abgelehnt"_s;
        out.look = Look::muted;
        break;
    }
    return out;
}

QList<Row> rows(const WeekSetup &setup, const QMap<WeekKind, WeekAnswerDraft> &answers)
{
    QList<Row> out;
    for (WeekKind kind : allWeekKinds) {
        if (weekQuestion(setup, kind))
            out.append(row(kind, TodayModel::weekAnswerState(kind, setup, answers)));
    }
    return out;
}

} // namespace Morvane::WeekSummary

namespace Morvane {

QVariantList WeekSummaryRulesQml::rows(const QVariant &setup, const QVariant &draft) const
{
    QVariantList out;
    if (setup.metaType() != QMetaType::fromType<WeekSetup>())
        return out;
    // Without a PlanDraft the rows still come, judged from an empty set of answers.
    const QMap<WeekKind, WeekAnswerDraft> answers =
        draft.metaType() == QMetaType::fromType<PlanDraft>() ? draft.value<PlanDraft>().week
                                                              : QMap<WeekKind, WeekAnswerDraft>();
    for (const WeekSummary::Row &row : WeekSummary::rows(setup.value<WeekSetup>(), answers)) {
        out.append(QVariantMap{{u"kind"_s, int(row.kind)},
                               {u"title"_s, row.title},
                               {u"label"_s, row.label},
                               {u"look"_s, int(row.look)},
                               {u"accessibleName"_s, row.accessibleName()}});
    }
    return out;
}

} // namespace Morvane
