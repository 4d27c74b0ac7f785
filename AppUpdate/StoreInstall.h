#pragma once

// What the release check asks of the running system on Linux.

#include <QString>
#include <QStringView>

namespace AppUpdate {

// Whether this process is a production install from the store: a Flatpak of this application
// (its "/.flatpak-info" names `bundleID`) on the branch "stable". Developer and beta builds
// (other branches) and everything outside a Flatpak are not production.
bool isStoreProductionInstall(const QString &bundleID);
// The same test against a given Flatpak info file.
bool isStoreProductionInstall(const QString &bundleID, const QString &flatpakInfoPath);

// The running system's version as major.minor.patch: the kernel release's leading numbers
// ("6.1.0-18-amd64" gives 6.1.0, "5.15" gives 5.15.0). Distribution versions do not compare
// across distributions; the kernel's does. Empty when the release has no leading number.
QString runningOSVersion();
QString osVersionText(QStringView kernelRelease);

} // namespace AppUpdate
