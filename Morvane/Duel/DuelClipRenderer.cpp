#include "Morvane/Duel/DuelClipRenderer.h"

#include "Morvane/Duel/DuelClipEncoder.h"
#include "Platform/ModuleFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcDuelClip, "app.morvane.duel.clip")

namespace Morvane {

namespace {
constexpr size_t queueCapacity = 4;
// Converting a frame takes about as long as encoding one, so two threads share it.
constexpr int converterThreads = 2;
constexpr int convertedCapacity = converterThreads + 2;

constexpr auto moduleName = "libmorvane-clip-encoder.so";

// Loads the encoder module from the first of `folders` that holds it (never on the GUI thread:
// FFmpeg brings some eighty libraries). Null, with the reason logged, when it is missing, broken
// or of another version.
std::unique_ptr<DuelClipEncoder> loadEncoder(const QStringList &folders)
{
    const Platform::ModuleEntry found =
        Platform::findModuleEntry(folders, QString::fromLatin1(moduleName), "morvane_duel_clip_encoder");
    if (found.path.isEmpty()) {
        qCWarning(lcDuelClip) << "no encoder module in" << folders;
        return nullptr;
    }
    if (!found.entry) {
        qCWarning(lcDuelClip) << "encoder module unusable:" << found.error;
        return nullptr;
    }
    std::unique_ptr<DuelClipEncoder> encoder(reinterpret_cast<DuelClipEncoderFactory>(found.entry)(duelClipEncoderVersion));
    if (!encoder)
        qCWarning(lcDuelClip) << "encoder module" << found.path << "does not speak version" << duelClipEncoderVersion;
    return encoder;
}
} // namespace

struct DuelClipRenderer::Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    // Painted, waiting for the converter.
    std::deque<QImage> frames;
    // Images the converter is done with, painted again: a frame is 3.6 MB, and fresh ones cost
    // the kernel's zeroing of every page.
    std::vector<QImage> spare;
    int taken = 0; // frames taken by the converters so far
    // Converted, by index, waiting for the encoder; and the converted frames it is done with.
    std::map<int, std::unique_ptr<DuelClipFrame>> converted;
    std::vector<std::unique_ptr<DuelClipFrame>> spareFrames;
    int framesMade = 0;
    bool cancelled = false; // by the owner
    bool failed = false;    // by the converter or the encoder
    bool frameFailed = false; // a frame could not be converted

    bool stopped() const { return cancelled || failed; }
};

// A converter's thread: takes the next painted frame, hands it on converted (the encoder puts
// them back in order) and gives the image back for painting.
void DuelClipRenderer::convertFrames(Shared &shared, DuelClipEncoder &encoder, int frames)
{
    const std::unique_ptr<DuelClipConverter> converter = encoder.converter();
    bool ok = converter != nullptr;
    while (ok) {
        int index = 0;
        QImage image;
        std::unique_ptr<DuelClipFrame> frame;
        {
            std::unique_lock lock(shared.mutex);
            shared.changed.wait(lock, [&] {
                return shared.stopped() || shared.taken >= frames
                       || (!shared.frames.empty()
                           && (!shared.spareFrames.empty() || shared.framesMade < convertedCapacity));
            });
            if (shared.stopped() || shared.taken >= frames)
                return;
            index = shared.taken++;
            image = std::move(shared.frames.front());
            shared.frames.pop_front();
            if (!shared.spareFrames.empty()) {
                frame = std::move(shared.spareFrames.back());
                shared.spareFrames.pop_back();
            } else {
                ++shared.framesMade;
            }
        }
        ok = !converter->convert(image, frame);
        {
            std::lock_guard lock(shared.mutex);
            shared.spare.push_back(std::move(image));
            if (ok)
                shared.converted.emplace(index, std::move(frame));
            else
                shared.failed = shared.frameFailed = true;
        }
        shared.changed.notify_all();
    }
    if (!ok) {
        std::lock_guard lock(shared.mutex);
        shared.failed = true;
        shared.changed.notify_all();
    }
}

DuelClipRenderer::DuelClipRenderer(QObject *parent) : QObject(parent)
{
    // Quitting never leaves a worker writing behind the application's back.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &DuelClipRenderer::stopAndJoin);
}

DuelClipRenderer::~DuelClipRenderer()
{
    blockSignals(true); // nobody hears of a render ended by the renderer's own end
    stopAndJoin();
}

int DuelClipRenderer::frameCount(double duration)
{
    if (!std::isfinite(duration) || duration < 0 || duration > 3600)
        return 0;
    return int(std::round(duration * framesPerSecond));
}

QStringList DuelClipRenderer::encoderFolders(const QString &applicationFolder)
{
    return Platform::moduleFolders(applicationFolder, QStringLiteral(MORVANE_CLIP_ENCODER_BUILT));
}

void DuelClipRenderer::setApplicationFolder(const QString &folder)
{
    m_applicationFolder = folder;
}

bool DuelClipRenderer::isRunning() const
{
    return m_worker.joinable();
}

bool DuelClipRenderer::render(const DuelClipPlayer &left, const DuelClipPlayer &right,
                              double duration, const QString &file)
{
    if (isRunning() || !std::isfinite(duration) || duration < 0 || duration > 3600 || file.isEmpty())
        return false;
    m_scene.emplace(left, right, 0);
    m_file = file;
    m_frames = frameCount(duration);
    m_produced = 0;
    m_frameFailed = false;
    m_shared = std::make_shared<Shared>();

    QFile::remove(file); // an old clip never stands in for this one
    const QString partFile = file + QStringLiteral(".part");
    const QByteArray part = QFile::encodeName(partFile);
    const QByteArray target = QFile::encodeName(file);
    const int frames = m_frames;
    const QStringList folders = encoderFolders(
        m_applicationFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_applicationFolder);
    QPointer<DuelClipRenderer> self(this);
    // The worker gets its inputs by value and speaks to this object only through queued calls.
    m_worker = std::thread([shared = m_shared, partFile, part, target, frames, folders, self] {
        const auto post = [&](auto call) {
            QMetaObject::invokeMethod(self.data(), call, Qt::QueuedConnection);
        };
        bool success = false;
        {
            // Loaded here, at the first render, and not at start-up.
            const std::unique_ptr<DuelClipEncoder> encoder = loadEncoder(folders);
            // The clip shows people: only the user may read it. Made here, the encoder's write
            // keeps the mode.
            const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0) {
                success = ::fchmod(fd, 0600) == 0;
                ::close(fd);
            }
            success = success && encoder && !encoder->open(QSize(width, height), framesPerSecond, partFile);
            // Frames go painted → converted → encoded, each step on threads of its own, so the
            // converters work on the next frames while the encoder takes frame i.
            std::vector<std::thread> converters;
            for (int c = 0; success && c < converterThreads; ++c)
                converters.emplace_back([shared, &encoder, frames] { convertFrames(*shared, *encoder, frames); });
            for (int i = 0; success && i < frames; ++i) {
                std::unique_ptr<DuelClipFrame> frame;
                {
                    std::unique_lock lock(shared->mutex);
                    shared->changed.wait(lock, [&] { return shared->stopped() || shared->converted.contains(i); });
                    if (shared->stopped()) {
                        success = false;
                        break;
                    }
                    frame = std::move(shared->converted.extract(i).mapped());
                }
                success = !encoder->encode(*frame, i);
                {
                    std::lock_guard lock(shared->mutex);
                    shared->spareFrames.push_back(std::move(frame));
                    if (!success)
                        shared->failed = true;
                }
                shared->changed.notify_all();
                if (success)
                    post([self, i] { if (self) self->frameEncoded(i); });
            }
            {
                std::lock_guard lock(shared->mutex);
                if (!success)
                    shared->failed = true; // the converters stop waiting for frames
            }
            shared->changed.notify_all();
            for (std::thread &converter : converters)
                converter.join();
            if (success) {
                std::lock_guard lock(shared->mutex);
                success = !shared->stopped();
            }
            if (success)
                success = !encoder->finish();
        }
        if (success) {
            // Under the lock: once a cancel has returned (a sign-out), no clip appears any more.
            std::lock_guard lock(shared->mutex);
            if (shared->stopped()) {
                success = false;
            } else if (std::rename(part.constData(), target.constData()) != 0) {
                qCWarning(lcDuelClip) << "rename failed";
                success = false;
            }
        }
        if (!success)
            std::remove(part.constData());
        post([self, success] { if (self) self->workerDone(success); });
    });
    Q_EMIT runningChanged();
    produce();
    return true;
}

void DuelClipRenderer::cancel()
{
    if (!m_shared)
        return;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->cancelled = true;
        m_shared->frames.clear();
    }
    m_shared->changed.notify_all();
}

// Paints one frame into the queue while it has room, then gives the event loop a turn before the
// next: the interface never waits for more than one frame's painting.
void DuelClipRenderer::produce()
{
    if (!isRunning() || m_produced >= m_frames)
        return;
    {
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->stopped() || m_shared->frames.size() >= queueCapacity)
            return; // the next encoded frame calls again
    }
    QImage image;
    {
        std::lock_guard lock(m_shared->mutex);
        if (!m_shared->spare.empty()) {
            image = std::move(m_shared->spare.back());
            m_shared->spare.pop_back();
        }
    }
    if (image.isNull())
        image = QImage(width, height, QImage::Format_RGB32);
    m_scene->setTime(double(m_produced) / framesPerSecond);
    if (!m_scene->paintInto(image)) {
        m_frameFailed = true;
        cancel();
        return;
    }
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->frames.push_back(std::move(image));
    }
    m_shared->changed.notify_all(); // the converters and the encoder wait on one condition
    ++m_produced;
    scheduleProduce();
}

void DuelClipRenderer::scheduleProduce()
{
    if (m_produceScheduled)
        return;
    m_produceScheduled = true;
    // A timer, not a queued call: it waits behind input and the encoder's queued reports.
    QTimer::singleShot(0, this, [this] {
        m_produceScheduled = false;
        produce();
    });
}

void DuelClipRenderer::frameEncoded(int index)
{
    if (!isRunning())
        return;
    Q_EMIT progress(double(index + 1) / m_frames);
    scheduleProduce();
}

void DuelClipRenderer::workerDone(bool success)
{
    if (!isRunning())
        return;
    m_worker.join(); // the worker has returned from its last step
    bool cancelled = false;
    {
        std::lock_guard lock(m_shared->mutex);
        cancelled = m_shared->cancelled;
        m_frameFailed = m_frameFailed || m_shared->frameFailed;
    }
    m_shared.reset();
    m_scene.reset();
    if (success)
        Q_EMIT finished(m_file);
    else
        Q_EMIT failed(m_frameFailed ? Failure::frame : cancelled ? Failure::cancelled : Failure::writer);
    Q_EMIT runningChanged();
}

void DuelClipRenderer::stopAndJoin()
{
    cancel();
    const bool wasRunning = m_worker.joinable();
    if (wasRunning)
        m_worker.join();
    m_shared.reset();
    m_scene.reset();
    if (wasRunning) {
        Q_EMIT failed(Failure::cancelled);
        Q_EMIT runningChanged();
    }
}

} // namespace Morvane
