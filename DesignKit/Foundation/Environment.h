#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

// Values handed down the object tree: a container sets a value once for its subtree, every object below
// reads the nearest setter's value, and a key's default holds where nobody sets one.
//
// The tree is the QML object tree as drawn: an item's visual parent, a popup's own values and then its
// parent item, a window as a root, and the QObject parent for everything else (animations, behaviours,
// timers). Moving an item, or any of its ancestors, re-resolves it; a changed value notifies exactly the
// readers below the setter whose value changed.
//
// A subsystem declares its own keys as EnvironmentKey<T> objects and reaches them from QML through an
// attached type derived from EnvironmentAttached (see DKEnvironment for the kit's own keys).

namespace DesignKit {

class EnvironmentNode;

class EnvironmentKeyBase
{
public:
    EnvironmentKeyBase(const EnvironmentKeyBase &) = delete;
    EnvironmentKeyBase &operator=(const EnvironmentKeyBase &) = delete;

    int id() const { return m_id; }
    const char *name() const { return m_name; }
    QVariant defaultValue() const { return m_default(); }

    static const EnvironmentKeyBase *byId(int id);

protected:
    EnvironmentKeyBase(const char *name, std::function<QVariant()> defaultValue);
    ~EnvironmentKeyBase() = default;

private:
    const char *m_name;
    std::function<QVariant()> m_default;
    int m_id;
};

// Keys live for the whole process (declare them as function-local statics or globals).
template<typename T>
class EnvironmentKey final : public EnvironmentKeyBase
{
public:
    EnvironmentKey(const char *name, T defaultValue)
        : EnvironmentKeyBase(name, [v = std::move(defaultValue)] { return QVariant::fromValue(v); })
    {
    }
    // A default that follows something else (the desktop's appearance); call
    // Environment::defaultChanged(key) whenever the provider's answer changes.
    EnvironmentKey(const char *name, std::function<T()> provider)
        : EnvironmentKeyBase(name, [p = std::move(provider)] { return QVariant::fromValue(p()); })
    {
    }
};

namespace Environment {

// The value `object` sees: the nearest setter's at or above it, else the key's default.
QVariant value(const QObject *object, const EnvironmentKeyBase &key);
template<typename T>
T value(const QObject *object, const EnvironmentKey<T> &key)
{
    return value(object, static_cast<const EnvironmentKeyBase &>(key)).template value<T>();
}

// Sets the value for `object` and everything below it.
void setValue(QObject *object, const EnvironmentKeyBase &key, const QVariant &value);
template<typename T>
void setValue(QObject *object, const EnvironmentKey<T> &key, const T &v)
{
    setValue(object, static_cast<const EnvironmentKeyBase &>(key), QVariant::fromValue(v));
}

// Removes the value set at `object`; it inherits again.
void resetValue(QObject *object, const EnvironmentKeyBase &key);
bool isSet(const QObject *object, const EnvironmentKeyBase &key);

// The key's default changed: every object that inherits the default is notified.
void defaultChanged(const EnvironmentKeyBase &key);

// The object whose values `object` inherits (nullptr for a root).
QObject *parentOf(QObject *object);

} // namespace Environment

// Base of a QML attached type that exposes environment keys as properties:
//
//   class MVEnvironment : public DesignKit::EnvironmentAttached {
//       Q_OBJECT QML_ELEMENT QML_UNCREATABLE("attached") QML_ATTACHED(MVEnvironment)
//       Q_PROPERTY(QColor tint READ tint WRITE setTint RESET resetTint NOTIFY tintChanged)
//   public:
//       using EnvironmentAttached::EnvironmentAttached;
//       static MVEnvironment *qmlAttachedProperties(QObject *o) { return new MVEnvironment(o); }
//       QColor tint() const { return read(tintKey()); }
//       void setTint(const QColor &c) { write(tintKey(), c); }
//       void resetTint() { reset(tintKey()); }
//   Q_SIGNALS:
//       void tintChanged();
//   protected:
//       void environmentValueChanged(int key) override { if (key == tintKey().id()) Q_EMIT tintChanged(); }
//   };
class EnvironmentAttached : public QObject
{
    Q_OBJECT
public:
    explicit EnvironmentAttached(QObject *attachee);
    ~EnvironmentAttached() override;

    QObject *attachee() const { return m_attachee; }

protected:
    QVariant read(const EnvironmentKeyBase &key) const;
    template<typename T>
    T read(const EnvironmentKey<T> &key) const
    {
        return read(static_cast<const EnvironmentKeyBase &>(key)).template value<T>();
    }
    void write(const EnvironmentKeyBase &key, const QVariant &value);
    template<typename T>
    void write(const EnvironmentKey<T> &key, const T &v)
    {
        write(static_cast<const EnvironmentKeyBase &>(key), QVariant::fromValue(v));
    }
    void reset(const EnvironmentKeyBase &key);

    // The value this object sees for `key` changed; emit the property's change signal.
    virtual void environmentValueChanged(int key) = 0;

private:
    friend class EnvironmentNode;
    QObject *m_attachee;
    QPointer<EnvironmentNode> m_node;
};

} // namespace DesignKit
