#pragma once

// The panel list's rules: the flat order of its sections' rows and headers, the headers' spacing, the
// row background by state and the arrow-key walk that skips rows which cannot be selected.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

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
    // Every item's id, sections in order and items in order within each section.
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
};

} // namespace DesignKit
