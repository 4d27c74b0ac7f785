/*
 * Offers three actions on one clip; each ignores a URL that is not a local file and clears the
 * previous message before it starts. Saving and opening go through `callPortal`, a coroutine that
 * awaits the portal's answer and passes it to a callback, while showing the clip calls the file
 * manager service directly. The copy itself runs on a pool thread, and its outcome is queued back
 * to the application's thread. The flags `lookUp` fills decide whether opening and showing use the
 * service or QDesktopServices; saving does not consult them.
 */
#include "Morvane/TodayScreen/ClipSharing.h"

#include "Platform/DesktopPortal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcClipSharing, "app.morvane.duel.share")

using namespace Qt::StringLiterals;

namespace Morvane {

ClipSharing::ClipSharing(QObject *parent) : QObject(parent)
{
    lookUp();
}

ClipSharing::~ClipSharing() = default;

void ClipSharing::setFile(const QUrl &file)
{
    if (m_file == file)
        return;
    m_file = file;
    // Cleared before `fileChanged`, so that views reacting to the new clip do not find the outcome
    // of the previous one.
    setMessage({});
    Q_EMIT fileChanged();
}

void ClipSharing::lookUp()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus both flags keep their values, initially false, which sends opening and
    // showing to QDesktopServices.
    if (!bus.isConnected())
        return;
    // The first list names services already running, the second those the bus can start on demand;
    // being in either is enough.
    for (const QString &method : {u"ListNames"_s, u"ListActivatableNames"_s}) {
        const QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                                                 u"org.freedesktop.DBus"_s, method);
        // The watcher is this object's child and the slot has this object as context, so no reply
        // is handled after its destruction.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusPendingReply<QStringList> reply = *w;
            if (reply.isError())
                return;
            const QStringList names = reply.value();
            // The two replies may come in either order, so a name missing from one must not undo
            // what the other found. A flag once set therefore stays set, even across later
            // lookups.
            const bool portal = m_hasPortal || names.contains(portalService);
            const bool fileManager = m_hasFileManager || names.contains(fileManagerService);
            if (portal == m_hasPortal && fileManager == m_hasFileManager)
                return;
            m_hasPortal = portal;
            m_hasFileManager = fileManager;
            Q_EMIT capsChanged();
        });
    }
}

// The parameters are taken by value because the coroutine outlives the caller's statement:
// references to its temporaries would dangle after the first suspension.
QCoro::Task<> ClipSharing::callPortal(QString interface, QString method, QVariantList arguments,
                                      QVariantMap options, Response response)
{
    const QPointer<ClipSharing> self(this);
    // `method` is copied while the other arguments are moved, because the warning below still
    // needs it.
    QCoro::Task<Platform::DesktopPortal::Reply> asking = Platform::DesktopPortal::request(
        QDBusConnection::sessionBus(), std::move(interface), method, std::move(arguments), std::move(options));
    const Platform::DesktopPortal::Reply reply = co_await asking;
    // The object may have been destroyed during the wait. The callbacks capture `this`, so they
    // must not run then.
    if (!self)
        co_return;
    if (!reply.reached) {
        qCWarning(lcClipSharing).noquote() << method << "failed:" << reply.error;
        // An unreachable portal takes the same callback route as a request that ended without
        // success, so callers handle failure in one place.
        response(Platform::DesktopPortal::ended, {});
        co_return;
    }
    response(reply.response, reply.results);
}

void ClipSharing::saveAs()
{
    if (!m_file.isLocalFile())
        return;
    setMessage({});
    // Proposes the clip's own file name in the dialog.
    const QVariantMap options{{u"current_name"_s, QFileInfo(m_file.toLocalFile()).fileName()}};
    callPortal(u"org.freedesktop.portal.FileChooser"_s, u"SaveFile"_s, {QString(), u"Video speichern"_s}, options,
               [this](uint code, const QVariantMap &results) {
                   if (code == 1)
                       return; // the user closed the dialog
                   const QStringList uris = results.value(u"uris"_s).toStringList();
                   const QUrl target = uris.isEmpty() ? QUrl() : QUrl(uris.first());
                   // A success code with an empty list gives an empty URL, which is not local, so
                   // it ends in the failure message too, as does a remote target.
                   if (code != 0 || !target.isLocalFile()) {
                       setMessage(u"Das Video konnte nicht gespeichert werden."_s);
                       return;
                   }
                   copyTo(target.toLocalFile());
               });
}

bool ClipSharing::copyOver(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and renamed over it at the end: a copy that fails half-way (a
    // full disk) leaves the file the user chose to replace as it was.
    QSaveFile out(target);
    // Unbuffered: every failed write shows here (a failed flush at the end would not stop the rename).
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Copies in pieces of 1 MiB (1 << 20 = 1048576 bytes), so memory use does not grow with the
    // clip. The buffer starts uninitialized because only the bytes just read are written out.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0) {
            // After a cancel, `commit()` below discards the temporary file and returns false, so
            // the error exits need no return of their own.
            out.cancelWriting();
            break;
        }
        if (got == 0)
            break;
        if (out.write(chunk.constData(), got) != got) {
            out.cancelWriting();
            break;
        }
    }
    return out.commit();
}

void ClipSharing::copyTo(const QString &target)
{
    // Read here, before the pool thread starts: the worker gets copies and does not touch this
    // object's members.
    const QString source = m_file.toLocalFile();
    const QPointer<ClipSharing> self(this);
    QThreadPool::globalInstance()->start([source, target, self] {
        // A clip that is gone has no canonical path, and neither has a new target: no match then.
        const QString from = QFileInfo(source).canonicalFilePath();
        // Saving the clip onto itself, directly or through a symbolic link, counts as saved
        // without copying.
        const bool ok = (!from.isEmpty() && from == QFileInfo(target).canonicalFilePath()) || copyOver(source, target);
        // Queued to the application object's thread, so `self` is tested and used there and not on
        // the worker.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, ok, target] {
            if (!self)
                return;
            self->setMessage(ok ? u"Gespeichert."_s : u"Das Video konnte nicht gespeichert werden."_s);
            if (ok)
                Q_EMIT self->saved(QUrl::fromLocalFile(target));
        }, Qt::QueuedConnection);
    });
}

void ClipSharing::openWith()
{
    if (!m_file.isLocalFile())
        return;
    setMessage({});
    if (!m_hasPortal) {
        QDesktopServices::openUrl(m_file);
        return;
    }
    // The encoded name is a temporary that lives until the end of this statement, long enough for
    // the call. O_CLOEXEC keeps the descriptor from being inherited by programs this process
    // starts.
    const int fd = ::open(QFile::encodeName(m_file.toLocalFile()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setMessage(u"Das Video ist nicht mehr da."_s);
        return;
    }
    const QDBusUnixFileDescriptor descriptor(fd); // holds its own copy
    ::close(fd);
    callPortal(u"org.freedesktop.portal.OpenURI"_s, u"OpenFile"_s, {QString(), QVariant::fromValue(descriptor)},
               {{u"ask"_s, true}}, [this](uint code, const QVariantMap &) {
                   // Cancelling the choice (code 1) is the user's decision and leaves the message
                   // empty; only code 2 is reported.
                   if (code == 2)
                       setMessage(u"Das Video konnte nicht geöffnet werden."_s);
               });
}

void ClipSharing::showInFolder()
{
    if (!m_file.isLocalFile())
        return;
    setMessage({});
    // Worked out up front because both fallbacks need it: for /videos/clip.mp4 it is /videos.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(m_file.toLocalFile()).absolutePath());
    if (!m_hasFileManager) {
        QDesktopServices::openUrl(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(fileManagerService, u"/org/freedesktop/FileManager1"_s,
                                                       fileManagerService, u"ShowItems"_s);
    // ShowItems takes URIs, not paths, hence the full encoding: a space in the file name becomes
    // %20.
    call.setArguments({QStringList{m_file.toString(QUrl::FullyEncoded)}, QString()});
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [folder](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // A listed name does not guarantee that the call succeeds, so an error still opens the
        // folder.
        if (w->isError()) {
            qCWarning(lcClipSharing) << "ShowItems failed:" << w->error().message();
            QDesktopServices::openUrl(folder);
        }
    });
}

void ClipSharing::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

} // namespace Morvane
