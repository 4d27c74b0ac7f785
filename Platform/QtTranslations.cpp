#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace Platform {

bool installQtTranslations(QCoreApplication &app, const QString &folder)
{
    const QString path = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // "qt_de" gathers the modules' catalogues (qtbase, qtdeclarative, qtmultimedia …); a Qt that
    // ships only some of them still has qtbase's.
    for (const QString &name : {u"qt_de"_s, u"qtbase_de"_s}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(name, path) && !translator->isEmpty() && QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

} // namespace Platform
