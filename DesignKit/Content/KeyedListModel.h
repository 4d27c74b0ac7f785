#pragma once

// A list model whose rows carry a key: a new list of rows updates rows in place, moves them and
// inserts or removes only what changed, so each delegate (its animation, its typed text) lives
// as long as its row's key.

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit KeyedListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

protected:
    // Turns `rows` into `incoming` through the model's change signals. A key repeated in
    // `incoming` keeps its first row only. `keyOf(row)` gives a row's key; rows compare with ==.
    template <typename Row, typename KeyOf>
    void updateKeyedRows(QList<Row> &rows, const QList<Row> &incoming, KeyOf keyOf)
    {
        using Key = std::decay_t<decltype(keyOf(incoming.first()))>;

        QList<Row> wanted;
        QSet<Key> wantedKeys;
        for (const Row &row : incoming) {
            if (!wantedKeys.contains(keyOf(row))) {
                wantedKeys.insert(keyOf(row));
                wanted.append(row);
            }
        }

        // Rows whose key is gone go first, from the bottom, in runs.
        for (int i = int(rows.size()) - 1; i >= 0;) {
            if (wantedKeys.contains(keyOf(rows.at(i)))) {
                --i;
                continue;
            }
            int first = i;
            while (first > 0 && !wantedKeys.contains(keyOf(rows.at(first - 1))))
                --first;
            beginRemoveRows({}, first, i);
            rows.remove(first, i - first + 1);
            endRemoveRows();
            i = first - 1;
        }

        // Then, top to bottom: a row further down moves up, a new one is inserted, a changed
        // one is updated in place.
        for (int i = 0; i < wanted.size(); ++i) {
            const Row &row = wanted.at(i);
            int at = -1;
            for (int j = i; j < rows.size(); ++j) {
                if (keyOf(rows.at(j)) == keyOf(row)) {
                    at = j;
                    break;
                }
            }
            if (at < 0) {
                beginInsertRows({}, i, i);
                rows.insert(i, row);
                endInsertRows();
                continue;
            }
            if (at != i) {
                beginMoveRows({}, at, at, {}, i);
                rows.move(at, i);
                endMoveRows();
            }
            if (!(rows.at(i) == row)) {
                rows[i] = row;
                const QModelIndex changed = index(i);
                Q_EMIT dataChanged(changed, changed);
            }
        }
    }
};

} // namespace DesignKit
