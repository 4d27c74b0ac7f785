/*
 * Finds the encoder module, loads it once for the process and creates encoders through its factory
 * function. Only a success is remembered, so after a failure the next make() tries the places
 * again. When none works, the reasons are gathered into one warning and the caller gets null.
 */
#include "Morvane/Duel/ClipEncoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcClipModule, "app.morvane.duel.clip")

namespace Morvane {

namespace {

using MakeEncoder = ClipEncoder *(*)(int, int, int);

// Next to the installed binary; a binary that runs inside the build tree takes the module built there.
QStringList modulePlaces()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    QStringList places{QDir::cleanPath(appDir + QStringLiteral("/" MORVANE_CLIP_ENCODER_RELATIVE))};
    const QString buildTree = QDir::cleanPath(QStringLiteral(MORVANE_BUILD_TREE));
    // The added slash keeps a sibling directory such as "build2" from counting as inside "build".
    if (!appDir.isEmpty() && (appDir == buildTree || appDir.startsWith(buildTree + u'/')))
        places.prepend(QStringLiteral(MORVANE_CLIP_ENCODER_BUILT));
    return places;
}

MakeEncoder loadFactory()
{
    static QMutex mutex;
    static MakeEncoder factory = nullptr;
    // Held during loading, so a second thread waits and then gets the same factory.
    QMutexLocker lock(&mutex);
    if (factory)
        return factory;
    QStringList errors;
    for (const QString &place : modulePlaces()) {
        QLibrary module(place);
        if (!module.load()) {
            errors.append(module.errorString());
            continue;
        }
        // The cast is unchecked: the exported function's signature must stay equal to MakeEncoder.
        // QLibrary's destructor doesn't unload, so the pointer outlives `module`.
        factory = reinterpret_cast<MakeEncoder>(module.resolve("morvane_make_clip_encoder"));
        if (factory)
            return factory; // stays loaded for the life of the process
        errors.append(place + QStringLiteral(" has no encoder"));
        module.unload();
    }
    qCWarning(lcClipModule).noquote() << "The clip encoder could not be loaded:" << errors.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace

std::unique_ptr<ClipEncoder> ClipEncoder::make(int width, int height, int framesPerSecond)
{
    const MakeEncoder factory = loadFactory();
    return factory ? std::unique_ptr<ClipEncoder>(factory(width, height, framesPerSecond)) : nullptr;
}

} // namespace Morvane
