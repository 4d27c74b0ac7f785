/*
 * Keeps the proof rows and the partner's name in line with two inputs, the Today model and the
 * celebration content. A change of either input, or of the model's day, leads to `refresh`, which
 * rebuilds the rows in the one list model and announces the name only if it differs. The static
 * helpers compute from their arguments alone, and the reveal rules hold no state.
 */
#include "CelebrationState.h"

#include "Morvane/Brand/Brand.h"
#include "Morvane/Today/TodayModel.h"
#include "Morvane/TodayScreen/TodayTexts.h"

using namespace Qt::StringLiterals;

namespace Morvane {

CelebrationState::CelebrationState(QObject *parent)
    : QObject(parent)
    , m_rows(new PlanItemListModel(this))
    , m_partnerName(partnerNameOf(std::nullopt))
{
    // `proofPromptIsHeading` depends on the row count, so its notification follows the list
    // model's: going from one row to two turns the prompt into a heading.
    connect(m_rows, &PlanItemListModel::countChanged, this, &CelebrationState::proofRowsChanged);
}

void CelebrationState::setModel(TodayModel *model)
{
    if (model == m_model)
        return;
    // Drops all connections from the old model to this object; otherwise its later day changes
    // would still trigger a refresh here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &TodayModel::todayChanged, this, &CelebrationState::refresh);
    Q_EMIT modelChanged();
    refresh();
}

void CelebrationState::setContent(const CelebrationContent &content)
{
    if (content == m_content)
        return;
    m_content = content;
    Q_EMIT contentChanged();
    refresh();
}

void CelebrationState::refresh()
{
    // Stands in while no model is set or after it was destroyed, when the QPointer reads null.
    static const std::optional<TodayResponse> noDay;
    const std::optional<TodayResponse> &today = m_model ? m_model->today() : noDay;
    m_rows->setRows(proofItems(m_content, today));
    const QString name = partnerNameOf(today);
    if (name != m_partnerName) {
        m_partnerName = name;
        Q_EMIT partnerNameChanged();
    }
}

QList<PlanItemListModel::Row> CelebrationState::proofItems(const CelebrationContent &content,
                                                           const std::optional<TodayResponse> &today)
{
    QList<PlanItemListModel::Row> rows;
    if (!today || !today->state.plan)
        return rows;
    const QList<PlanItem> &items = today->state.plan->items;
    for (const qint64 id : content.proofItemIDs) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i).id != id)
                continue;
            PlanItemListModel::Row row;
            row.item = items.at(i);
            // The slot comes from the item's place in the plan, not from the row's. With plan ids
            // 10, 20, 30 and content ids 30, 10, the rows get the slots for positions 2 and 0.
            row.slot = TodayTexts::slotForPosition(int(i));
            rows.append(row);
            break;
        }
    }
    return rows;
}

QString CelebrationState::partnerNameOf(const std::optional<TodayResponse> &today)
{
    if (today && today->duel.partner)
        return today->duel.partner->name;
    return u"Dein Partner"_s;
}

CelebrationRules::CelebrationRules(QObject *parent)
    : QObject(parent)
{
}

int CelebrationRules::revealDelay(int index, bool reduceMotion)
{
    // Blocks follow each other 60 ms apart: index 3 starts after 180 ms, and a negative index
    // counts as 0.
    return reduceMotion ? 0 : std::max(0, index) * 60;
}

int CelebrationRules::revealDuration(bool reduceMotion)
{
    return reduceMotion ? Brand::fadeAnimation().durationMs : 300;
}

qreal CelebrationRules::revealOffset(bool shown, bool reduceMotion)
{
    // A block waits 8 points off its place and moves to 0 once shown.
    return shown || reduceMotion ? 0 : 8;
}

} // namespace Morvane
