#pragma once

#include "Morvane/ProofsCore/BlobModel.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace Morvane {

// The avatar card's photo: chosen through the desktop portal's file chooser, or, where no portal
// runs, through the card's own dialog inside the window. The file is read off the GUI thread and
// handed to the model; a photo that cannot be read (gone, unreadable, too large) is dropped
// without a word, as is a choice that was cancelled.
class BlobSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::BlobModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The portal's dialog is open.
    Q_PROPERTY(bool choosing READ choosing NOTIFY choosingChanged)
    // The in-window dialog's filter: only raster pictures this computer reads.
    Q_PROPERTY(QString chooserFilter READ chooserFilter CONSTANT)

public:
    // Larger files are no photo anyone means to make a blob of.
    static constexpr qint64 maxPhotoBytes = 64 * 1024 * 1024;

    explicit BlobSectionState(QObject *parent = nullptr);

    BlobModel *model() const { return m_model; }
    void setModel(BlobModel *model);

    bool choosing() const { return m_choosing; }
    static QString chooserFilter();

    // "Foto wählen" over the window of `from`: the portal's dialog; without a portal `fallback`
    // (a FileDialog of the card, kept inside the window) opens, and its choice comes back through
    // `takeOver`. Nothing while the portal's dialog is open already.
    Q_INVOKABLE void choosePhoto(QQuickItem *from, QObject *fallback);
    QCoro::Task<> choosePhotoAsync(QString parentWindow, QPointer<QObject> fallback);

    // The picker chose a file (a local path, or the portal's document path).
    Q_INVOKABLE void takeOver(const QUrl &photo);
    QCoro::Task<> takeOverAsync(QUrl photo);

    // The file's bytes; empty when it cannot be read or is larger than `maxPhotoBytes`.
    static QByteArray readPhoto(const QString &path);

Q_SIGNALS:
    void modelChanged();
    void choosingChanged();

private:
    void setChoosing(bool choosing);
    static void openInWindow(QObject *dialog);

    QPointer<BlobModel> m_model;
    bool m_choosing = false;
};

} // namespace Morvane
