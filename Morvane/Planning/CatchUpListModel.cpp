/*
 * Feeds the items of a catch-up value to QML as keyed rows. setCatchUp unpacks the value and hands
 * its items to setItems, which lets the keyed base update the rows and reports a changed count.
 */
#include "Morvane/Planning/CatchUpListModel.h"

namespace Morvane {

CatchUpListModel::CatchUpListModel(QObject *parent)
    : KeyedListModel(parent)
{
}

void CatchUpListModel::setCatchUp(const QVariant &catchUp)
{
    if (m_catchUp == catchUp)
        return;
    m_catchUp = catchUp;
    // Only an exact CatchUp is unpacked; null or another type empties the model.
    setItems(catchUp.metaType() == QMetaType::fromType<CatchUp>() ? catchUp.value<CatchUp>().items : QList<CatchUpItem>());
    Q_EMIT catchUpChanged();
}

void CatchUpListModel::setItems(const QList<CatchUpItem> &items)
{
    // Taken before the update, because rows can move or change while the count stays the same.
    const int before = count();
    updateKeyedRows(m_items, items, [](const CatchUpItem &item) { return item.id; });
    if (count() != before)
        Q_EMIT countChanged();
}

int CatchUpListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CatchUpListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CatchUpItem &item = m_items.at(index.row());
    switch (role) {
    case ItemRole: return QVariant::fromValue(item);
    case ItemIDRole: return item.id;
    case Qt::DisplayRole: return item.title;
    default: return {};
    }
}

QHash<int, QByteArray> CatchUpListModel::roleNames() const
{
    return {{ItemRole, "modelData"}, {ItemIDRole, "itemID"}};
}

} // namespace Morvane
