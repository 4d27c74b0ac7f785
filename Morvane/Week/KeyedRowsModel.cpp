#include "Morvane/Week/KeyedRowsModel.h"

#include <QSet>

namespace Morvane {

KeyedRowsModel::KeyedRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int KeyedRowsModel::indexOf(const QString &key, int from) const
{
    for (int i = from; i < m_rows.size(); ++i) {
        if (m_rows.at(i).key == key)
            return i;
    }
    return -1;
}

void KeyedRowsModel::setRows(const QList<Row> &rows)
{
    const int countBefore = count();

    QList<Row> wanted;
    QSet<QString> wantedKeys;
    for (const Row &row : rows) {
        if (!wantedKeys.contains(row.key)) {
            wantedKeys.insert(row.key);
            wanted.append(row);
        }
    }

    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!wantedKeys.contains(m_rows.at(i).key)) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }

    for (int i = 0; i < wanted.size(); ++i) {
        const Row &row = wanted.at(i);
        const int at = indexOf(row.key, i);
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

QVariantMap KeyedRowsModel::get(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).data : QVariantMap();
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const
{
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
