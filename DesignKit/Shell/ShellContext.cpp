/*
 * Resolves the shell palette, passes shell state down the item tree through environment keys, and
 * reports item frames to an optional sink. DKShell reads the keys and turns a change of one into
 * the signal of the properties that depend on it. DKProbe listens to its item's DKShell: once a
 * sink and a window are both there, it measures on each frame and hands changes to the sink's
 * report.
 */
#include "DesignKit/Shell/ShellContext.h"

#include "DesignKit/Foundation/EnvironmentValues.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace DesignKit {

// The slot is invoked by name, so the shell needs no known type here. The QPointer turns null once
// the shell is destroyed, and the call then does nothing.
void DKShellContext::toggleSidebar() const
{
    if (shell)
        QMetaObject::invokeMethod(shell.data(), "toggleSidebar");
}

DKShellColors DKShellColors::resolve(const DKShellPalette &palette, DKAppearance::ColorScheme scheme, bool highContrast)
{
    const auto r = [&](const DKDynamicColor &c) { return c.resolve(scheme, highContrast); };
    DKShellColors colors;
    colors.surfaceMuted = r(palette.surfaceMuted);
    colors.surfaceElevated = r(palette.surfaceElevated);
    colors.surfaceInset = r(palette.surfaceInset);
    colors.surfaceField = r(palette.surfaceField);
    colors.borderDefault = r(palette.borderDefault);
    colors.borderControl = r(palette.borderControl);
    colors.borderControlRest = r(palette.borderControlRest);
    colors.buttonGhostFillHoverOnMuted = r(palette.buttonGhostFillHoverOnMuted);
    colors.textPrimary = r(palette.textPrimary);
    colors.textSecondary = r(palette.textSecondary);
    colors.textMuted = r(palette.textMuted);
    colors.textAccentDisplay = r(palette.textAccentDisplay);
    return colors;
}

QColor DKShellColors::color(const QString &field) const
{
    const QMetaObject &mo = staticMetaObject;
    // The name is looked up among the Q_PROPERTY declarations, so a new colour needs one there as
    // well as a member and a line in resolve.
    const int index = mo.indexOfProperty(field.toUtf8().constData());
    if (index < 0) {
        qCWarning(lcShell) << "the shell palette has no colour" << field;
        return QColor(Qt::transparent);
    }
    return mo.property(index).readOnGadget(this).value<QColor>();
}

// ---- Probe ------------------------------------------------------------------------------------------

void DKProbeSink::setSpace(QQuickItem *space)
{
    if (m_space == space)
        return;
    m_space = space;
    Q_EMIT spaceChanged();
}

QVariantMap DKProbeSink::frames() const
{
    QVariantMap out;
    for (auto it = m_frames.cbegin(); it != m_frames.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

void DKProbeSink::report(const QString &name, const QRectF &frame)
{
    // Stored before the signals go out, so a handler that asks for the frame gets the new one.
    m_frames.insert(name, frame);
    Q_EMIT probed(name, frame);
    Q_EMIT framesChanged();
}

// ---- Keys -------------------------------------------------------------------------------------------

const EnvironmentKey<DKShellContext> &dkShellKey()
{
    // Built once on first use; later calls return the same key, which environmentValueChanged
    // relies on when it compares ids.
    static const EnvironmentKey<DKShellContext> key("dkShell", DKShellContext());
    return key;
}

const EnvironmentKey<DKProbeSinkRef> &dkProbeSinkKey()
{
    static const EnvironmentKey<DKProbeSinkRef> key("dkProbeSink", DKProbeSinkRef());
    return key;
}

// ---- DKShell ------------------------------------------------------------------------------------------

DKShellColors DKShell::colors() const
{
    return DKShellColors::resolve(read(dkShellPaletteKey()), read(colorSchemeKey()), read(highContrastKey()));
}

bool DKShell::increasedContrast() const
{
    return read(highContrastKey());
}

bool DKShell::dark() const
{
    return read(colorSchemeKey()) == DKAppearance::Dark;
}

DKProbeSink *DKShell::probeSink() const
{
    return read(dkProbeSinkKey()).sink.data();
}

// The dark and contrast properties share colorsChanged with the colours, so a change of palette,
// scheme or contrast refreshes all three.
void DKShell::environmentValueChanged(int key)
{
    if (key == dkShellKey().id())
        Q_EMIT contextChanged();
    else if (key == dkShellPaletteKey().id() || key == colorSchemeKey().id() || key == highContrastKey().id())
        Q_EMIT colorsChanged();
    else if (key == dkProbeSinkKey().id())
        Q_EMIT probeSinkChanged();
}

// ---- DKProbe ------------------------------------------------------------------------------------------

DKProbe::DKProbe(QObject *attachee)
    : QObject(attachee)
    , m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (!m_item) {
        qCWarning(lcShell) << "DKProbe measures items only, not" << attachee;
        return;
    }
    m_shell = qobject_cast<DKShell *>(qmlAttachedPropertiesObject<DKShell>(m_item, true));
    connect(m_shell, &DKShell::probeSinkChanged, this, &DKProbe::follow);
    connect(m_item, &QQuickItem::windowChanged, this, &DKProbe::follow);
    // The signals report only later changes, so the present sink and window are picked up here.
    follow();
}

void DKProbe::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    measure();
}

// The frame connection exists only while there is both a sink and a window, so without a sink
// nothing runs per frame. Swapping one sink for another returns early at the window check: the
// connection stays, and measure finds the new sink on the next frame.
void DKProbe::follow()
{
    QQuickWindow *window = m_shell && m_shell->probeSink() ? m_item->window() : nullptr;
    if (window == m_window)
        return;
    disconnect(m_frameConnection);
    m_window = window;
    // Every frame, so a move of any ancestor is seen too; the sink hears only changed frames.
    if (window)
        m_frameConnection = connect(window, &QQuickWindow::afterAnimating, this, &DKProbe::measure);
    measure();
}

void DKProbe::measure()
{
    DKProbeSink *sink = m_shell ? m_shell->probeSink() : nullptr;
    if (!sink || m_name.isEmpty() || !m_item)
        return;
    const QRectF local(0, 0, m_item->width(), m_item->height());
    // Without a space the frame is in scene coordinates. An item at x 10 in a parent at x 200 of
    // the space reports x 210.
    const QRectF frame = sink->space() ? m_item->mapRectToItem(sink->space(), local) : m_item->mapRectToScene(local);
    // The sink's frame gives an empty rectangle for an unknown name, so the hasFrame test is what
    // lets an item of zero size at the origin report its first frame.
    if (!sink->hasFrame(m_name) || sink->frame(m_name) != frame)
        sink->report(m_name, frame);
}

// ---- DKTwoWay -----------------------------------------------------------------------------------------

void DKTwoWay::write(QObject *target, const QString &property, const QVariant &value)
{
    // A write through the meta-object leaves QML bindings in place; an assignment from QML would drop them.
    if (!target || !target->setProperty(property.toUtf8().constData(), value))
        qCWarning(lcShell) << "cannot write" << property << "of" << target;
}

} // namespace DesignKit
