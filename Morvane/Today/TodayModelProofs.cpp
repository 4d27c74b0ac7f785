// Proof actions: upload, note, removal and request, each guarding its item.

#include "TodayModel.h"
#include "TodayModelSupport.h"

#include "Morvane/ProofsCore/CompressedJPEG.h"
#include "Morvane/ProofsCore/ImageReading.h"
#include "Morvane/ProofsCore/ProofPolicy.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace TodayModelSupport;

namespace {

// What the proof upload makes of a picture off the main thread.
struct ProofPhoto
{
    std::optional<QByteArray> jpeg;
    bool isPicture = true; // false: the bytes are no raster picture Qt can read
};

ProofPhoto prepareProofPhoto(const QByteArray &bytes)
{
    ProofPhoto photo{compressedJPEG(bytes, proofPhotoJPEG), true};
    if (photo.jpeg)
        return photo;
    // Tell a picture that stays too large from bytes that are no picture at all.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const bool tooLargeToDecode = size.isValid() && reader.format() != "jpeg"
                                  && qint64(size.width()) * size.height() * 4 > imageDecodeLimitBytes;
    photo.isPicture = pictureKind(bytes) == PictureKind::raster && (tooLargeToDecode || !readImage(bytes, 64).isNull());
    return photo;
}

// A later step failed after an earlier one went through: the server holds a part of the change,
// so the day is fetched again beside the error.
struct PartlyDone
{
    std::exception_ptr error;
};

} // namespace

// --- Proofs ---

QCoro::Task<> TodayModel::runProofAction(qint64 itemID, ProofSteps steps)
{
    if (m_proofsInFlight.contains(itemID))
        co_return;
    setProofsInFlight(m_proofsInFlight + QSet<qint64>{itemID});
    setActionError(std::nullopt);
    const StillOurs ours = stillOurs();

    std::exception_ptr error;
    bool changedPartly = false;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<> running = steps(*m_client, ours);
        co_await running;
    } catch (const PartlyDone &partly) {
        error = partly.error;
        changedPartly = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (!ours)
        co_return; // `reset` emptied the set; nothing of the old day is reloaded or shown
    if (error)
        setActionError(ProofPolicy::uploadErrorMessage(error));
    if (!error || changedPartly) {
        QCoro::Task<> reload = refreshAsync();
        co_await reload;
        if (!ours)
            co_return;
    }
    QSet<qint64> inFlight = m_proofsInFlight;
    inFlight.remove(itemID);
    setProofsInFlight(std::move(inFlight));
}

// The steps below get the client and the guard as parameters: their frames hold copies, never
// a capture of a closure that is gone by the time they resume. After each wait they send
// nothing once the sign-in has changed: the next user's token must not carry this one's proof.

QCoro::Task<> TodayModel::uploadProofAsync(QByteArray imageBytes, qint64 itemID)
{
    QCoro::Task<> action = runProofAction(itemID, [imageBytes, itemID](APIClient &client, StillOurs ours) {
        return uploadProofSteps(&client, ours, imageBytes, itemID);
    });
    co_await action;
}
QCoro::QmlTask TodayModel::uploadProof(const QByteArray &imageBytes, qint64 itemID)
{
    return uploadProofAsync(imageBytes, itemID);
}

QCoro::Task<> TodayModel::uploadProofSteps(QPointer<APIClient> client, StillOurs ours, QByteArray bytes,
                                           qint64 itemID)
{
    QFuture<ProofPhoto> preparing = QtConcurrent::run([bytes] { return prepareProofPhoto(bytes); });
    const ProofPhoto photo = co_await preparing;
    if (!ours || !client)
        co_return;
    if (!photo.isPicture)
        throw APIError::decoding(u"The proof photo is no readable picture"_s);
    if (!photo.jpeg)
        throw APIError::server(413, u"too_large"_s, u"Bild zu groß."_s);
    QCoro::Task<> upload = client->uploadProof(itemID, *photo.jpeg);
    co_await upload;
}

QCoro::Task<> TodayModel::saveProofNoteAsync(qint64 itemID, QString text)
{
    QCoro::Task<> action = runProofAction(
        itemID, [itemID, text](APIClient &client, StillOurs) { return client.saveProofNote(itemID, text); });
    co_await action;
}
QCoro::QmlTask TodayModel::saveProofNote(qint64 itemID, const QString &text) { return saveProofNoteAsync(itemID, text); }

QCoro::Task<> TodayModel::removeProofAsync(qint64 itemID, bool image, bool note)
{
    QCoro::Task<> action = runProofAction(itemID, [itemID, image, note](APIClient &client, StillOurs ours) {
        return removeProofSteps(&client, ours, itemID, image, note);
    });
    co_await action;
}
QCoro::QmlTask TodayModel::removeProof(qint64 itemID, bool image, bool note)
{
    return removeProofAsync(itemID, image, note);
}

QCoro::Task<> TodayModel::removeProofSteps(QPointer<APIClient> client, StillOurs ours, qint64 itemID, bool image,
                                           bool note)
{
    if (image) {
        QCoro::Task<> deleting = client->deleteProof(itemID);
        co_await deleting;
        if (!ours || !client)
            co_return;
    }
    if (note) {
        QCoro::Task<> deleting = client->deleteProofNote(itemID);
        try {
            co_await deleting;
        } catch (...) {
            if (!image)
                throw;
            throw PartlyDone{std::current_exception()};
        }
    }
}

QCoro::Task<> TodayModel::requestProofAsync(qint64 partnerItemID)
{
    QCoro::Task<> action = runProofAction(partnerItemID, [partnerItemID](APIClient &client, StillOurs) {
        return client.requestProof(partnerItemID);
    });
    co_await action;
}
QCoro::QmlTask TodayModel::requestProof(qint64 partnerItemID) { return requestProofAsync(partnerItemID); }

void TodayModel::reportProofProblem(const QString &text)
{
    if (!text.isEmpty())
        setActionError(text);
}

} // namespace Morvane
