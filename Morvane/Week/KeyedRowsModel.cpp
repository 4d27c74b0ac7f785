/*
 * Serves keyed rows to views as a flat list with a key role and a data role, leaving the
 * row-by-row change to updateKeyedRows() and announcing the count itself.
 */
#include "Morvane/Week/KeyedRowsModel.h"

namespace Morvane {

KeyedRowsModel::KeyedRowsModel(QObject *parent)
    : KeyedListModel(parent)
{
}

void KeyedRowsModel::setRows(const QList<Row> &rows)
{
    // Taken before the update changes m_rows; a pure reorder or data change leaves the count equal
    // and emits no countChanged.
    const int countBefore = count();
    updateKeyedRows(m_rows, rows, [](const Row &row) { return row.key; });
    if (count() != countBefore)
        Q_EMIT countChanged();
}

QVariantMap KeyedRowsModel::get(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).data : QVariantMap();
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row taken as parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KeyRole: return row.key;
    case RowRole: return row.data;
    default: return {};
    }
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const
{
    return {{KeyRole, "key"}, {RowRole, "row"}};
}

} // namespace Morvane
