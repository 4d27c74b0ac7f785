#pragma once

// The sidebar kit's record and rules: one sidebar entry, the arrow-key walk of the sidebar list, the
// colours of a row by state, a row's spoken label, and the menu commands built from the entries.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

// One sidebar entry. `icon` names the entry's icon (a kit icon such as "gear", or one of the application's
// symbols such as "checklist"); `count` is a badge number, shown only when present and at least 1.
class DKSidebarItem
{
    Q_GADGET
    QML_VALUE_TYPE(dkSidebarItem)
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    // undefined when absent.
    Q_PROPERTY(QVariant count READ countValue WRITE setCountValue)

public:
    DKSidebarItem() = default;
    DKSidebarItem(QVariant id, QString title, QString icon, std::optional<qint64> count = std::nullopt)
        : id(std::move(id))
        , title(std::move(title))
        , icon(std::move(icon))
        , count(count)
    {
    }

    QVariant id;
    QString title;
    QString icon;
    std::optional<qint64> count;

    QVariant countValue() const { return count ? QVariant(*count) : QVariant(); }
    void setCountValue(const QVariant &value);

    bool operator==(const DKSidebarItem &) const = default;
};

// How a row is drawn in one state: the palette fields of its background, icon and title, the background's
// opacity and whether the title is strong.
class DKSidebarRowLook
{
    Q_GADGET
    QML_VALUE_TYPE(dkSidebarRowLook)
    Q_PROPERTY(QString fill MEMBER fill CONSTANT)
    Q_PROPERTY(qreal fillOpacity MEMBER fillOpacity CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool strong MEMBER strong CONSTANT)

public:
    QString fill;
    qreal fillOpacity = 0;
    QString icon;
    QString title;
    bool strong = false;
    bool operator==(const DKSidebarRowLook &) const = default;
};

// A menu entry of the sidebar commands.
class DKSidebarCommand
{
    Q_GADGET
    QML_VALUE_TYPE(dkSidebarCommand)
    Q_PROPERTY(int position MEMBER position CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariant id MEMBER id CONSTANT)
    Q_PROPERTY(QString shortcut MEMBER shortcut CONSTANT)

public:
    int position = 0; // 1 to 9
    QString title;
    QVariant id;
    QString shortcut;
    bool operator==(const DKSidebarCommand &) const = default;
};

class DKSidebar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString listLabel READ listLabel CONSTANT)

public:
    using QObject::QObject;

    // DKSidebar.item("heute", "Heute", "checklist") or with a count as fourth argument.
    Q_INVOKABLE static DesignKit::DKSidebarItem item(const QVariant &id, const QString &title, const QString &icon,
                                                     const QVariant &count = QVariant());

    // The arrow-key walk of the list: nothing when the selection is none of the items (the key passes on);
    // else one step, clamped to the ends.
    static std::optional<int> listTarget(const QVariantList &ids, const QVariant &selection, int step);
    // QML: -1 for nothing.
    Q_INVOKABLE static int listTargetIndex(const QVariantList &ids, const QVariant &selection, int step)
    {
        return listTarget(ids, selection, step).value_or(-1);
    }
    Q_INVOKABLE static DesignKit::DKSidebarRowLook rowLook(bool selected, bool hovered);
    // The title, or the title, a comma, a blank and the count text when the count shows.
    Q_INVOKABLE static QString accessibleLabel(const QString &title, const QVariant &count);
    static QString listLabel() { return QStringLiteral("Bereiche"); }

    // One command per item for the first nine items, Ctrl+1 to Ctrl+9 by position.
    static QList<DKSidebarCommand> commands(const QList<DKSidebarItem> &items);
    Q_INVOKABLE static QVariantList commandsFor(const QVariantList &items);

    // The items of a QML list (sidebar items or objects with id, title, icon and count).
    static QList<DKSidebarItem> items(const QVariantList &list);
    // The ids of a QML list of items, in order.
    Q_INVOKABLE static QVariantList ids(const QVariantList &items);
};

} // namespace DesignKit
