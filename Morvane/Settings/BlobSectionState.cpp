/*
 * Carries a photo from the desktop's chooser to the blob model. A file chosen in the portal goes
 * straight to takeOverAsync; where there is no portal, the fallback dialog opens and its choice
 * enters through takeOver. The bytes are read on a worker thread. Each wait may outlast this
 * object, so the coroutines check a QPointer to it before they touch members again.
 */
#include "Morvane/Settings/BlobSectionState.h"

#include "Morvane/ProofsCore/ProofFiles.h"
#include "Morvane/Settings/PhotoPortal.h"

#include <QDBusConnection>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtConcurrent>

#include <QCoroFuture>

namespace Morvane {

BlobSectionState::BlobSectionState(QObject *parent) : QObject(parent) {}

void BlobSectionState::setModel(BlobModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

QByteArray BlobSectionState::readPhoto(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxPhotoBytes)
        return {};
    // Asks for one byte more than allowed, so a file that grew after the size check is still
    // noticed: 67108865 bytes read means too large.
    QByteArray bytes = file.read(maxPhotoBytes + 1);
    return bytes.size() > maxPhotoBytes ? QByteArray() : bytes;
}

QString BlobSectionState::chooserFilter() { return ProofFiles::chooserFilter(); }

void BlobSectionState::setChoosing(bool choosing)
{
    if (m_choosing == choosing)
        return;
    m_choosing = choosing;
    Q_EMIT choosingChanged();
}

void BlobSectionState::choosePhoto(QQuickItem *from, QObject *fallback)
{
    if (m_choosing)
        return;
    choosePhotoAsync(PhotoPortal::parentWindowOf(from ? from->window() : nullptr), fallback);
}

QCoro::Task<> BlobSectionState::choosePhotoAsync(QString parentWindow, QPointer<QObject> fallback)
{
    QPointer<BlobSectionState> self(this);
    // Set before the first wait, so a second choosePhoto call meanwhile returns at its check.
    setChoosing(true);
    QCoro::Task<PhotoPortal::Outcome> choosing = PhotoPortal::choose(QDBusConnection::sessionBus(), parentWindow);
    const PhotoPortal::Outcome outcome = co_await choosing;
    if (!self)
        co_return;
    setChoosing(false);
    switch (outcome.kind) {
    case PhotoPortal::Outcome::Kind::chosen: {
        QCoro::Task<> taking = takeOverAsync(outcome.file);
        co_await taking;
        break;
    }
    case PhotoPortal::Outcome::Kind::noPortal:
        if (fallback)
            openInWindow(fallback);
        break;
    case PhotoPortal::Outcome::Kind::cancelled:
    case PhotoPortal::Outcome::Kind::failed:
        break;
    }
}

// Qt's own dialog, as a popup of the window; a desktop's native one would be a window of its own.
void BlobSectionState::openInWindow(QObject *dialog)
{
    constexpr int dontUseNativeDialog = 0x10; // QFileDialogOptions::DontUseNativeDialog; QML 6.4 has no name for it
    // Adds the flag to the options already set, for example 0x1 becomes 0x11.
    dialog->setProperty("options", dialog->property("options").toInt() | dontUseNativeDialog);
    QMetaObject::invokeMethod(dialog, "open");
}

void BlobSectionState::takeOver(const QUrl &photo) { takeOverAsync(photo); }

QCoro::Task<> BlobSectionState::takeOverAsync(QUrl photo)
{
    if (!photo.isLocalFile())
        co_return;
    QPointer<BlobSectionState> self(this);
    QFuture<QByteArray> reading = QtConcurrent::run(&BlobSectionState::readPhoto, photo.toLocalFile());
    const QByteArray bytes = co_await reading;
    // Empty bytes stand for an unreadable, oversized or zero-length file alike. The model is
    // looked up only now, so one set during the reading receives the photo.
    if (!self || !m_model || bytes.isEmpty())
        co_return;
    QPointer<BlobModel> model(m_model);
    QCoro::Task<> generating = model->generate(bytes);
    co_await generating;
}

} // namespace Morvane
