/*
 * Lets values set on one object be inherited by the objects below it. Objects that set values, or
 * have an EnvironmentAttached, get a node linked to the nearest node above. A read looks at the
 * node's own values, then its cache, then its parent, and finally the key's default. A write or
 * reset notifies the node's listeners and travels down until a node with its own value stops it.
 * When an object changes parent, the nodes watching it resolve their link again. A static map from
 * object to node and a static set of parentless nodes are shared by all of this.
 */
#include "DesignKit/Foundation/Environment.h"

#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QSet>
#include <QWindow>

Q_LOGGING_CATEGORY(lcEnvironment, "designkit.environment", QtWarningMsg)

namespace DesignKit {

namespace {

// A function-local static, so keys that are global objects in other source files can register
// whatever the order of static initialisation.
QList<const EnvironmentKeyBase *> &keyRegistry()
{
    static QList<const EnvironmentKeyBase *> keys;
    return keys;
}

// A chain longer than this is a cycle (a popup parented into itself); it is cut there.
constexpr int kMaxDepth = 4096;

bool isPopup(const QObject *object)
{
    // Matches by class name, subclasses included, so the popup type itself is not needed here.
    return object->inherits("QQuickPopup");
}

} // namespace

EnvironmentKeyBase::EnvironmentKeyBase(const char *name, std::function<QVariant()> defaultValue)
    : m_name(name)
    , m_default(std::move(defaultValue))
    , m_id(int(keyRegistry().size()))
{
    // The id is the list size before this append, so the first key gets 0 and the next 1, and
    // byId() can use it as an index. The list keeps the address, so a key has to outlive its use
    // here.
    keyRegistry().append(this);
}

const EnvironmentKeyBase *EnvironmentKeyBase::byId(int id)
{
    const auto &keys = keyRegistry();
    return id >= 0 && id < keys.size() ? keys.at(id) : nullptr;
}

// The single definition of "one step up": attach(), nearest() and adoptBelow() all follow it, so a
// change here alters the links in both directions.
QObject *Environment::parentOf(QObject *object)
{
    if (!object)
        return nullptr;
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        // A popup's items hang below the window's overlay; they belong to the popup.
        QObject *owner = item->parent();
        if (owner && isPopup(owner))
            return owner;
        // The visual parent wins over the QObject parent, because an item can be shown inside
        // another item than the one that owns it.
        if (item->parentItem())
            return item->parentItem();
        return owner; // a window's root item, or an item not placed yet
    }
    // A window ends the chain, even if it has a parent.
    if (qobject_cast<QWindow *>(object))
        return nullptr;
    // Together with the item case this leads from a popup's content to the popup, and from there
    // to the item the popup is placed in.
    if (isPopup(object)) {
        if (auto *parentItem = object->property("parent").value<QQuickItem *>())
            return parentItem;
    }
    return object->parent();
}

// One node per object that reads or sets values; attached to the object as a child, so it dies with it.
class EnvironmentNode final : public QObject
{
    Q_OBJECT
public:
    static EnvironmentNode *find(const QObject *object) { return nodes().value(object); }
    static EnvironmentNode *obtain(QObject *object);
    // The nearest node at or above `object` (none for an unattached chain).
    static EnvironmentNode *nearest(const QObject *object);

    ~EnvironmentNode() override;

    QVariant read(int key);
    void write(int key, const QVariant &value);
    void reset(int key);
    bool hasLocal(int key) const { return m_local.contains(key); }

    void addListener(EnvironmentAttached *listener) { m_listeners.append(listener); }
    void removeListener(EnvironmentAttached *listener) { m_listeners.removeAll(listener); }

    static void rootDefaultChanged(int key);

private Q_SLOTS:
    void chainChanged();

private:
    explicit EnvironmentNode(QObject *attachee);

    static QHash<const QObject *, EnvironmentNode *> &nodes()
    {
        static QHash<const QObject *, EnvironmentNode *> map;
        return map;
    }
    // Nodes without a parent node. A changed default starts from these, so a node missing here
    // would not hear of it.
    static QSet<EnvironmentNode *> &roots()
    {
        static QSet<EnvironmentNode *> set;
        return set;
    }

    QVariant inherited(int key);
    void attach();
    void watch(QObject *object);
    void setParentNode(EnvironmentNode *parent);
    void refreshAll();
    void pushDown(int key, const QVariant &value);
    void notify(int key);
    void adoptBelow(QObject *object, int depth);

    QObject *m_attachee;
    EnvironmentNode *m_parent = nullptr;
    QList<EnvironmentNode *> m_children;
    // Values set on this very object; they stop changes coming from above.
    QHash<int, QVariant> m_local;
    // The last value resolved here per key, own values included. It also serves as the old value
    // when a change is compared, and a key not yet read or written here has no entry.
    QHash<int, QVariant> m_cache;
    // Connections to the objects between this node and its parent node; attach() replaces them
    // all.
    QList<QMetaObject::Connection> m_watches;
    QList<EnvironmentAttached *> m_listeners;
    // True while a queued chainChanged() is pending, so several departures in one turn queue it
    // once.
    bool m_reattachQueued = false;
};

EnvironmentNode::EnvironmentNode(QObject *attachee)
    : QObject(attachee)
    , m_attachee(attachee)
{
    nodes().insert(attachee, this);
}

EnvironmentNode *EnvironmentNode::obtain(QObject *object)
{
    if (auto *node = find(object))
        return node;
    auto *node = new EnvironmentNode(object);
    // The node must have its parent before others are hung below it. Adopted nodes then read
    // through it to the same values as before, so they see no change.
    node->attach();
    // Objects below that already resolved past this object now inherit through it.
    node->adoptBelow(object, 0);
    return node;
}

EnvironmentNode *EnvironmentNode::nearest(const QObject *object)
{
    // The cast serves parentOf(), which takes a non-const pointer; the walk itself changes nothing
    // and creates no node.
    auto *o = const_cast<QObject *>(object);
    for (int depth = 0; o && depth < kMaxDepth; ++depth, o = Environment::parentOf(o)) {
        if (auto *node = find(o))
            return node;
    }
    return nullptr;
}

EnvironmentNode::~EnvironmentNode()
{
    nodes().remove(m_attachee);
    roots().remove(this);
    if (m_parent)
        m_parent->m_children.removeAll(this);
    // The listeners may outlive this node, and a null node makes them fall back to the key's
    // default.
    for (EnvironmentAttached *listener : std::as_const(m_listeners))
        listener->m_node = nullptr;
    // The attachee is being destroyed; the objects below re-resolve once it is gone.
    for (EnvironmentNode *child : std::as_const(m_children)) {
        child->m_parent = nullptr;
        // Orphans count as roots until the queued call finds them a new parent node, so they can
        // still be reached by a changed default.
        roots().insert(child);
        if (!child->m_reattachQueued) {
            child->m_reattachQueued = true;
            QMetaObject::invokeMethod(child, &EnvironmentNode::chainChanged, Qt::QueuedConnection);
        }
    }
}

QVariant EnvironmentNode::inherited(int key)
{
    if (m_parent)
        return m_parent->read(key);
    const EnvironmentKeyBase *k = EnvironmentKeyBase::byId(key);
    return k ? k->defaultValue() : QVariant();
}

// The recursion fills the cache of each node it passes. If A sets 5 and C sits below B below A,
// reading C stores 5 in both B and C, and later reads stop at C.
QVariant EnvironmentNode::read(int key)
{
    if (auto it = m_local.constFind(key); it != m_local.cend())
        return *it;
    if (auto it = m_cache.constFind(key); it != m_cache.cend())
        return *it;
    QVariant v = inherited(key);
    m_cache.insert(key, v);
    return v;
}

void EnvironmentNode::write(int key, const QVariant &value)
{
    // Read before the insert, because afterwards the old value can no longer be found.
    const QVariant before = read(key);
    // Stored even when equal to the inherited value. Writing 5 where 5 is inherited notifies
    // nobody, but a later 6 from above now stops here.
    m_local.insert(key, value);
    m_cache.insert(key, value);
    if (before == value)
        return;
    // A listener may delete the object and this node with it, so the guard is checked before going
    // on.
    QPointer<EnvironmentNode> self(this);
    notify(key);
    if (self)
        pushDown(key, value);
}

void EnvironmentNode::reset(int key)
{
    auto it = m_local.find(key);
    if (it == m_local.end())
        return;
    const QVariant before = *it;
    m_local.erase(it);
    // Asks the parent, not read(), which would return the old value from the cache. With 5 set
    // here and 7 above, 7 is cached and sent down.
    const QVariant after = inherited(key);
    m_cache.insert(key, after);
    if (before == after)
        return;
    QPointer<EnvironmentNode> self(this);
    notify(key);
    if (self)
        pushDown(key, after);
}

void EnvironmentNode::notify(int key)
{
    // Iterates over a copy because a listener may add or remove others; the check below skips
    // those removed in the meantime.
    const auto listeners = m_listeners;
    for (EnvironmentAttached *listener : listeners) {
        if (m_listeners.contains(listener))
            listener->environmentValueChanged(key);
    }
}

void EnvironmentNode::pushDown(int key, const QVariant &value)
{
    QList<QPointer<EnvironmentNode>> children;
    for (EnvironmentNode *child : std::as_const(m_children))
        children.append(child);
    for (const QPointer<EnvironmentNode> &child : children) {
        // Tested for each child in turn, since a listener called for an earlier one may have
        // deleted this child, moved it or given it its own value.
        if (!child || child->m_parent != this || child->hasLocal(key))
            continue;
        auto it = child->m_cache.find(key);
        if (it != child->m_cache.end()) {
            if (*it == value)
                continue; // unchanged here, so unchanged below
            *it = value;
            child->notify(key);
        }
        // Also reached when the child has no cached value: it has nothing to update, but the nodes
        // below it are still visited.
        if (child)
            child->pushDown(key, value);
    }
}

void EnvironmentNode::refreshAll()
{
    // All keys are brought up to date before the first notification, so a listener that reads
    // another key gets its new value. It also keeps listeners from adding cache entries during the
    // loop.
    QList<int> changed;
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (hasLocal(it.key()))
            continue;
        const QVariant v = inherited(it.key());
        if (v != *it) {
            *it = v;
            changed.append(it.key());
        }
    }
    QPointer<EnvironmentNode> self(this);
    for (int key : std::as_const(changed)) {
        notify(key);
        if (!self)
            return;
    }
    QList<QPointer<EnvironmentNode>> children;
    for (EnvironmentNode *child : std::as_const(m_children))
        children.append(child);
    // Children are visited even when nothing changed here, and each compares its own cached keys.
    for (const QPointer<EnvironmentNode> &child : children) {
        if (child && child->m_parent == this)
            child->refreshAll();
    }
}

void EnvironmentNode::rootDefaultChanged(int key)
{
    const EnvironmentKeyBase *k = EnvironmentKeyBase::byId(key);
    if (!k)
        return;
    // The key is asked now, so whatever its default depends on must have changed before this call.
    const QVariant value = k->defaultValue();
    QList<QPointer<EnvironmentNode>> list;
    for (EnvironmentNode *root : std::as_const(roots()))
        list.append(root);
    for (const QPointer<EnvironmentNode> &root : list) {
        // A root with its own value hides the default from its whole tree, so that tree is
        // skipped.
        if (!root || root->m_parent || root->hasLocal(key))
            continue;
        auto it = root->m_cache.find(key);
        if (it != root->m_cache.end() && *it != value) {
            *it = value;
            root->notify(key);
        }
        if (root)
            root->pushDown(key, value);
    }
}

void EnvironmentNode::watch(QObject *object)
{
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        m_watches.append(connect(item, &QQuickItem::parentChanged, this, &EnvironmentNode::chainChanged));
    } else if (isPopup(object)) {
        // The popup's signal is looked up by name at run time, so chainChanged() has to stay a
        // declared slot to be found. Objects that are neither items nor popups are not watched.
        const QMetaObject *mo = object->metaObject();
        const int signal = mo->indexOfSignal("parentChanged()");
        const int slot = staticMetaObject.indexOfSlot("chainChanged()");
        if (signal >= 0 && slot >= 0)
            m_watches.append(connect(object, mo->method(signal), this, staticMetaObject.method(slot)));
    }
}

// Watches the object and those above it up to the next node, which watches the rest itself. For a
// label in a row in a column with a node, the label and the row are watched; moving the column is
// handled by the column's node.
void EnvironmentNode::attach()
{
    for (const QMetaObject::Connection &c : std::as_const(m_watches))
        disconnect(c);
    m_watches.clear();

    EnvironmentNode *found = nullptr;
    watch(m_attachee);
    QObject *o = Environment::parentOf(m_attachee);
    for (int depth = 0; o; ++depth, o = Environment::parentOf(o)) {
        if (depth >= kMaxDepth) {
            qCWarning(lcEnvironment) << "environment chain of" << m_attachee << "does not end; treated as a root";
            break;
        }
        // A chain that leads back to its start has no node above it, so the node becomes a root.
        if (o == m_attachee)
            break;
        if ((found = find(o)))
            break;
        watch(o);
    }
    setParentNode(found);
}

void EnvironmentNode::setParentNode(EnvironmentNode *parent)
{
    // A new node that finds nothing above has a null parent both before and after, so it has to
    // enter the roots here.
    if (parent == m_parent) {
        if (!parent)
            roots().insert(this);
        return;
    }
    if (m_parent)
        m_parent->m_children.removeAll(this);
    else
        roots().remove(this);
    // Keeps each attached node in exactly one place, its parent's child list or the roots. The
    // links must be settled before refreshAll(), which reads through the new parent.
    m_parent = parent;
    if (parent)
        parent->m_children.append(this);
    else
        roots().insert(this);
    refreshAll();
}

void EnvironmentNode::chainChanged()
{
    // An object leaving its parent may be on its way to destruction (an item's destructor unparents it
    // and its children first): re-resolve on the next turn of the event loop, when it is either gone or
    // placed again. A move to a new parent re-resolves at once.
    QObject *changed = sender();
    // The queued call has no sender, so it is not taken for a departure and goes on to attach().
    const bool leaving = changed && !Environment::parentOf(changed);
    if (leaving && !m_reattachQueued) {
        m_reattachQueued = true;
        QMetaObject::invokeMethod(this, &EnvironmentNode::chainChanged, Qt::QueuedConnection);
        return;
    }
    // A call is already queued and will handle this departure too.
    if (leaving)
        return;
    // Cleared so that a later departure can queue a new call.
    m_reattachQueued = false;
    attach();
}

// Walks down from a new node's object and stops at each node it meets, because whatever lies below
// that node is already linked to it.
void EnvironmentNode::adoptBelow(QObject *object, int depth)
{
    if (depth >= kMaxDepth)
        return;
    QList<QObject *> below;
    // Visual children are listed separately because they need not be QObject children of this
    // item.
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        const auto items = item->childItems();
        for (QQuickItem *child : items)
            below.append(child);
    }
    for (QObject *child : object->children()) {
        // Child items were listed above when they hang here; the rest is found by the filter below.
        if (qobject_cast<QQuickItem *>(child) && static_cast<QQuickItem *>(child)->parentItem() == object)
            continue;
        if (qobject_cast<EnvironmentNode *>(child) || qobject_cast<EnvironmentAttached *>(child))
            continue;
        below.append(child);
    }
    for (QObject *child : std::as_const(below)) {
        if (Environment::parentOf(child) != object)
            continue; // it hangs elsewhere (a popup's item, an item placed into another parent)
        if (EnvironmentNode *node = find(child)) {
            // Its upward walk now meets the new node first, which also shortens the chain it
            // watches.
            if (node->m_parent != this)
                node->attach();
            continue;
        }
        adoptBelow(child, depth + 1);
    }
}

// ---- Environment ------------------------------------------------------------------------------------

QVariant Environment::value(const QObject *object, const EnvironmentKeyBase &key)
{
    // Does not give the object a node, so a plain query leaves no trace on it; the answer is
    // cached at the nearest node above, if there is one.
    if (EnvironmentNode *node = EnvironmentNode::nearest(object))
        return node->read(key.id());
    return key.defaultValue();
}

void Environment::setValue(QObject *object, const EnvironmentKeyBase &key, const QVariant &value)
{
    if (object)
        EnvironmentNode::obtain(object)->write(key.id(), value);
}

void Environment::resetValue(QObject *object, const EnvironmentKeyBase &key)
{
    // Uses find(), since an object without a node has nothing to reset and should not gain one.
    if (EnvironmentNode *node = object ? EnvironmentNode::find(object) : nullptr)
        node->reset(key.id());
}

bool Environment::isSet(const QObject *object, const EnvironmentKeyBase &key)
{
    // Tells whether the value is set on this object itself; an inherited value gives false.
    const EnvironmentNode *node = object ? EnvironmentNode::find(object) : nullptr;
    return node && node->hasLocal(key.id());
}

void Environment::defaultChanged(const EnvironmentKeyBase &key)
{
    EnvironmentNode::rootDefaultChanged(key.id());
}

// ---- EnvironmentAttached ----------------------------------------------------------------------------

EnvironmentAttached::EnvironmentAttached(QObject *attachee)
    : QObject(attachee)
    , m_attachee(attachee)
{
    if (attachee) {
        // The node is created even if nothing is set, because it is what passes changes from above
        // to this listener.
        m_node = EnvironmentNode::obtain(attachee);
        m_node->addListener(this);
    }
}

EnvironmentAttached::~EnvironmentAttached()
{
    // This object and the node are both children of the attachee and either may go first; if the
    // node did, it has already cleared this pointer.
    if (m_node)
        m_node->removeListener(this);
}

QVariant EnvironmentAttached::read(const EnvironmentKeyBase &key) const
{
    return m_node ? m_node->read(key.id()) : key.defaultValue();
}

void EnvironmentAttached::write(const EnvironmentKeyBase &key, const QVariant &value)
{
    if (m_node)
        m_node->write(key.id(), value);
}

void EnvironmentAttached::reset(const EnvironmentKeyBase &key)
{
    if (m_node)
        m_node->reset(key.id());
}

} // namespace DesignKit

#include "Environment.moc"
