#include "Morvane/TodayScreen/PlanItemListModel.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace Morvane {

PlanItemListModel::PlanItemListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int PlanItemListModel::indexOf(qint64 id, int from) const
{
    for (int i = from; i < m_rows.size(); ++i) {
        if (m_rows.at(i).item.id == id)
            return i;
    }
    return -1;
}

void PlanItemListModel::setRows(const QList<Row> &rows)
{
    const int countBefore = count();

    // Ids repeated in the reply keep their first row only.
    QList<Row> wanted;
    QSet<qint64> wantedIDs;
    for (const Row &row : rows) {
        if (!wantedIDs.contains(row.item.id)) {
            wantedIDs.insert(row.item.id);
            wanted.append(row);
        }
    }

    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!wantedIDs.contains(m_rows.at(i).item.id)) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }

    for (int i = 0; i < wanted.size(); ++i) {
        const Row &row = wanted.at(i);
        const int at = indexOf(row.item.id, i);
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, row);
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        if (m_rows.at(i) != row) {
            m_rows[i] = row;
            const QModelIndex changed = index(i);
            Q_EMIT dataChanged(changed, changed);
        }
    }

    if (count() != countBefore)
        Q_EMIT countChanged();
}

int PlanItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PlanItemListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const PlanItem &item = row.item;
    switch (role) {
    case ItemIDRole: return item.id;
    case ItemRole: return QVariant::fromValue(item);
    case Qt::DisplayRole:
    case TitleRole: return item.title;
    case DoneRole: return item.done;
    case SlotRole: return row.slot;
    case KickerRole: return row.kicker ? QVariant(*row.kicker) : QVariant();
    case JokerRole: return item.joker.value_or(false);
    case CarriedDayRole: return item.carriedDay ? QVariant(*item.carriedDay) : QVariant();
    case CarriedTextRole:
        return item.carriedDay ? QVariant(u"Seit "_s + QString::number(*item.carriedDay) + u" Tagen"_s) : QVariant();
    case NoteRole: return item.done && item.proofNote ? QVariant(*item.proofNote) : QVariant();
    default: return {};
    }
}

QHash<int, QByteArray> PlanItemListModel::roleNames() const
{
    return {
        {ItemIDRole, "itemID"},     {ItemRole, "item"},           {TitleRole, "title"},
        {DoneRole, "done"},         {SlotRole, "slot"},           {KickerRole, "kicker"},
        {JokerRole, "joker"},       {CarriedDayRole, "carriedDay"}, {CarriedTextRole, "carriedText"},
        {NoteRole, "note"},
    };
}

} // namespace Morvane
