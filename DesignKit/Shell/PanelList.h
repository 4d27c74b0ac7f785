#pragma once

// The panel list's rules: the flat order of its sections' rows and headers, the headers' spacing, the
// row background by state and the arrow-key walk that skips rows which cannot be selected.

#include "DesignKit/Content/KeyedListModel.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace DesignKit {

class DKPanelListRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The drawn entries of a sectioned list, top to bottom. Each is a map of
    //   header (bool), section (index), index (the item's index in its section, -1 for a header),
    //   row (the item's index in the flat list of all items, -1 for a header),
    //   title (a header's text), topPadding (a header's: 0 for the first section, else 12).
    // Sections are maps (or objects) with id, title (absent: no header) and items.
    Q_INVOKABLE static QVariantList entries(const QVariantList &sections);

    // The id of an item: a map's or an object's "id".
    static QVariant idOf(const QVariant &item);
    // Every item, sections in order and items in order within each section.
    Q_INVOKABLE static QVariantList flatItems(const QVariantList &sections);
    // Every item's id, in the same order.
    Q_INVOKABLE static QVariantList flatIds(const QVariantList &sections);

    // An arrow key: the flat index to select, or -1 when the key is not handled. An absent selection or one
    // that matches no item counts as nothing selected.
    static std::optional<int> keyTarget(const QVariantList &ids, const QList<bool> &selectable,
                                        const QVariant &selection, int step);
    Q_INVOKABLE static int keyTargetIndex(const QVariantList &ids, const QList<bool> &selectable,
                                          const QVariant &selection, int step)
    {
        return keyTarget(ids, selectable, selection, step).value_or(-1);
    }

    // Opacity of the row's surfaceInset background: selected 1, hovered 0.5, else 0.
    Q_INVOKABLE static qreal rowFillOpacity(bool selected, bool hovered)
    {
        return selected ? 1 : hovered ? 0.5 : 0;
    }

    // What a row's label says to assistive technology: its own accessible name when it has one,
    // else the texts of its visible parts, top to bottom, joined by ", ".
    Q_INVOKABLE static QString spokenText(QQuickItem *label);
};

// The panel list's drawn entries as a list model (roles as in DKPanelListRules::entries, with `index`
// as `itemIndex`, plus `entryItem`, the item itself, `key`, and `spokenName`, what a selectable row's
// label says, given by its delegate once the label has settled). Rows are keyed by their section's id
// and their item's id: a new list of sections updates, moves, inserts and removes rows in place, so
// delegates, scroll position, hover and spoken names survive.
class DKPanelListModel : public DesignKit::KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList sections READ sections WRITE setSections NOTIFY sectionsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { HeaderRole = Qt::UserRole + 1, SectionRole, ItemIndexRole, RowRole, TitleRole, TopPaddingRole, ItemRole,
                KeyRole, SpokenNameRole };

    struct Entry
    {
        QString key;
        bool header = false;
        int section = 0;
        int index = -1;
        int row = -1;
        QString title;
        int topPadding = 0;
        QVariant item;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    using KeyedListModel::KeyedListModel;

    QVariantList sections() const { return m_sections; }
    void setSections(const QVariantList &sections);
    int count() const { return int(m_entries.size()); }
    const QList<Entry> &entries() const { return m_entries; }

    // The entry that draws flat item `row`, or -1.
    Q_INVOKABLE int entryOfRow(int row) const;
    // The spoken name of `entry` (an empty one: none).
    Q_INVOKABLE void setSpokenName(int entry, const QString &name);
    // What a reader hears for flat item `row`: its row's spoken name, else the item's title.
    Q_INVOKABLE QString spokenNameOfRow(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QList<Entry> entriesOf(const QVariantList &sections);

Q_SIGNALS:
    void sectionsChanged();
    void countChanged();

private:
    QVariantList m_sections;
    QList<Entry> m_entries;
    QHash<QString, QString> m_spokenNames; // by entry key
};

} // namespace DesignKit
