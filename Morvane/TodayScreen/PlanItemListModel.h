#pragma once

// The items of a pack as a list model keyed by item id: a new day updates rows in place, moves
// them and inserts or removes only what changed, so each delegate (its running tick animation,
// a note being typed) lives as long as its item.

#include "Morvane/Backend/TodayResponse.h"

#include "DesignKit/Content/KeyedListModel.h"

#include <QList>

#include <optional>

namespace Morvane {

class PlanItemListModel : public DesignKit::KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ItemIDRole = Qt::UserRole + 1,
        ItemRole,     // the PlanItem
        TitleRole,
        DoneRole,
        SlotRole,     // 0, 1 or 2
        KickerRole,   // text, or null
        JokerRole,    // Boolean
        CarriedDayRole, // integer, or null
        CarriedTextRole, // "Seit 3 Tagen", or null
        NoteRole,     // the proof note of a done item, or null
    };
    Q_ENUM(Role)

    struct Row
    {
        PlanItem item;
        int slot = 0;
        std::optional<QString> kicker;

        bool operator==(const Row &) const = default;
    };

    explicit PlanItemListModel(QObject *parent = nullptr);

    // Makes the model hold `rows`, in order, keeping the rows of items it already holds.
    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};

} // namespace Morvane
