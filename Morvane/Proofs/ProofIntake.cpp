/*
 * Turns a chosen, dropped or pasted picture, or a new screenshot, into a proof upload for one
 * item. Files are read and copied on worker threads while coroutines wait for them, whereas pasted
 * bytes are checked on the spot. The model, its signInEpoch and the item are noted at the start,
 * and upload drops the bytes if the model is gone or the epoch has moved on, so a picture cannot
 * end up under a later sign-in. Screenshots also go through a registry shared by the process,
 * which admits one run at a time and tracks the temporary copies to delete.
 */
#include "ProofIntake.h"

#include "Morvane/ProofsCore/ImageReading.h"
#include "Morvane/ProofsCore/ProofControls.h"
#include "Morvane/ProofsCore/ProofFiles.h"
#include "ScreenshotPortal.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QMimeData>
#include <QStandardPaths>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

using namespace Qt::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcScreenshot)

namespace Morvane {
namespace {

// The one screenshot of the process and the copies of screenshots not yet uploaded. Copies
// are ours to remove: after their upload, and at quit whatever happened.
class Screenshots : public QObject
{
    Q_OBJECT
public:
    // Made on first use as a child of the application object, so that object must exist by then,
    // and the reference is good only as long as it lives.
    static Screenshots &instance()
    {
        static Screenshots *shared = [] {
            auto *made = new Screenshots(QCoreApplication::instance());
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made,
                             &Screenshots::removeAll);
            return made;
        }();
        return *shared;
    }

    // Change it through setRunning, or the ProofIntake objects are not told.
    bool running = false;
    QSet<QString> copies;

    void setRunning(bool value)
    {
        if (running == value)
            return;
        running = value;
        Q_EMIT runningChanged();
    }
    void removeAll()
    {
        for (const QString &copy : std::as_const(copies))
            QFile::remove(copy);
        copies.clear();
    }
    // Catches copies still listed when the application goes without aboutToQuit, or entered after
    // it.
    ~Screenshots() override { removeAll(); }

Q_SIGNALS:
    void runningChanged();

private:
    using QObject::QObject;
};

// The two fields are independent: bytes without a path can still be uploaded, and both are empty
// when the source gave nothing.
struct Copy
{
    QString path; // our copy; empty when none was made
    QByteArray bytes;
};

// Reads the portal's file (never touching it further) and writes our own copy beside the
// other temporary files.
Copy copyScreenshot(const QString &source, const QString &target)
{
    ProofFiles::Read read = ProofFiles::read(source);
    if (read.problem != ProofFiles::Problem::none || read.bytes.isEmpty())
        return {};
    // A new file only ours can read; never one that is already there.
    QFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {{}, read.bytes}; // no copy, but the picture itself is there
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write or a failed flush, as on a full disk, counts as no copy: the partial file is
    // removed and the bytes are still handed on.
    const bool written = copy.write(read.bytes) == read.bytes.size() && copy.flush();
    copy.close();
    if (!written) {
        QFile::remove(target);
        return {{}, read.bytes};
    }
    return {target, read.bytes};
}

// The parameters are values because the coroutine can outlive its caller's variables.
QCoro::Task<> upload(QPointer<TodayModel> model, quint64 epoch, qint64 itemID, QByteArray bytes)
{
    if (!model || model->signInEpoch() != epoch)
        co_return;
    QCoro::Task<> uploading = model->uploadProofAsync(std::move(bytes), itemID);
    co_await uploading;
}

QCoro::Task<> readThenUpload(QPointer<TodayModel> model, quint64 epoch, qint64 itemID, QString path,
                             bool emptyWhenUnreadable)
{
    QFuture<ProofFiles::Read> reading = QtConcurrent::run([path] { return ProofFiles::readPicture(path); });
    ProofFiles::Read read = co_await reading;
    // Comes before the look at the result, so neither a picture nor an error message reaches the
    // model after another sign-in.
    if (!model || model->signInEpoch() != epoch)
        co_return;
    // Lets an unreadable file from the chooser go on as empty bytes, which leaves the outcome to
    // uploadProofAsync. A dropped file is reported here instead, as are all other problems from
    // either source.
    if (read.problem == ProofFiles::Problem::unreadable && emptyWhenUnreadable)
        read = {QByteArray(), ProofFiles::Problem::none};
    if (read.problem != ProofFiles::Problem::none) {
        model->reportProofProblem(ProofFiles::message(read.problem));
        co_return;
    }
    QCoro::Task<> uploading = upload(model, epoch, itemID, std::move(read.bytes));
    co_await uploading;
}

QCoro::Task<> screenshotThenUpload(QPointer<TodayModel> model, quint64 epoch, qint64 itemID)
{
    // Asked again after every wait: the registry goes with the application.
    QPointer<Screenshots> shots(&Screenshots::instance());
    // Tested and set without a wait in between, so a second request ends here without a message,
    // whichever ProofIntake it comes from.
    if (shots->running)
        co_return;
    shots->setRunning(true);
    QCoro::Task<std::optional<QString>> taking = ScreenshotPortal::take(QDBusConnection::sessionBus());
    const std::optional<QString> taken = co_await taking;
    if (!shots)
        co_return;
    if (taken) {
        const QString target = QDir(ProofIntake::copyFolder())
                                   .filePath(QLatin1String(ProofIntake::copyPrefix)
                                             + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                                             + u".png"_s);
        QFuture<Copy> copying = QtConcurrent::run([source = *taken, target] { return copyScreenshot(source, target); });
        const Copy copy = co_await copying;
        // The copy was finished after the registry had gone, so no removeAll can know of it and it
        // has to be deleted here.
        if (!shots) {
            QFile::remove(copy.path);
            co_return;
        }
        if (!copy.path.isEmpty())
            shots->copies.insert(copy.path);
        if (!copy.bytes.isEmpty()) {
            QCoro::Task<> uploading = upload(model, epoch, itemID, copy.bytes);
            co_await uploading;
            if (!shots)
                co_return; // removed at quit
        } else {
            qCInfo(lcScreenshot) << "The screenshot file was empty or unreadable";
        }
        // The set's remove returns false when removeAll has already dealt with this copy, and then
        // there is nothing left to delete.
        if (!copy.path.isEmpty() && shots->copies.remove(copy.path))
            QFile::remove(copy.path);
    }
    // Also reached when no screenshot was taken or the upload was dropped; otherwise running would
    // stay set and block the next one.
    shots->setRunning(false);
}

} // namespace

ProofIntake::ProofIntake(QObject *parent)
    : QObject(parent)
{
    connect(&Screenshots::instance(), &Screenshots::runningChanged, this, &ProofIntake::screenshotRunningChanged);
}

void ProofIntake::setModel(TodayModel *model)
{
    if (m_model == model)
        return;
    // Without this, the previous model would keep triggering busyChanged and partnerNameChanged.
    disconnect(m_busyFollow);
    disconnect(m_dayFollow);
    m_model = model;
    if (model) {
        m_busyFollow = connect(model, &TodayModel::proofsInFlightChanged, this, &ProofIntake::busyChanged);
        m_dayFollow = connect(model, &TodayModel::todayChanged, this, &ProofIntake::partnerNameChanged);
    }
    Q_EMIT modelChanged();
    Q_EMIT busyChanged();
    Q_EMIT partnerNameChanged();
}

void ProofIntake::setItemID(qint64 id)
{
    if (m_itemID == id)
        return;
    m_itemID = id;
    Q_EMIT itemIDChanged();
    // busy looks up the current item among the proofs in flight, so another item can change its
    // value.
    Q_EMIT busyChanged();
}

bool ProofIntake::busy() const { return m_model && m_model->proofsInFlight().contains(m_itemID); }

QString ProofIntake::partnerName() const
{
    return ProofControls::partnerName(m_model ? m_model->today() : std::optional<TodayResponse>());
}

void ProofIntake::saveNote(const QString &text)
{
    if (m_model)
        m_model->saveProofNoteAsync(m_itemID, text);
}

void ProofIntake::remove(bool photo, bool note)
{
    if (m_model)
        m_model->removeProofAsync(m_itemID, photo, note);
}

QString ProofIntake::chooserFilter() { return ProofFiles::chooserFilter(); }

bool ProofIntake::screenshotRunning() const { return Screenshots::instance().running; }

QString ProofIntake::copyFolder() { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); }

QSet<QString> ProofIntake::screenshotCopies() { return Screenshots::instance().copies; }

// True means that reading has begun, not that the upload worked; later problems are reported
// through the model.
bool ProofIntake::drop(const QList<QUrl> &urls)
{
    if (!m_model)
        return false;
    const ProofFiles::Pick pick = ProofFiles::pickDropped(urls);
    if (!pick.path) {
        m_model->reportProofProblem(ProofFiles::message(pick.problem));
        return false;
    }
    // A QCoro task starts at once and runs on after the returned object is discarded, so nothing
    // has to hold it.
    readAndUpload(*pick.path, false);
    return true;
}

void ProofIntake::chosen(const QUrl &url)
{
    if (!m_model || !url.isLocalFile())
        return;
    readAndUpload(url.toLocalFile(), true);
}

QCoro::Task<> ProofIntake::readAndUpload(QString path, bool emptyWhenUnreadable)
{
    if (!m_model)
        co_return;
    // Item and epoch are read before the first wait, so a later setItemID does not redirect a
    // picture already being read.
    QCoro::Task<> running = readThenUpload(m_model, m_model->signInEpoch(), m_itemID, path, emptyWhenUnreadable);
    co_await running;
}

// True means the paste was dealt with, even if the picture was refused and the problem reported;
// false means there was no model or no picture to take.
bool ProofIntake::paste()
{
    if (!m_model)
        return false;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    // The first raster format on offer, as it is there; else Qt's own image, as PNG, unless a
    // drawing is on offer (Qt would make the image of it).
    static const QStringList raster = readableRasterMimeTypes();
    QByteArray bytes;
    bool otherPicture = false;
    for (const QString &format : data->formats()) {
        if (raster.contains(format)) {
            bytes = data->data(format);
            // A format that is offered but delivers nothing does not end the search; the next
            // raster format is tried.
            if (!bytes.isEmpty())
                break;
        } else if (format.startsWith(u"image/"_s)) {
            otherPicture = true;
        }
    }
    if (bytes.isEmpty() && otherPicture) {
        m_model->reportProofProblem(ProofFiles::message(ProofFiles::Problem::notRaster));
        return true;
    }
    if (bytes.isEmpty() && data->hasImage()) {
        // A null image writes nothing, so bytes stays empty and the paste counts as not handled.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    if (bytes.isEmpty())
        return false;
    // The format's name may lie about the bytes.
    if (const auto problem = ProofFiles::checkPicture(bytes); problem != ProofFiles::Problem::none) {
        m_model->reportProofProblem(ProofFiles::message(problem));
        return true;
    }
    upload(m_model, m_model->signInEpoch(), m_itemID, bytes);
    return true;
}

void ProofIntake::screenshot() { takeScreenshot(); }

QCoro::Task<> ProofIntake::takeScreenshot()
{
    if (!m_model)
        co_return;
    QCoro::Task<> running = screenshotThenUpload(m_model, m_model->signInEpoch(), m_itemID);
    co_await running;
}

} // namespace Morvane

#include "ProofIntake.moc"
