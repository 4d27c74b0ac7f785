#pragma once

// The app shell's state behind DKAppShell.qml: the remembered sidebar width and its resize drag, the
// collapsed flag's toggle, full screen, the collapsed-sidebar preview and the shell context it hands down.

#include "DesignKit/Shell/ShellContext.h"
#include "DesignKit/Shell/SidebarPreview.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <limits>
#include <optional>

namespace DesignKit {

class DKShellSettings;

class DKAppShellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString storageKey READ storageKey WRITE setStorageKey NOTIFY storageKeyChanged)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed WRITE setSidebarCollapsed NOTIFY sidebarCollapsedChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    // The shell's width; below the shown sidebar and the panel's minimum the sidebar collapses.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
    // What the layout shows: the caller's flag, or collapsed for want of room.
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY collapsedChanged)
    // The setting as stored (NaN when it holds no number); the layout uses sidebarWidth.
    Q_PROPERTY(double storedWidth READ storedWidth NOTIFY widthChanged)
    Q_PROPERTY(double sidebarWidth READ sidebarWidth NOTIFY widthChanged)
    Q_PROPERTY(double minimumWindowWidth READ minimumWindowWidth NOTIFY minimumWindowWidthChanged)
    Q_PROPERTY(bool resizing READ resizing NOTIFY resizingChanged)
    Q_PROPERTY(DesignKit::DKSidebarPreview *preview READ preview CONSTANT)
    Q_PROPERTY(DesignKit::DKShellContext context READ context NOTIFY contextChanged)

public:
    explicit DKAppShellState(QObject *parent = nullptr);
    // A preview on other timing (tests).
    DKAppShellState(DKSidebarPreview *preview, QObject *parent = nullptr);
    ~DKAppShellState() override;

    QString storageKey() const { return m_storageKey; }
    void setStorageKey(const QString &key);
    QString widthKey() const { return m_storageKey + QStringLiteral(".sidebarWidth"); }

    bool sidebarCollapsed() const { return m_collapsed; }
    void setSidebarCollapsed(bool collapsed);
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    bool collapsed() const { return m_shownCollapsed; }

    double storedWidth() const { return m_storedWidth; }
    double sidebarWidth() const;
    double minimumWindowWidth() const;
    bool resizing() const { return m_widthAtDragStart.has_value(); }
    DKSidebarPreview *preview() const { return m_preview; }
    DKShellContext context() const;

    // Asks the owner of the collapsed flag to flip it (toggleRequested).
    Q_INVOKABLE void toggleSidebar();
    // One step of a resize drag: the horizontal distance from where the drag began, in window coordinates.
    Q_INVOKABLE void resizeDragChanged(double translation);
    Q_INVOKABLE void resizeDragEnded();
    // A double click on the resize handle.
    Q_INVOKABLE void resetWidth();

Q_SIGNALS:
    void storageKeyChanged();
    void sidebarCollapsedChanged();
    void fullScreenChanged();
    void availableWidthChanged();
    void collapsedChanged();
    void widthChanged();
    void minimumWindowWidthChanged();
    void resizingChanged();
    void contextChanged();
    void toggleRequested();

private:
    void readWidth();
    void writeWidth(double width);
    void updateCollapsed();

    DKSidebarPreview *m_preview;
    QString m_storageKey;
    bool m_collapsed = false;
    bool m_shownCollapsed = false;
    double m_availableWidth = std::numeric_limits<double>::infinity();
    bool m_fullScreen = false;
    double m_storedWidth;
    std::optional<double> m_widthAtDragStart;
};

} // namespace DesignKit
