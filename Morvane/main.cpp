// morvane: one per user. A second start brings the running one's window forward and ends.

#include "Morvane/App/Root/MorvaneApp.h"
#include "Morvane/App/Root/SingleInstance.h"
#include "DesignKit/Shell/WindowChrome.h"
#include "Platform/QtTranslations.h"
#include "Platform/QuitSignals.h"

#include <QApplication>
#include <QIcon>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morvane_AppPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_UpdatePlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ProofsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ComposerPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PackFlowPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_GuardPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

int main(int argc, char **argv)
{
    // Qt Quick sizes each window's texture atlas to the window: 1024² (4 MiB) for the main
    // window, 2048² (16 MiB) for each full-screen guard window. The small pictures it holds fit
    // in 512²; larger ones get textures of their own as before.
    for (const char *name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, "512");
    }
    // A QApplication, for the tray icon.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QGuiApplication::setDesktopFileName(Morvane::SingleInstance::defaultServiceName());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Morvane/Images/AppIcon.svg")));
    Platform::installQtTranslations(app);
    // For tiling window managers and desktops whose own title bar is wanted: the window manager's frame
    // instead of the shell's buttons.
    DesignKit::DKWindowActions::shared().setSystemDecorations(qgetenv("MORVANE_WINDOW_DECORATIONS") == "system");
    Morvane::SingleInstance instance;
    switch (instance.claim()) {
    case Morvane::SingleInstance::Claim::handedOff:
        return 0;
    case Morvane::SingleInstance::Claim::failed:
        return 1;
    case Morvane::SingleInstance::Claim::primary:
    case Morvane::SingleInstance::Claim::unavailable:
        break;
    }

    // The session's end or a `kill` quits as the menu's "Morvane beenden" does.
    Platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &Platform::QuitSignals::quitRequested, &app, [](int signal) {
        qInfo("Quitting on signal %d", signal);
        QCoreApplication::quit();
    });
    Morvane::MorvaneApp morvane;
    QObject::connect(&instance, &Morvane::SingleInstance::activated, &morvane, &Morvane::MorvaneApp::reopen);
    morvane.launch();
    return app.exec();
}
