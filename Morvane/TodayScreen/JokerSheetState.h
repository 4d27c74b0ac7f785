#pragma once

// One presentation of the joker sheet: the picked item, the new title and the swap. The sheet
// makes a new one each time it opens, so a swap still under way from an earlier presentation
// reports to nobody once that presentation is gone.
// QML: JokerSheetState { model: page.model; onSwapped: sheet.close() }.

#include "Morvane/Today/TodayModel.h"
#include "Morvane/TodayScreen/PlanItemListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace Morvane {

class JokerSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::TodayModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // The candidates, in pack order.
    Q_PROPERTY(Morvane::PlanItemListModel *candidates READ candidates CONSTANT)
    // The id of the selected item, or null.
    Q_PROPERTY(QVariant selection READ selectionValue NOTIFY selectionChanged)
    Q_PROPERTY(bool canSwap READ canSwap NOTIFY canSwapChanged)

public:
    explicit JokerSheetState(QObject *parent = nullptr);

    TodayModel *model() const { return m_model; }
    void setModel(TodayModel *model);
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    PlanItemListModel *candidates() const { return m_candidates; }
    std::optional<qint64> selection() const { return m_selection; }
    QVariant selectionValue() const { return m_selection ? QVariant(*m_selection) : QVariant(); }
    bool canSwap() const { return m_canSwap; }

    // A row was clicked.
    Q_INVOKABLE void pick(qint64 itemID);
    // "Tauschen": swaps the selection for the typed title; `swapped` follows when it went through.
    Q_INVOKABLE void swap();
    QCoro::Task<bool> swapAsync();

Q_SIGNALS:
    void modelChanged();
    void titleChanged();
    void selectionChanged();
    void canSwapChanged();
    void swapped();

private:
    void update();

    QPointer<TodayModel> m_model;
    QString m_title;
    std::optional<qint64> m_picked;
    std::optional<qint64> m_selection;
    bool m_canSwap = false;
    PlanItemListModel *m_candidates;
};

} // namespace Morvane
