#include "Morvane/Update/SoftwareCentreUpdater.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Morvane::SoftwareCentreUpdater;

namespace {

// A desktop with the given programs installed, recording what was started or opened.
struct DesktopStandIn
{
    QStringList installed;
    QStringList refusing;       // installed but failing to start
    bool opensUrls = true;
    QStringList started;        // "program arguments…"
    QList<QUrl> opened;

    SoftwareCentreUpdater::Desktop desktop()
    {
        return {
            [this](const QString &program) { return installed.contains(program) ? u"/usr/bin/"_s + program : QString(); },
            [this](const QString &path, const QStringList &arguments) {
                // Noted before the result is decided, so a refused start appears in started too.
                // The rows with a refusing program depend on that.
                started.append((QStringList{path} + arguments).join(u' '));
                // The updater passes the full path while refusing holds bare names, so the last
                // section is compared: "/usr/bin/gnome-software" gives "gnome-software".
                return !refusing.contains(path.section(u'/', -1));
            },
            [this](const QUrl &url) {
                opened.append(url);
                return opensUrls;
            },
        };
    }
};

} // namespace

class TestSoftwareCentreUpdater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aCheckOpensTheSoftwareCentresUpdates_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("refusing");
        QTest::addColumn<QStringList>("started");
        QTest::addColumn<bool>("opensPage");
        QTest::addRow("GNOME Software") << QStringList{u"gnome-software"_s} << QStringList()
                                        << QStringList{u"/usr/bin/gnome-software --mode updates"_s} << false;
        QTest::addRow("Discover") << QStringList{u"plasma-discover"_s} << QStringList()
                                  << QStringList{u"/usr/bin/plasma-discover --mode update"_s} << false;
        // Discover is listed first on purpose: GNOME Software wins by the updater's own order, not
        // by the order in which programs are installed.
        QTest::addRow("both: GNOME Software first") << QStringList{u"plasma-discover"_s, u"gnome-software"_s} << QStringList()
                                                    << QStringList{u"/usr/bin/gnome-software --mode updates"_s} << false;
        QTest::addRow("one that does not start: the next")
            << QStringList{u"plasma-discover"_s, u"gnome-software"_s} << QStringList{u"gnome-software"_s}
            << QStringList{u"/usr/bin/gnome-software --mode updates"_s, u"/usr/bin/plasma-discover --mode update"_s} << false;
        QTest::addRow("none installed: the application's page")
            << QStringList() << QStringList() << QStringList() << true;
        QTest::addRow("none that starts: the application's page")
            << QStringList{u"gnome-software"_s} << QStringList{u"gnome-software"_s}
            << QStringList{u"/usr/bin/gnome-software --mode updates"_s} << true;
    }

    void aCheckOpensTheSoftwareCentresUpdates()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, refusing);
        QFETCH(QStringList, started);
        QFETCH(bool, opensPage);
        DesktopStandIn desktop{installed, refusing};
        SoftwareCentreUpdater updater(u"app.morvane.Morvane"_s, desktop.desktop());
        updater.checkForUpdates();
        QCOMPARE(desktop.started, started);
        QCOMPARE(desktop.opened, opensPage ? QList<QUrl>{QUrl(u"appstream:app.morvane.Morvane"_s)} : QList<QUrl>());
    }

    void theIdentifierKeepsItsCase()
    {
        DesktopStandIn desktop;
        SoftwareCentreUpdater updater(u"app.morvane.Morvane"_s, desktop.desktop());
        updater.checkForUpdates();
        QCOMPARE(desktop.opened.size(), 1);
        QCOMPARE(desktop.opened.first().toString(), u"appstream:app.morvane.Morvane"_s);
    }

    void nothingToOpenIsReportedAndSurvived()
    {
        DesktopStandIn desktop;
        desktop.opensUrls = false;
        SoftwareCentreUpdater updater(u"app.morvane.Morvane"_s, desktop.desktop());
        // Has to come before the call that warns. It also makes the warning compulsory: the test
        // fails if this exact text is never logged.
        QTest::ignoreMessage(QtWarningMsg, "No software centre to check for updates");
        updater.checkForUpdates();
        QCOMPARE(desktop.opened.size(), 1);
    }

    // No earlier success is remembered: two calls give two starts, so a user who closed the
    // software centre can open it again.
    void eachCheckGoesAgain()
    {
        DesktopStandIn desktop{{u"gnome-software"_s}};
        SoftwareCentreUpdater updater(u"app.morvane.Morvane"_s, desktop.desktop());
        updater.checkForUpdates();
        updater.checkForUpdates();
        QCOMPARE(desktop.started.size(), 2);
    }

    void theDefaultIdentifierIsTheBuilds() { QCOMPARE(SoftwareCentreUpdater::defaultBundleID(), QStringLiteral(MORVANE_BUNDLE_ID)); }
};

QTEST_GUILESS_MAIN(TestSoftwareCentreUpdater)
#include "tst_SoftwareCentreUpdater.moc"
