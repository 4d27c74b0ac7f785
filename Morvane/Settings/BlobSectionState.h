#pragma once

#include "Morvane/Proofs/BlobModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace Morvane {

// The avatar card's hand-over of a picked photo to its model: the file is read off the GUI
// thread; a photo that cannot be read (gone, unreadable, too large) is dropped without a word.
class BlobSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::BlobModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    // Larger files are no photo anyone means to make a blob of.
    static constexpr qint64 maxPhotoBytes = 64 * 1024 * 1024;

    explicit BlobSectionState(QObject *parent = nullptr);

    BlobModel *model() const { return m_model; }
    void setModel(BlobModel *model);

    // The picker chose a file (a local path, or the portal's document path).
    Q_INVOKABLE void takeOver(const QUrl &photo);
    QCoro::Task<> takeOverAsync(QUrl photo);

    // The file's bytes; empty when it cannot be read or is larger than `maxPhotoBytes`.
    static QByteArray readPhoto(const QString &path);

Q_SIGNALS:
    void modelChanged();

private:
    QPointer<BlobModel> m_model;
};

} // namespace Morvane
