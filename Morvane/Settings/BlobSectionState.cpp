#include "Morvane/Settings/BlobSectionState.h"

#include <QFile>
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
    QByteArray bytes = file.read(maxPhotoBytes + 1);
    return bytes.size() > maxPhotoBytes ? QByteArray() : bytes;
}

void BlobSectionState::takeOver(const QUrl &photo) { takeOverAsync(photo); }

QCoro::Task<> BlobSectionState::takeOverAsync(QUrl photo)
{
    if (!photo.isLocalFile())
        co_return;
    QPointer<BlobSectionState> self(this);
    QFuture<QByteArray> reading = QtConcurrent::run(&BlobSectionState::readPhoto, photo.toLocalFile());
    const QByteArray bytes = co_await reading;
    if (!self || !m_model || bytes.isEmpty())
        co_return;
    QPointer<BlobModel> model(m_model);
    QCoro::Task<> generating = model->generate(bytes);
    co_await generating;
}

} // namespace Morvane
