/*
 * Opens the updates page of a software centre when the user asks for a check. It tries the known
 * programs in list order, and one that is not found or does not start gives way to the next; the
 * last resort is an appstream: page. The desktop is reached through the three functions in
 * Desktop, which the one-argument constructor fills with Qt's own calls.
 */
#include "SoftwareCentreUpdater.h"

#include "AppUpdate/AppUpdateLog.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

struct SoftwareCentre
{
    QString program;
    QStringList arguments; // fixed: nothing from outside reaches the command line
};

const QList<SoftwareCentre> &softwareCentres()
{
    // The order is the preference: with both installed, gnome-software is tried first.
    static const QList<SoftwareCentre> centres{
        {u"gnome-software"_s, {u"--mode"_s, u"updates"_s}},
        {u"plasma-discover"_s, {u"--mode"_s, u"update"_s}},
    };
    return centres;
}

SoftwareCentreUpdater::Desktop realDesktop()
{
    return {
        [](const QString &program) { return QStandardPaths::findExecutable(program); },
        [](const QString &program, const QStringList &arguments) { return QProcess::startDetached(program, arguments); },
        [](const QUrl &url) { return QDesktopServices::openUrl(url); },
    };
}

} // namespace

// QStringLiteral needs the macro to expand to a string literal.
QString SoftwareCentreUpdater::defaultBundleID() { return QStringLiteral(MORVANE_BUNDLE_ID); }

SoftwareCentreUpdater::SoftwareCentreUpdater(QString bundleID)
    : SoftwareCentreUpdater(std::move(bundleID), realDesktop())
{
}

SoftwareCentreUpdater::SoftwareCentreUpdater(QString bundleID, Desktop desktop)
    : m_bundleID(std::move(bundleID))
    , m_desktop(std::move(desktop))
{
}

void SoftwareCentreUpdater::checkForUpdates()
{
    for (const SoftwareCentre &centre : softwareCentres()) {
        const QString path = m_desktop.findExecutable(centre.program);
        if (path.isEmpty())
            continue;
        // True means only that the process was launched, which ends the check; its later exit is
        // not seen here.
        if (m_desktop.start(path, centre.arguments))
            return;
        qCWarning(AppUpdate::lcAppUpdate, "%s did not start", qUtf8Printable(centre.program));
    }
    QUrl page;
    page.setScheme(u"appstream"_s);
    page.setPath(m_bundleID);
    if (!m_desktop.openUrl(page))
        qCWarning(AppUpdate::lcAppUpdate, "No software centre to check for updates");
}

} // namespace Morvane
