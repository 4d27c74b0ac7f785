/*
 * Offers plan items, each with its slot and kicker, to QML views under named roles. setRows()
 * passes the new list to updateKeyedRows() with the item id as key, and views read the result
 * through rowCount() and data(). A new role needs an entry in the enum, in data() and in
 * roleNames().
 */
#include "Morvane/TodayScreen/PlanItemListModel.h"

using namespace Qt::StringLiterals;

namespace Morvane {

PlanItemListModel::PlanItemListModel(QObject *parent)
    : KeyedListModel(parent)
{
}

void PlanItemListModel::setRows(const QList<Row> &rows)
{
    // Taken before the update changes m_rows; exchanging one item for another leaves the count
    // equal and sends no countChanged.
    const int countBefore = count();
    updateKeyedRows(m_rows, rows, [](const Row &row) { return row.item.id; });
    if (count() != countBefore)
        Q_EMIT countChanged();
}

int PlanItemListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PlanItemListModel::data(const QModelIndex &index, int role) const
{
    // Stops an index that is out of range or belongs to another model before at() is reached.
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
    // The note shows only while the item is done; unticking hides it even if the item still
    // carries one.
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
