#pragma once

#include "Morvane/ProofsCore/AuthImageLoader.h"
#include "Platform/Waits.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace Morvane {

class APIClient;
struct APIError;

// The avatar section's model: turns a selfie into a blob avatar on the server (downscale,
// upload, poll the job), removes it on request, and turns every failure into a German text.
// Lives on the main thread. `isWorking` is the one guard against overlapping actions.
class BlobModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    // Null when there is no error.
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue NOTIFY errorMessageChanged)

public:
    // Awaited on the main thread after the avatar was made or removed (the section refreshes the day).
    using OnChange = std::function<QCoro::Task<>()>;

    // Without a client (or once it is gone) the actions do nothing. A sign-out ends a poll.
    BlobModel(APIClient *client, OnChange onChange, QObject *parent = nullptr);

    bool isWorking() const { return m_isWorking; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    QVariant errorMessageValue() const;

    // The waits between status requests; the system's by default. `waits` must outlive the model.
    void setWaits(Platform::WaitSource *waits) { m_waits = waits; }
    // The image cache, told to forget the blob's path when a new blob is ready.
    void setImages(AuthImageLoader *images) { m_images = images; }

    // Each never fails: every outcome ends in the two properties. They stop at once while
    // `isWorking` is set, and end quietly when the model is deleted meanwhile.
    QCoro::Task<> generate(QByteArray selfie);
    QCoro::Task<> resumeIfPending();
    QCoro::Task<> remove();

    // For the view: start the action and return.
    Q_INVOKABLE void startGenerate(const QByteArray &selfie);
    Q_INVOKABLE void startResumeIfPending();
    Q_INVOKABLE void startRemove();

    static constexpr std::chrono::milliseconds pollInterval = std::chrono::seconds(3);
    static constexpr int maxPolls = 60;

    static QString unreadablePhotoMessage();
    static QString notRasterPhotoMessage();
    static QString tooSlowMessage();
    static QString buildFailedMessage();
    static QString otherFailureMessage();
    // The text of a failed upload or removal; nothing when the text is to stay as it is.
    static std::optional<QString> message(const APIError &error);

Q_SIGNALS:
    void isWorkingChanged();
    void errorMessageChanged();

private:
    QCoro::Task<> poll();
    void setWorking(bool working);
    void setErrorMessage(std::optional<QString> message);
    void show(const APIError &error);

    QPointer<APIClient> m_client;
    QPointer<AuthImageLoader> m_images;
    OnChange m_onChange;
    Platform::WaitSource *m_waits = &Platform::WaitSource::system();
    quint64 m_signOuts = 0; // sign-outs the client announced so far
    bool m_isWorking = false;
    std::optional<QString> m_errorMessage;
};

} // namespace Morvane
