#include "Spoken.h"

#include <QMetaProperty>
#include <QMetaType>
#include <QQmlInfo>
#include <QQuickItem>
#include <QTextDocumentFragment>
#include <QtQml/qqml.h>

namespace DesignKit {

namespace {

// Text.TextFormat
constexpr int richText = 1;
constexpr int autoText = 2;
constexpr int markdownText = 3;
constexpr int styledText = 4;

// The item's attached Accessible object, made when it has none yet: making it is what puts the
// item into the accessibility tree.
QObject *accessibleOf(QQuickItem *item)
{
    // Known by name only: the type is Qt Quick's own. It is registered with Qt Quick's QML types,
    // which are loaded before any item that could carry this.
    static const QMetaObject *type = nullptr;
    if (!type)
        type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!type)
        return nullptr;
    return qmlAttachedPropertiesObject(item, qmlAttachedPropertiesFunction(item, type), true);
}

} // namespace

DKSpokenAttached::DKSpokenAttached(QObject *parent)
    : QObject(parent)
    , m_item(qobject_cast<QQuickItem *>(parent))
{
    if (!m_item) {
        qmlWarning(parent) << "DKSpoken must be attached to an Item";
        return;
    }
    m_accessible = accessibleOf(m_item);
    if (!m_accessible)
        qmlWarning(parent) << "DKSpoken found no Accessible to set";
    const QMetaObject *meta = m_item->metaObject();
    const QMetaMethod follow = metaObject()->method(metaObject()->indexOfSlot("update()"));
    for (const char *name : {"text", "textFormat"}) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        if (property.hasNotifySignal())
            connect(m_item, property.notifySignal(), this, follow);
    }
    update();
}

void DKSpokenAttached::setRole(QAccessible::Role role)
{
    if (m_role == role)
        return;
    m_role = role;
    update();
    Q_EMIT roleChanged();
}

QString DKSpokenAttached::spokenText(const QString &text, int format)
{
    const bool markup = format == richText || format == styledText
        || (format == autoText && Qt::mightBeRichText(text));
    if (format == markdownText)
        return QTextDocumentFragment::fromMarkdown(text).toPlainText().trimmed();
    if (markup)
        return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    return text;
}

void DKSpokenAttached::update()
{
    if (!m_item)
        return;
    const QString spoken = spokenText(m_item->property("text").toString(), m_item->property("textFormat").toInt());
    if (m_accessible) {
        m_accessible->setProperty("role", QVariant::fromValue(m_role));
        m_accessible->setProperty("name", spoken);
    }
    if (spoken != m_name) {
        m_name = spoken;
        Q_EMIT nameChanged();
    }
}

DKSpokenDialogAttached::DKSpokenDialogAttached(QObject *parent)
    : QObject(parent)
{
    const QMetaObject *meta = parent->metaObject();
    const QMetaProperty content = meta->property(meta->indexOfProperty("contentItem"));
    if (!content.isValid() || !content.hasNotifySignal()) {
        qmlWarning(parent) << "DKSpokenDialog must be attached to a Popup";
        return;
    }
    const QMetaMethod apply = metaObject()->method(metaObject()->indexOfSlot("apply()"));
    connect(parent, content.notifySignal(), this, apply);
    if (const int opened = meta->indexOfSignal("opened()"); opened >= 0)
        connect(parent, meta->method(opened), this, apply);
    QAccessible::installActivationObserver(this);
}

DKSpokenDialogAttached::~DKSpokenDialogAttached()
{
    QAccessible::removeActivationObserver(this);
}

void DKSpokenDialogAttached::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    apply();
    Q_EMIT nameChanged();
}

void DKSpokenDialogAttached::accessibilityActiveChanged(bool active)
{
    // After the popup's own item restated itself for the new reader.
    if (active)
        QMetaObject::invokeMethod(this, &DKSpokenDialogAttached::apply, Qt::QueuedConnection);
}

void DKSpokenDialogAttached::apply()
{
    // The popup's own item (the dialog in the tree) is the parent of its content.
    auto *content = parent()->property("contentItem").value<QQuickItem *>();
    QQuickItem *dialog = content ? content->parentItem() : nullptr;
    if (!dialog)
        return;
    if (QObject *accessible = accessibleOf(dialog)) {
        accessible->setProperty("role", QVariant::fromValue(QAccessible::Dialog));
        accessible->setProperty("name", m_name);
    }
}

} // namespace DesignKit
