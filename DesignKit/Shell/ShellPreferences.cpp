/*
 * Connects publishers inside a scope item to the value object that serves that scope, through one
 * environment key per channel. DKPublishedValue sets a reference to itself on its scope; DKPublish
 * reads the key from its own place in the tree, registers with the reader it finds and moves its
 * registration when the environment reports a change. Each add, remove or value change makes the
 * reader choose its winner afresh from tree positions, so the order of registration does not
 * matter. Both ends hold each other through QPointer, and neither owns the other or the
 * components.
 */
#include "DesignKit/Shell/ShellPreferences.h"

#include <QQuickItem>

#include <algorithm>

namespace DesignKit {

namespace {

const EnvironmentKey<DKPublishedValueRef> &keyOf(DKPublishedValue::Channel channel)
{
    return channel == DKPublishedValue::AppBarActions ? dkAppBarActionsKey() : dkColumnHeaderKey();
}

// The child indices from the root of the item tree down to `item`.
QList<int> treePath(const QQuickItem *item)
{
    QList<int> path;
    // Walks upwards and prepends, so the topmost index comes first: the third child of the root's
    // second child gets {1, 2}. The root itself, or a null item, gets an empty path.
    for (const QQuickItem *i = item; i && i->parentItem(); i = i->parentItem())
        path.prepend(int(i->parentItem()->childItems().indexOf(const_cast<QQuickItem *>(i))));
    return path;
}

// The view-tree order in which publishers combine: siblings in order, and an item after everything inside
// it, so a value set on a container replaces what its children published.
bool comesBefore(const QList<int> &a, const QList<int> &b)
{
    // The first differing index decides, so {0, 1, 5} comes before {0, 2}. If one path is the
    // start of the other, as with {0, 1} and {0, 1, 5}, the longer one comes first. Equal paths
    // give false both ways.
    const auto n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    return a.size() > b.size(); // the deeper one is inside the other
}

} // namespace

const EnvironmentKey<DKPublishedValueRef> &dkAppBarActionsKey()
{
    // One key object per channel for the whole run, so the id that environmentValueChanged()
    // compares is that of the key install() used. The default reference has a null reader.
    static const EnvironmentKey<DKPublishedValueRef> key("dkAppBarActions", DKPublishedValueRef());
    return key;
}

const EnvironmentKey<DKPublishedValueRef> &dkColumnHeaderKey()
{
    static const EnvironmentKey<DKPublishedValueRef> key("dkColumnHeader", DKPublishedValueRef());
    return key;
}

// ---- DKPublishedValue ---------------------------------------------------------------------------------

DKPublishedValue::DKPublishedValue(QObject *parent)
    : QObject(parent)
{
}

DKPublishedValue::~DKPublishedValue()
{
    uninstall();
}

void DKPublishedValue::setChannel(Channel channel)
{
    if (m_channel == channel)
        return;
    // Must run before m_channel changes: uninstall() picks the key from it and would otherwise
    // leave the old channel's entry on the scope.
    uninstall();
    m_channel = channel;
    install();
    Q_EMIT channelChanged();
}

void DKPublishedValue::setScope(QQuickItem *scope)
{
    if (m_scope == scope)
        return;
    // The old scope has to be cleared while m_scope still points to it.
    uninstall();
    m_scope = scope;
    install();
    Q_EMIT scopeChanged();
}

void DKPublishedValue::install()
{
    if (m_scope)
        Environment::setValue(m_scope.data(), keyOf(m_channel), DKPublishedValueRef{this});
}

void DKPublishedValue::uninstall()
{
    if (m_scope)
        Environment::resetValue(m_scope.data(), keyOf(m_channel));
}

void DKPublishedValue::add(DKPublish *publisher)
{
    // A publisher is listed once, but the winner is chosen again even on a repeated add.
    if (!m_publishers.contains(publisher))
        m_publishers.append(publisher);
    update();
}

void DKPublishedValue::remove(DKPublish *publisher)
{
    m_publishers.removeAll(publisher);
    update();
}

void DKPublishedValue::update()
{
    // Destroyed publishers leave null pointers behind; the loop below dereferences every entry.
    m_publishers.removeAll(nullptr);
    QQmlComponent *winner = nullptr;
    QList<int> winnerPath;
    for (const QPointer<DKPublish> &publisher : std::as_const(m_publishers)) {
        QQmlComponent *value = publisher->value(m_channel);
        if (!value)
            continue; // an absent value keeps the earlier one
        const QList<int> path = treePath(qobject_cast<QQuickItem *>(publisher->attachee()));
        // On equal paths the later registered publisher replaces the earlier one.
        if (!winner || !comesBefore(path, winnerPath)) {
            winner = value;
            winnerPath = path;
        }
    }
    if (winner == m_value)
        return;
    m_value = winner;
    Q_EMIT valueChanged();
}

// ---- DKPublish ------------------------------------------------------------------------------------------

DKPublish::DKPublish(QObject *attachee)
    : EnvironmentAttached(attachee)
{
}

DKPublish::~DKPublish()
{
    // The QPointers to this object are still set at this point, so each reader has to be told.
    // remove() drops the entry before it recomputes and so never asks a half-destroyed publisher
    // for its value.
    for (const QPointer<DKPublishedValue> &reader : m_readers) {
        if (reader)
            reader->remove(this);
    }
}

QQmlComponent *DKPublish::value(DKPublishedValue::Channel channel) const
{
    return channel == DKPublishedValue::AppBarActions ? m_appBarActions.data() : m_columnHeader.data();
}

void DKPublish::setAppBarActions(QQmlComponent *component)
{
    if (m_appBarActions == component)
        return;
    // Stored before follow(), which tests the new value and may have the reader fetch it at once.
    m_appBarActions = component;
    follow(DKPublishedValue::AppBarActions);
    Q_EMIT appBarActionsChanged();
}

void DKPublish::setColumnHeader(QQmlComponent *component)
{
    if (m_columnHeader == component)
        return;
    m_columnHeader = component;
    follow(DKPublishedValue::ColumnHeader);
    Q_EMIT columnHeaderChanged();
}

void DKPublish::follow(DKPublishedValue::Channel channel)
{
    QPointer<DKPublishedValue> &current = m_readers[channel];
    // Only a publisher with a value takes part; the nearest reader above is the one it talks to.
    DKPublishedValue *reader = value(channel) ? read(keyOf(channel)).reader.data() : nullptr;
    // With the same reader only the component can have changed, so a recomputation is enough.
    if (reader == current) {
        if (reader)
            reader->update();
        return;
    }
    if (current)
        current->remove(this);
    current = reader;
    if (reader)
        reader->add(this);
}

void DKPublish::environmentValueChanged(int key)
{
    // Changes to other environment keys are ignored.
    if (key == dkAppBarActionsKey().id())
        follow(DKPublishedValue::AppBarActions);
    else if (key == dkColumnHeaderKey().id())
        follow(DKPublishedValue::ColumnHeader);
}

} // namespace DesignKit
