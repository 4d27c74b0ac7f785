#pragma once

// Yesterday's items of the catch-up section as a list model keyed by item id: a new day updates
// rows in place, moves them and inserts or removes only what changed, so a row keeps its
// keyboard focus and its running animation across a tick.
// QML: Repeater { model: CatchUpListModel { catchUp: section.catchUp } }, each delegate with
// `required property var modelData` (the CatchUpItem) and `itemID`.

#include "Morvane/Backend/TodayResponse.h"

#include "DesignKit/Content/KeyedListModel.h"

#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

class CatchUpListModel : public DesignKit::KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    // A CatchUp, or null: no rows.
    Q_PROPERTY(QVariant catchUp READ catchUp WRITE setCatchUp NOTIFY catchUpChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ItemRole = Qt::UserRole + 1, // the CatchUpItem, as "modelData"
        ItemIDRole,
    };
    Q_ENUM(Role)

    explicit CatchUpListModel(QObject *parent = nullptr);

    QVariant catchUp() const { return m_catchUp; }
    void setCatchUp(const QVariant &catchUp);
    // Makes the model hold `items`, in order, keeping the rows of items it already holds.
    void setItems(const QList<CatchUpItem> &items);
    int count() const { return int(m_items.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void catchUpChanged();
    void countChanged();

private:
    QVariant m_catchUp;
    QList<CatchUpItem> m_items;
};

} // namespace Morvane
