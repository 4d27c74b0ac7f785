#pragma once

#include "Morvane/App/Tray/MenuIcon.h"
#include "Morvane/Backend/DaySnapshot.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QSystemTrayIcon;

namespace Morvane {

class APIClient;
class DockBadge;

// The status item (a tray icon with the day's progress drawn into it) and the Dock badge, both
// kept from the last day summary. A main-thread object.
class StatusItem : public QObject
{
    Q_OBJECT

public:
    using TodayKey = std::function<QString()>;

    // `todayKey` gives today's day key at each use. `client` and `badge` must outlive the item
    // or be destroyed with it (both are held by QPointer).
    StatusItem(APIClient *client, DockBadge *badge, TodayKey todayKey, QObject *parent = nullptr);
    ~StatusItem() override;

    // The colours of the first open thing at positions 1, 2 and 3 or later, and the colour of
    // the plain icon and of the title (MenuIcon::panelInk unless set).
    void setTints(std::array<QColor, 3> tints) { m_tints = tints; }
    void setTemplateColour(QColor colour) { m_templateColour = colour; }
    QColor tintColour(MenuIcon::Tint tint) const;

    // Creates the tray icon with the plain picture ("MenuIcon", or our own symbol when it is
    // missing) and shows it. Once, at launch.
    void install(const QString &iconPath = MenuIcon::resourcePath());

    // Redraws title, picture and label from the kept summary.
    void updateTitle();
    // Loads a new summary, then sets the Dock badge and the item. Refreshes may overlap; the
    // last to finish wins.
    QCoro::Task<> refresh();
    // Sets the Dock badge from the kept summary and redraws, without loading.
    void showKept();

    const std::optional<DaySnapshot> &lastDay() const { return m_lastDay; }
    QSystemTrayIcon *trayIcon() const { return m_tray.get(); }
    // What the item shows now (the picture as drawn into the tray icon).
    const MenuIcon::StatusTitle &shownTitle() const { return m_shownTitle; }
    const QImage &shownImage() const { return m_shownImage; }
    // Whether the shown picture is the tinted icon, and with which colour.
    const std::optional<MenuIcon::Tint> &shownTint() const { return m_shownTint; }

Q_SIGNALS:
    // A left or right click on the item. The receiver runs the main-window rule and activates
    // the application.
    void clicked();

private:
    QPointer<APIClient> m_client;
    QPointer<DockBadge> m_badge;
    TodayKey m_todayKey;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::optional<QImage> m_templateIcon;
    std::optional<DaySnapshot> m_lastDay;
    std::array<QColor, 3> m_tints;
    QColor m_templateColour;
    MenuIcon::StatusTitle m_shownTitle;
    QImage m_shownImage;
    std::optional<MenuIcon::Tint> m_shownTint;
};

} // namespace Morvane
