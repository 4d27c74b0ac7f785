#pragma once

// A small list model of rows keyed by text: a new list updates rows in place, moves them and
// inserts or removes only what changed, so each delegate lives as long as its row's key.

#include "DesignKit/Content/KeyedListModel.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

class KeyedRowsModel : public DesignKit::KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the week states")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, RowRole };

    struct Row
    {
        QString key;
        QVariantMap data;

        bool operator==(const Row &) const = default;
    };

    explicit KeyedRowsModel(QObject *parent = nullptr);

    // Makes the model hold `rows`, in order; a key repeated keeps its first row only.
    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    // The row at `index` as a map, for tests and QML; empty when out of range.
    Q_INVOKABLE QVariantMap get(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};

} // namespace Morvane
