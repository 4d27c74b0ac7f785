#pragma once

// "Foto wählen" through the desktop portal's file chooser (org.freedesktop.portal.FileChooser,
// OpenFile): one picture, as a dialog over the window that asks. One request of
// `Platform::DesktopPortal`.

#include <QDBusConnection>
#include <QString>
#include <QUrl>

#include <QCoroTask>

class QWindow;

namespace Morvane {

class PhotoPortal
{
public:
    struct Outcome
    {
        enum class Kind {
            chosen,    // `file` is the picture (a local file, or the portal's copy of it)
            cancelled, // the user closed the dialog
            noPortal,  // no portal took the call: the application's own dialog stands in
            failed,    // the portal ended the request otherwise, or gave no local file
        };
        Kind kind = Kind::failed;
        QUrl file;
    };

    static inline const QString title = QStringLiteral("Foto wählen");
    // The pictures offered, by type.
    static const QStringList &imageTypes();

    // Never throws.
    static QCoro::Task<Outcome> choose(QDBusConnection bus, QString parentWindow);

    // The portal's name of `window` ("x11:" and its id in hex on X11); empty where none can be
    // given (Wayland needs an exported handle, which Qt 6.4 does not offer).
    static QString parentWindowOf(QWindow *window);
};

} // namespace Morvane
