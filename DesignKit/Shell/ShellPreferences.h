#pragma once

// Values that content publishes upwards for its bar or column to show: the app bar's trailing actions and a
// column's header row. The nearest bar (or column) above the publisher shows them; of several publishers
// the last one in the view tree that publishes a value wins, and nothing reaches beyond the nearest reader.
//
//   TodayView {
//       DKPublish.appBarActions: Component { DKButton { text: "Neu" } }
//   }

#include "DesignKit/Foundation/Environment.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class DKPublish;

// The reading end, placed by a bar or column around its content (`scope`).
class DKPublishedValue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Channel channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(QQuickItem *scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(QQmlComponent *value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool present READ present NOTIFY valueChanged)

public:
    enum Channel { AppBarActions, ColumnHeader };
    Q_ENUM(Channel)

    explicit DKPublishedValue(QObject *parent = nullptr);
    ~DKPublishedValue() override;

    Channel channel() const { return m_channel; }
    void setChannel(Channel channel);
    QQuickItem *scope() const { return m_scope; }
    void setScope(QQuickItem *scope);
    QQmlComponent *value() const { return m_value; }
    bool present() const { return m_value != nullptr; }

    void add(DKPublish *publisher);
    void remove(DKPublish *publisher);
    // A publisher's value changed.
    void update();

Q_SIGNALS:
    void channelChanged();
    void scopeChanged();
    void valueChanged();

private:
    void install();
    void uninstall();

    Channel m_channel = AppBarActions;
    QPointer<QQuickItem> m_scope;
    QList<QPointer<DKPublish>> m_publishers;
    QPointer<QQmlComponent> m_value;
};

// The nearest reader of a channel, as the environment holds it.
struct DKPublishedValueRef
{
    QPointer<DKPublishedValue> reader;
    bool operator==(const DKPublishedValueRef &other) const { return reader.data() == other.reader.data(); }
};

const EnvironmentKey<DKPublishedValueRef> &dkAppBarActionsKey();
const EnvironmentKey<DKPublishedValueRef> &dkColumnHeaderKey();

// The publishing end, attached to any item inside a bar's or column's content.
class DKPublish : public EnvironmentAttached
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DKPublish is an attached type")
    QML_ATTACHED(DesignKit::DKPublish)
    Q_PROPERTY(QQmlComponent *appBarActions READ appBarActions WRITE setAppBarActions NOTIFY appBarActionsChanged)
    Q_PROPERTY(QQmlComponent *columnHeader READ columnHeader WRITE setColumnHeader NOTIFY columnHeaderChanged)

public:
    explicit DKPublish(QObject *attachee);
    ~DKPublish() override;
    static DKPublish *qmlAttachedProperties(QObject *object) { return new DKPublish(object); }

    QQmlComponent *appBarActions() const { return m_appBarActions; }
    void setAppBarActions(QQmlComponent *component);
    QQmlComponent *columnHeader() const { return m_columnHeader; }
    void setColumnHeader(QQmlComponent *component);

    QQmlComponent *value(DKPublishedValue::Channel channel) const;

Q_SIGNALS:
    void appBarActionsChanged();
    void columnHeaderChanged();

protected:
    void environmentValueChanged(int key) override;

private:
    void follow(DKPublishedValue::Channel channel);

    QPointer<QQmlComponent> m_appBarActions;
    QPointer<QQmlComponent> m_columnHeader;
    QPointer<DKPublishedValue> m_readers[2];
};

} // namespace DesignKit

Q_DECLARE_METATYPE(DesignKit::DKPublishedValueRef)
