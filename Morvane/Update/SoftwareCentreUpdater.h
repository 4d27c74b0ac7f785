#pragma once

// The Linux updater: installed software is updated by the desktop's software centre, which runs
// its own scheduled checks. A user-initiated check opens its updates page.

#include "Morvane/Update/Updater.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace Morvane {

class SoftwareCentreUpdater final : public Updater
{
public:
    // What it asks of the desktop; the default is the real one.
    struct Desktop
    {
        std::function<QString(const QString &program)> findExecutable;                     // QStandardPaths
        std::function<bool(const QString &program, const QStringList &arguments)> start;    // detached, no shell
        std::function<bool(const QUrl &url)> openUrl;                                       // QDesktopServices
    };

    // Where a check goes: GNOME Software's or Discover's updates page when one is installed, else
    // this application's "appstream:" page, which the desktop hands to whatever software centre
    // has claimed that scheme (inside a Flatpak through the desktop portal).
    explicit SoftwareCentreUpdater(QString bundleID = defaultBundleID());
    SoftwareCentreUpdater(QString bundleID, Desktop desktop);

    void checkForUpdates() override;

    static QString defaultBundleID(); // the build setting MORVANE_BUNDLE_ID

private:
    QString m_bundleID;
    Desktop m_desktop;
};

} // namespace Morvane
