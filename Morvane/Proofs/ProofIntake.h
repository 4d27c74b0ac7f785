#pragma once

#include "Morvane/Today/TodayModel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace Morvane {

// How a picture reaches one of the user's items as its proof: a dropped file, a chosen file,
// pasted image data or an interactive screenshot. Files are checked and read off the GUI
// thread; the data goes to the Today model's proof upload as read (it compresses). Nothing is
// sent once the item's card is gone or the sign-in changed meanwhile.
class ProofIntake : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::TodayModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The item's id (a double in QML, exact for every id the server gives).
    Q_PROPERTY(double itemID READ itemIDValue WRITE setItemIDValue NOTIFY itemIDChanged)
    // The item's proof action is under way.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The partner's name for the own cards ("Dein Partner" before the duel has a partner side).
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY partnerNameChanged)
    // A screenshot is under way somewhere (there is one at a time).
    Q_PROPERTY(bool screenshotRunning READ screenshotRunning NOTIFY screenshotRunningChanged)
    // The file chooser's filter: only raster pictures this computer reads.
    Q_PROPERTY(QString chooserFilter READ chooserFilter CONSTANT)

public:
    explicit ProofIntake(QObject *parent = nullptr);

    TodayModel *model() const { return m_model; }
    void setModel(TodayModel *model);
    qint64 itemID() const { return m_itemID; }
    void setItemID(qint64 id);
    double itemIDValue() const { return double(m_itemID); }
    void setItemIDValue(double id) { setItemID(qint64(id)); }
    bool busy() const;
    QString partnerName() const;
    bool screenshotRunning() const;
    static QString chooserFilter();

    // The note as written (an empty one too), and the removal of the photo, the note or both.
    Q_INVOKABLE void saveNote(const QString &text);
    Q_INVOKABLE void remove(bool photo, bool note);

    // A drop of these locations: false (refused, with a message) when none is a local raster
    // picture file; else true, and the file is read and uploaded, or its problem shown.
    Q_INVOKABLE bool drop(const QList<QUrl> &urls);
    // The file chooser's pick. A file that cannot be read goes on as an empty block (the model
    // reports it); one that is too large or no regular file is shown at once.
    Q_INVOKABLE void chosen(const QUrl &url);
    // Image data on the clipboard, uploaded as it is there; false when it holds none. A drawing
    // (SVG) or bytes that are no raster picture are refused with a message.
    Q_INVOKABLE bool paste();
    // The portal's interactive screenshot; does nothing while another one runs.
    Q_INVOKABLE void screenshot();

    // The same, awaitable.
    QCoro::Task<> readAndUpload(QString path, bool emptyWhenUnreadable);
    QCoro::Task<> takeScreenshot();

    // The folder of our screenshot copies (the user's temporary folder) and the copies left.
    static QString copyFolder();
    static QSet<QString> screenshotCopies();
    static constexpr auto copyPrefix = "morvane-proof-";

Q_SIGNALS:
    void modelChanged();
    void itemIDChanged();
    void busyChanged();
    void partnerNameChanged();
    void screenshotRunningChanged();

private:
    QPointer<TodayModel> m_model;
    qint64 m_itemID = 0;
    QMetaObject::Connection m_busyFollow;
    QMetaObject::Connection m_dayFollow;
};

} // namespace Morvane
