/*
 * Derives what the joker sheet shows from the model, the typed title and the picked row. Every
 * input, including the model's own change signals, leads to update(), which refills the
 * candidates, applies the JokerSelection rules and announces only what differs. swapAsync() then
 * hands selection and title to the model and reports success through swapped().
 */
#include "Morvane/TodayScreen/JokerSheetState.h"

#include "Morvane/TodayScreen/JokerSelection.h"

namespace Morvane {

JokerSheetState::JokerSheetState(QObject *parent)
    : QObject(parent)
    , m_candidates(new PlanItemListModel(this))
{
}

void JokerSheetState::setModel(TodayModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &TodayModel::jokerCandidatesChanged, this, &JokerSheetState::update);
        connect(model, &TodayModel::isSubmittingChanged, this, &JokerSheetState::update);
    }
    update();
    Q_EMIT modelChanged();
}

void JokerSheetState::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    update();
    Q_EMIT titleChanged();
}

void JokerSheetState::pick(qint64 itemID)
{
    m_picked = itemID;
    update();
}

void JokerSheetState::update()
{
    const QList<PlanItem> candidates = m_model ? m_model->jokerCandidates() : QList<PlanItem>();
    QList<PlanItemListModel::Row> rows;
    for (const PlanItem &item : candidates)
        rows.append({item, 0, std::nullopt});
    m_candidates->setRows(rows);

    const std::optional<qint64> selection = JokerSelection::selection(m_picked, candidates);
    const bool canSwap =
        JokerSelection::canSwap(selection, m_title, m_model ? m_model->isSubmitting() : true);
    // The candidate rows are already replaced here, so a handler of this signal finds the list and
    // the selection in step.
    if (selection != m_selection) {
        m_selection = selection;
        Q_EMIT selectionChanged();
    }
    if (canSwap != m_canSwap) {
        m_canSwap = canSwap;
        Q_EMIT canSwapChanged();
    }
}

// A QCoro task starts at once and runs on when its Task object is dropped, so QML learns the
// outcome from swapped() alone.
void JokerSheetState::swap() { swapAsync(); }

QCoro::Task<bool> JokerSheetState::swapAsync()
{
    if (!m_model || !m_selection)
        co_return false;
    // Turns null if this object is destroyed during the wait; no member may be touched after
    // co_await before it is checked.
    QPointer<JokerSheetState> self(this);
    QCoro::Task<bool> swapping = m_model->useJokerAsync(*m_selection, m_title);
    const bool ok = co_await swapping;
    // This presentation may have ended meanwhile: then there is nothing to close.
    if (!self)
        co_return false;
    if (ok)
        Q_EMIT swapped();
    co_return ok;
}

} // namespace Morvane
