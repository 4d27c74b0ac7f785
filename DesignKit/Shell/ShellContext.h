#pragma once

// What the app shell hands down its view tree: the shell state (sidebar collapsed, full screen, the
// toggle), the shell palette resolved for the appearance in force, and an optional layout probe through
// which a host learns where the shell's parts lie.

#include "DesignKit/Foundation/Environment.h"
#include "DesignKit/Foundation/ShellPalette.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRectF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace DesignKit {

// The shell state as readers see it. Without a shell above: not collapsed, not full screen, and a toggle
// that does nothing.
class DKShellContext
{
    Q_GADGET
    QML_VALUE_TYPE(dkShellContext)
    Q_PROPERTY(bool sidebarCollapsed MEMBER sidebarCollapsed CONSTANT)
    Q_PROPERTY(bool fullScreen MEMBER fullScreen CONSTANT)

public:
    bool sidebarCollapsed = false;
    bool fullScreen = false;
    // The shell whose toggle this is (its toggleSidebar() slot); none without a shell.
    QPointer<QObject> shell;

    // Flips the shell's collapsed flag.
    Q_INVOKABLE void toggleSidebar() const;

    bool operator==(const DKShellContext &other) const
    {
        return sidebarCollapsed == other.sidebarCollapsed && fullScreen == other.fullScreen
            && shell.data() == other.shell.data();
    }
};

// The twelve shell colours resolved for one appearance (colour scheme and contrast).
class DKShellColors
{
    Q_GADGET
    QML_VALUE_TYPE(dkShellColors)
    Q_PROPERTY(QColor surfaceMuted MEMBER surfaceMuted CONSTANT)
    Q_PROPERTY(QColor surfaceElevated MEMBER surfaceElevated CONSTANT)
    Q_PROPERTY(QColor surfaceInset MEMBER surfaceInset CONSTANT)
    Q_PROPERTY(QColor surfaceField MEMBER surfaceField CONSTANT)
    Q_PROPERTY(QColor borderDefault MEMBER borderDefault CONSTANT)
    Q_PROPERTY(QColor borderControl MEMBER borderControl CONSTANT)
    Q_PROPERTY(QColor borderControlRest MEMBER borderControlRest CONSTANT)
    Q_PROPERTY(QColor buttonGhostFillHoverOnMuted MEMBER buttonGhostFillHoverOnMuted CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textMuted MEMBER textMuted CONSTANT)
    Q_PROPERTY(QColor textAccentDisplay MEMBER textAccentDisplay CONSTANT)

public:
    static DKShellColors resolve(const DKShellPalette &palette, DKAppearance::ColorScheme scheme, bool highContrast);

    // A field by its palette name ("surfaceInset"); transparent for an unknown name.
    Q_INVOKABLE QColor color(const QString &field) const;

    bool operator==(const DKShellColors &) const = default;

    QColor surfaceMuted;
    QColor surfaceElevated;
    QColor surfaceInset;
    QColor surfaceField;
    QColor borderDefault;
    QColor borderControl;
    QColor borderControlRest;
    QColor buttonGhostFillHoverOnMuted;
    QColor textPrimary;
    QColor textSecondary;
    QColor textMuted;
    QColor textAccentDisplay;
};

// Where a host learns the frames of the shell's parts ("sidebarHead", "panel", "bar", "title",
// "columnHeader", "toggleGlyph"), measured in the coordinates of `space`. The kit never installs one.
class DKProbeSink : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *space READ space WRITE setSpace NOTIFY spaceChanged)
    Q_PROPERTY(QVariantMap frames READ frames NOTIFY framesChanged)

public:
    using QObject::QObject;

    QQuickItem *space() const { return m_space; }
    void setSpace(QQuickItem *space);
    QVariantMap frames() const;
    Q_INVOKABLE QRectF frame(const QString &name) const { return m_frames.value(name); }
    Q_INVOKABLE bool hasFrame(const QString &name) const { return m_frames.contains(name); }

    void report(const QString &name, const QRectF &frame);

Q_SIGNALS:
    void spaceChanged();
    void framesChanged();
    void probed(const QString &name, const QRectF &frame);

private:
    QPointer<QQuickItem> m_space;
    QHash<QString, QRectF> m_frames;
};

// The probe sink as the environment holds it: a sink that goes away reads as none.
struct DKProbeSinkRef
{
    QPointer<DKProbeSink> sink;
    bool operator==(const DKProbeSinkRef &other) const { return sink.data() == other.sink.data(); }
};

const EnvironmentKey<DKShellContext> &dkShellKey();
const EnvironmentKey<DKProbeSinkRef> &dkProbeSinkKey();

// The shell's environment values as attached properties:
//
//   DKShell.sidebarCollapsed, DKShell.fullScreen, DKShell.toggleSidebar()   (the nearest shell's state)
//   DKShell.colors.surfaceMuted                                             (the palette, resolved here)
//   DKShell.increasedContrast
//   DKShell.probeSink: DKProbeSink { space: root }                          (a host's layout probe)
class DKShell : public EnvironmentAttached
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DKShell is an attached type")
    QML_ATTACHED(DesignKit::DKShell)
    Q_PROPERTY(DesignKit::DKShellContext context READ context WRITE setContext RESET resetContext NOTIFY contextChanged)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed NOTIFY contextChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY contextChanged)
    Q_PROPERTY(DesignKit::DKShellColors colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(bool increasedContrast READ increasedContrast NOTIFY colorsChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY colorsChanged)
    Q_PROPERTY(DesignKit::DKProbeSink *probeSink READ probeSink WRITE setProbeSink RESET resetProbeSink NOTIFY
                   probeSinkChanged)

public:
    using EnvironmentAttached::EnvironmentAttached;
    static DKShell *qmlAttachedProperties(QObject *object) { return new DKShell(object); }

    DKShellContext context() const { return read(dkShellKey()); }
    void setContext(const DKShellContext &context) { write(dkShellKey(), context); }
    void resetContext() { reset(dkShellKey()); }
    bool sidebarCollapsed() const { return context().sidebarCollapsed; }
    bool fullScreen() const { return context().fullScreen; }
    Q_INVOKABLE void toggleSidebar() const { context().toggleSidebar(); }

    DKShellColors colors() const;
    bool increasedContrast() const;
    bool dark() const;

    DKProbeSink *probeSink() const;
    void setProbeSink(DKProbeSink *sink) { write(dkProbeSinkKey(), DKProbeSinkRef{sink}); }
    void resetProbeSink() { reset(dkProbeSinkKey()); }

Q_SIGNALS:
    void contextChanged();
    void colorsChanged();
    void probeSinkChanged();

protected:
    void environmentValueChanged(int key) override;
};

// Reports its item's frame to the probe sink in the environment, each time the frame changes:
//
//   Item { DKProbe.name: "bar" }
//
// Without a sink it does nothing at all.
class DKProbe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DKProbe is an attached type")
    QML_ATTACHED(DesignKit::DKProbe)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    explicit DKProbe(QObject *attachee);
    static DKProbe *qmlAttachedProperties(QObject *object) { return new DKProbe(object); }

    QString name() const { return m_name; }
    void setName(const QString &name);

Q_SIGNALS:
    void nameChanged();

private:
    void follow();
    void measure();

    QQuickItem *m_item = nullptr;
    DKShell *m_shell = nullptr;
    QString m_name;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameConnection;
};

// Writes a property the way the user's own input does: a binding the caller put on it stays in place, so
// a value the caller owns keeps following its source after the view wrote it.
//
//   DKTwoWay.write(root, "selection", item.id)
class DKTwoWay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static void write(QObject *target, const QString &property, const QVariant &value);
};

} // namespace DesignKit

Q_DECLARE_METATYPE(DesignKit::DKProbeSinkRef)
