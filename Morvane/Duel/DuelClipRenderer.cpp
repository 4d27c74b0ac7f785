#include "Morvane/Duel/DuelClipRenderer.h"

#include "Morvane/Duel/ClipEncoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>

Q_LOGGING_CATEGORY(lcDuelClip, "app.morvane.duel.clip")

namespace Morvane {

namespace {
constexpr size_t queueCapacity = 4;
} // namespace

struct DuelClipRenderer::Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QImage> frames;
    bool cancelled = false;
};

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

bool DuelClipRenderer::isRunning() const
{
    return m_worker.joinable();
}

bool DuelClipRenderer::render(const DuelClipPlayer &left, const DuelClipPlayer &right,
                              double duration, const QString &file)
{
    if (isRunning() || !std::isfinite(duration) || duration < 0 || duration > 3600 || file.isEmpty())
        return false;
    m_left = left;
    m_right = right;
    m_file = file;
    m_frames = frameCount(duration);
    m_produced = 0;
    m_frameFailed = false;
    m_shared = std::make_shared<Shared>();

    QFile::remove(file); // an old clip never stands in for this one
    const QByteArray part = QFile::encodeName(file + QStringLiteral(".part"));
    const QByteArray target = QFile::encodeName(file);
    const int frames = m_frames;
    QPointer<DuelClipRenderer> self(this);
    // The worker gets its inputs by value and speaks to this object only through queued calls.
    m_worker = std::thread([shared = m_shared, part, target, frames, self] {
        const auto post = [&](auto call) {
            QMetaObject::invokeMethod(self.data(), call, Qt::QueuedConnection);
        };
        bool success = false;
        {
            // Loaded here, off the main thread: the encoder's libraries take a while to come in.
            const std::unique_ptr<ClipEncoder> encoder = ClipEncoder::make(width, height, framesPerSecond);
            success = encoder && encoder->open(part);
            for (int i = 0; success && i < frames; ++i) {
                QImage image;
                {
                    std::unique_lock lock(shared->mutex);
                    shared->changed.wait(lock, [&] { return shared->cancelled || !shared->frames.empty(); });
                    if (shared->cancelled) {
                        success = false;
                        break;
                    }
                    image = std::move(shared->frames.front());
                    shared->frames.pop_front();
                }
                success = encoder->encode(image, i);
                if (success)
                    post([self, i] { if (self) self->frameEncoded(i); });
            }
            if (success) {
                std::lock_guard lock(shared->mutex);
                success = !shared->cancelled;
            }
            if (success)
                success = encoder->finish();
        }
        if (success && std::rename(part.constData(), target.constData()) != 0) {
            qCWarning(lcDuelClip) << "rename failed";
            success = false;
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
        if (m_shared->cancelled || m_shared->frames.size() >= queueCapacity)
            return; // the next encoded frame calls again
    }
    QImage image = DuelClipScene(m_left, m_right, double(m_produced) / framesPerSecond).image(2);
    if (image.isNull() || image.width() != width || image.height() != height) {
        m_frameFailed = true;
        cancel();
        return;
    }
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->frames.push_back(std::move(image));
    }
    m_shared->changed.notify_one();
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
    }
    m_shared.reset();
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
    if (wasRunning) {
        Q_EMIT failed(Failure::cancelled);
        Q_EMIT runningChanged();
    }
}

} // namespace Morvane
