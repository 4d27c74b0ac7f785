#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace DesignKit {

// Makes a text that carries meaning heard by assistive technologies. A plain Text item is not in
// the accessibility tree on this Qt; attaching DKSpoken gives it a role (static text unless told)
// and, as its name, the text as a reader says it (the markup of styled and rich text dropped),
// kept in step as the text changes. A text without it stays silent, as decorative text should.
//
//   Text { text: model.resultLine; DKSpoken.role: Accessible.StaticText }
//   Text { text: "Deine Woche"; DKSpoken.role: Accessible.Heading }
class DKSpokenAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QAccessible::Role role READ role WRITE setRole NOTIFY roleChanged)
    // What a reader says: the item's text without markup.
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    explicit DKSpokenAttached(QObject *parent);

    QAccessible::Role role() const { return m_role; }
    void setRole(QAccessible::Role role);
    QString name() const { return m_name; }

    // `text` as it is read aloud under `format` (a Text.TextFormat value).
    static QString spokenText(const QString &text, int format);

Q_SIGNALS:
    void roleChanged();
    void nameChanged();

private Q_SLOTS:
    void update();

private:

    QPointer<QQuickItem> m_item;
    QPointer<QObject> m_accessible;
    QAccessible::Role m_role = QAccessible::StaticText;
    QString m_name;
};

// Names a popup's dialog for assistive technologies. A Qt Quick popup is a dialog without a name,
// and the name given to it is dropped when assistive technology comes up; this keeps `name` on it.
//
//   Popup { DKSpokenDialog.name: "Wieder fit?" }
class DKSpokenDialogAttached : public QObject, public QAccessible::ActivationObserver
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    explicit DKSpokenDialogAttached(QObject *parent);
    ~DKSpokenDialogAttached() override;

    QString name() const { return m_name; }
    void setName(const QString &name);

    void accessibilityActiveChanged(bool active) override;

Q_SIGNALS:
    void nameChanged();

private Q_SLOTS:
    void apply();

private:
    QString m_name;
};

class DKSpokenDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DKSpokenDialog is an attached property")
    QML_ATTACHED(DesignKit::DKSpokenDialogAttached)

public:
    static DKSpokenDialogAttached *qmlAttachedProperties(QObject *object) { return new DKSpokenDialogAttached(object); }
};

class DKSpoken : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DKSpoken is an attached property")
    QML_ATTACHED(DesignKit::DKSpokenAttached)

public:
    static DKSpokenAttached *qmlAttachedProperties(QObject *object) { return new DKSpokenAttached(object); }
};

} // namespace DesignKit
