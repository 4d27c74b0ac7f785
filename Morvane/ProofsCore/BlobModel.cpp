/*
 * Builds, follows and deletes the user's blob on the server. `generate` compresses and uploads a
 * photo, then hands over to `poll`, which asks for the status until the job ends;
 * `resumeIfPending` enters the same poll for a job found pending. `generate`, `resumeIfPending`
 * and `remove` return at once while `m_isWorking` is set. The model may be destroyed during any
 * wait, so its coroutines check `self` before they touch a member again.
 */
#include "Morvane/ProofsCore/BlobModel.h"

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/WireRecord.h"
#include "Morvane/ProofsCore/CompressedJPEG.h"
#include "Morvane/ProofsCore/ImageReading.h"

#include <QFuture>
#include <QtConcurrent>

#include <QCoroFuture>
#include <QCoroSignal>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// A status request as a value: nothing when it failed, for whatever reason.
QCoro::Task<std::optional<BlobStatus>> askStatus(QPointer<APIClient> client)
{
    if (!client)
        co_return std::nullopt;
    try {
        QCoro::Task<BlobStatus> asking = client->blobStatus();
        co_return co_await asking;
    } catch (...) {
        // `poll` counts this as a pending job; `resumeIfPending` takes it as nothing to wait for.
        co_return std::nullopt;
    }
}

} // namespace

BlobModel::BlobModel(APIClient *client, OnChange onChange, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_onChange(std::move(onChange))
{
    // A sign-out ends what the signed-out user began; see signedOutSince().
    if (client)
        connect(client, &APIClient::authStates, this, [this](AuthState state) {
            // A count and not a flag: if a wait began at 0 and the user signed out and in again
            // meanwhile, 1 still differs from the copy taken.
            if (state == AuthState::signedOut)
                ++m_signOuts;
        });
}

QVariant BlobModel::errorMessageValue() const { return WireRecord::toVariant(m_errorMessage); }

QString BlobModel::unreadablePhotoMessage() { return u"Das Foto konnte nicht gelesen werden."_s; }
QString BlobModel::notRasterPhotoMessage()
{
    return u"Nimm ein Foto als JPEG, PNG, WebP, GIF, BMP oder TIFF."_s;
}
QString BlobModel::tooSlowMessage() { return u"Das dauert gerade zu lange. Schau gleich noch einmal vorbei."_s; }
QString BlobModel::buildFailedMessage()
{
    return u"Dein Blob konnte nicht gebaut werden. Versuch es mit einem anderen Foto noch einmal."_s;
}
QString BlobModel::otherFailureMessage() { return u"Das hat nicht geklappt."_s; }

std::optional<QString> BlobModel::message(const APIError &error)
{
    if (error.kind == APIError::Kind::unauthenticated)
        return std::nullopt; // the session signs out on its own
    return error.userMessage();
}

void BlobModel::setWorking(bool working)
{
    // Emits only on a change, so lowering the flag twice, as `generate` does after a 409, signals
    // once.
    if (m_isWorking == working)
        return;
    m_isWorking = working;
    Q_EMIT isWorkingChanged();
}

void BlobModel::setErrorMessage(std::optional<QString> message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

void BlobModel::show(const APIError &error)
{
    // An error without a text, such as an unauthenticated one, leaves the message already shown as
    // it is.
    if (auto text = message(error))
        setErrorMessage(std::move(*text));
}

QCoro::Task<> BlobModel::generate(QByteArray selfie)
{
    if (m_isWorking)
        co_return;
    QPointer<BlobModel> self(this);
    // Only a photo: a drawing (SVG) may carry other files of this computer into the upload.
    if (pictureKind(selfie) == PictureKind::other) {
        setErrorMessage(notRasterPhotoMessage());
        co_return;
    }

    // Decoding a camera photo takes long enough to stall the window.
    QFuture<std::optional<QByteArray>> compressing =
        QtConcurrent::run([selfie] { return compressedJPEG(selfie, selfieJPEG); });
    // The worker has its own copy of the bytes and touches no member, so the model may go away
    // during this wait.
    const std::optional<QByteArray> jpeg = co_await compressing;
    if (!self)
        co_return;
    // Another action may have begun while the photo was being compressed.
    if (m_isWorking)
        co_return;
    if (!jpeg) {
        setErrorMessage(unreadablePhotoMessage());
        co_return;
    }

    if (!m_client)
        co_return;
    setErrorMessage(std::nullopt);
    setWorking(true);
    const quint64 signOuts = m_signOuts;
    // Carries the decision out of the handlers: C++ allows no `co_await` inside a catch block, so
    // the poll can only start after it.
    bool startPoll = false;
    try {
        QCoro::Task<BlobStatus> uploading = m_client->generateBlob(*jpeg);
        co_await uploading;
        startPoll = true;
    } catch (const APIError &error) {
        if (!self)
            co_return;
        setWorking(false);
        // A job already under way: wait for it like for our own.
        if (error.kind == APIError::Kind::server && error.status == 409)
            startPoll = true;
        else
            show(error);
    } catch (...) {
        if (!self)
            co_return;
        setWorking(false);
        setErrorMessage(otherFailureMessage());
    }
    if (!self || !startPoll)
        co_return;
    // `poll` raises the flag again itself. Lowering it here also ends the work when the sign-out
    // check below returns.
    setWorking(false);
    if (m_signOuts != signOuts)
        co_return;
    QCoro::Task<> polling = poll();
    co_await polling;
}

QCoro::Task<> BlobModel::poll()
{
    QPointer<BlobModel> self(this);
    // The job is the signed-in user's: a sign-out ends the poll quietly.
    const quint64 signOuts = m_signOuts;
    // Reads a member through `this`, so call it only after `self` was found alive.
    const auto signedOut = [&] { return m_signOuts != signOuts; };
    setWorking(true);
    // Each round waits before it asks, so even the first status request comes after a wait.
    for (int attempt = 0;; ++attempt) {
        {
            // An early end of the wait is no error: the poll goes on.
            const Platform::WaitHandle wait = m_waits->start(pollInterval, Platform::Wait::Clock::monotonic);
            auto fired = qCoro(wait.get(), &Platform::Wait::fired);
            co_await fired;
        }
        if (!self)
            co_return;
        // A client that is gone ends the poll like a sign-out does, without a message.
        if (signedOut() || !m_client) {
            setWorking(false);
            co_return;
        }
        QCoro::Task<std::optional<BlobStatus>> asking = askStatus(m_client);
        const std::optional<BlobStatus> status = co_await asking;
        if (!self)
            co_return;
        if (signedOut()) {
            setWorking(false);
            co_return;
        }

        // A failed request counts like a pending job.
        const BlobStatus::Kind kind = status ? status->status : BlobStatus::Kind::pending;
        // Names each kind and has no `default`: a kind left out would go round again without the
        // `maxPolls` limit.
        switch (kind) {
        case BlobStatus::Kind::pending:
            // With a `maxPolls` of 3, for example, pending answers at attempts 0 and 1 go round
            // again and the one at attempt 2 gives up, after three requests. Failed requests use
            // up attempts too.
            if (attempt + 1 >= maxPolls) {
                setErrorMessage(tooSlowMessage());
                setWorking(false);
                co_return;
            }
            continue;
        case BlobStatus::Kind::ready: {
            setErrorMessage(std::nullopt);
            // The new blob may come under the old path: the cache must not keep the old picture.
            if (m_images && status->blob) {
                QCoro::Task<> forgetting = m_images->forget(*status->blob);
                co_await forgetting;
                if (!self)
                    co_return;
            }
            // A copy: the model may go while the callback runs.
            const OnChange onChange = m_onChange;
            if (onChange) {
                QCoro::Task<> changing = onChange();
                co_await changing;
                if (!self)
                    co_return;
            }
            // Lowered last, so the other actions stay shut out until the old picture is forgotten
            // and the callback has finished.
            setWorking(false);
            co_return;
        }
        // No blob counts as a failure here, because the callers above start a poll only after a
        // job was accepted, already under way or found pending.
        case BlobStatus::Kind::none:
        case BlobStatus::Kind::failed:
            setErrorMessage(buildFailedMessage());
            setWorking(false);
            co_return;
        }
    }
}

QCoro::Task<> BlobModel::resumeIfPending()
{
    if (m_isWorking)
        co_return;
    QPointer<BlobModel> self(this);
    const quint64 signOuts = m_signOuts;
    QCoro::Task<std::optional<BlobStatus>> asking = askStatus(m_client);
    const std::optional<BlobStatus> status = co_await asking;
    // Only a pending job leads on to the poll. A failed request, a finished job or a sign-out
    // meanwhile ends here with no message and without the flag ever being raised.
    if (!self || !status || status->status != BlobStatus::Kind::pending || m_signOuts != signOuts)
        co_return;
    QCoro::Task<> polling = poll();
    co_await polling;
}

QCoro::Task<> BlobModel::remove()
{
    if (m_isWorking || !m_client)
        co_return;
    QPointer<BlobModel> self(this);
    setWorking(true);
    try {
        QCoro::Task<> removing = m_client->deleteBlob();
        co_await removing;
    } catch (const APIError &error) {
        if (!self)
            co_return;
        show(error);
        setWorking(false);
        co_return;
    } catch (...) {
        if (!self)
            co_return;
        setErrorMessage(otherFailureMessage());
        setWorking(false);
        co_return;
    }
    if (!self)
        co_return;
    // The blob is gone from the server at this point, so an older error is cleared, while the flag
    // stays up until the callback is through.
    setErrorMessage(std::nullopt);
    const OnChange onChange = m_onChange;
    if (onChange) {
        QCoro::Task<> changing = onChange();
        co_await changing;
        if (!self)
            co_return;
    }
    setWorking(false);
}

// The returned task is dropped on purpose in these three: a QCoro task starts running when called
// and goes on after its `Task` object is destroyed. The outcome shows only through the model's
// properties and the callback.
void BlobModel::startGenerate(const QByteArray &selfie) { generate(selfie); }
void BlobModel::startResumeIfPending() { resumeIfPending(); }
void BlobModel::startRemove() { remove(); }

} // namespace Morvane
