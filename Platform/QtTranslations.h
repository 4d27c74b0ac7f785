#pragma once

// Qt's own texts (standard buttons, the file dialog, Qt Quick's dialogs) in German, as every text
// of the application is: Qt's German catalogue from the translations folder of the Qt it runs on.

#include <QString>

class QCoreApplication;

namespace Platform {

// Installs Qt's German translations into `app`. Returns false (and changes nothing) when the
// catalogue is not installed: Qt's texts then stay English.
bool installQtTranslations(QCoreApplication &app, const QString &folder = {});

} // namespace Platform
