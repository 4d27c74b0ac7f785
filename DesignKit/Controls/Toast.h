#pragma once

// Toasts: the value records of one toast and its action, the caller-owned list a toast host
// shows, and the drawing rules of one toast.

#include "DesignKit/Controls/Tone.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace DesignKit {

class DKToastAction
{
public:
    DKToastAction() = default;
    // Takes a fresh random id.
    DKToastAction(QString label, bool dismisses, std::function<void()> perform);

    QUuid id;
    QString label;
    bool dismisses = false;
    std::function<void()> perform;

    // The callback is not compared.
    bool operator==(const DKToastAction &other) const
    {
        return id == other.id && label == other.label && dismisses == other.dismisses;
    }
};

class DKToastItem
{
    Q_GADGET
    QML_VALUE_TYPE(dkToastItem)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(DesignKit::DKTone::Tone tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(bool hasDescription READ hasDescription CONSTANT)
    Q_PROPERTY(bool hasAction READ hasAction CONSTANT)
    Q_PROPERTY(QString actionLabel READ actionLabel CONSTANT)
    Q_PROPERTY(double duration MEMBER duration CONSTANT)
    Q_PROPERTY(bool isBusy MEMBER isBusy CONSTANT)
    Q_PROPERTY(QString announcement READ announcement CONSTANT)

public:
    static constexpr double defaultDuration = 2.4;
    static constexpr double defaultActionDuration = 6;

    DKToastItem() = default;
    // Without a duration: 2.4 s, or 6 s when an action is given. A given duration is kept as is.
    DKToastItem(QUuid id, DKTone::Tone tone, QString title, std::optional<QString> description = {},
                std::optional<DKToastAction> action = {}, std::optional<double> duration = {}, bool isBusy = false);
    static DKToastItem withMessage(QUuid id, DKTone::Tone tone, QString message,
                                   std::optional<DKToastAction> action = {}, std::optional<double> duration = {},
                                   bool isBusy = false);

    QUuid id;
    DKTone::Tone tone = DKTone::Neutral;
    QString title;
    std::optional<QString> description;
    std::optional<DKToastAction> action;
    double duration = defaultDuration;
    bool isBusy = false;

    // `message` is another name for the title; setting it keeps the description.
    QString message() const { return title; }
    void setMessage(const QString &message) { title = message; }
    // Title, or "title. description" when a non-empty description is present.
    QString announcement() const;

    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    QString descriptionText() const { return description.value_or(QString()); }
    bool hasDescription() const { return description.has_value(); }
    bool hasAction() const { return action.has_value(); }
    QString actionLabel() const { return action ? action->label : QString(); }

    bool operator==(const DKToastItem &) const = default;
};

// The caller-owned list of toasts. Callers append and replace (by id); a toast host only removes.
class DKToastList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)

public:
    using QObject::QObject;

    const QList<DKToastItem> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    void setItems(const QList<DKToastItem> &items);
    void append(const DKToastItem &item);
    // Replaces the elements with the item's id; false when there is none.
    bool replace(const DKToastItem &item);
    // Removes every element with this id.
    void remove(const QUuid &id);
    std::optional<DKToastItem> find(const QUuid &id) const;

    // From QML: `fields` holds tone, title (or message), description, duration, isBusy and
    // action { label, dismisses, perform }. Returns the new toast's id.
    Q_INVOKABLE QString show(const QJSValue &fields);
    // Changes the named fields of the toast with this id; false when there is none.
    Q_INVOKABLE bool update(const QString &id, const QJSValue &changes);
    Q_INVOKABLE void remove(const QString &id) { remove(QUuid::fromString(id)); }
    Q_INVOKABLE void clear() { setItems({}); }
    Q_INVOKABLE DesignKit::DKToastItem at(int index) const { return m_items.value(index); }

Q_SIGNALS:
    void itemsChanged();

private:
    QList<DKToastItem> m_items;
};

// Drawing rules of one toast.
class DKToastStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Accessory { NoAccessory, ActionButton, Spinner };
    Q_ENUM(Accessory)
    enum IconKind { NoIcon, ToneIcon, Badge };
    Q_ENUM(IconKind)

    using QObject::QObject;

    // A busy toast shows a spinner in place of its action; a busy toast without one shows nothing.
    static Accessory accessory(bool isBusy, bool hasAction);
    static IconKind iconKind(DKTone::Tone tone);
    // The kit icon (tone icon) or glyph (badge) of a tone, and the colour it is drawn in (badge: its fill).
    static QString iconName(DKTone::Tone tone);
    static QString iconColor(DKTone::Tone tone);
    // The action button takes 32 points of layout height but answers to clicks over the tap target.
    static qreal actionHitHeight(qreal minimumTapTarget) { return std::max<qreal>(minimumTapTarget, 32); }
    static qreal actionHitOverhang(qreal minimumTapTarget) { return (actionHitHeight(minimumTapTarget) - 32) / 2; }

    Q_INVOKABLE DesignKit::DKToastStyle::Accessory accessoryFor(bool isBusy, bool hasAction) const
    {
        return accessory(isBusy, hasAction);
    }
    Q_INVOKABLE DesignKit::DKToastStyle::IconKind iconKindFor(DesignKit::DKTone::Tone tone) const
    {
        return iconKind(tone);
    }
    Q_INVOKABLE QString iconFor(DesignKit::DKTone::Tone tone) const { return iconName(tone); }
    Q_INVOKABLE QString iconColorFor(DesignKit::DKTone::Tone tone) const { return iconColor(tone); }
    Q_INVOKABLE qreal hitOverhang(qreal minimumTapTarget) const { return actionHitOverhang(minimumTapTarget); }
};

} // namespace DesignKit
