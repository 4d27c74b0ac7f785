#include "Morvane/Duel/DuelClipRenderer.h"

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

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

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

namespace {

struct Encoder
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    SwsContext *scaler = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;

    ~Encoder()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    bool fail(const char *call, int error)
    {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(error, text, sizeof text);
        qCWarning(lcDuelClip) << call << "failed:" << text;
        return false;
    }

    bool open(const QByteArray &path)
    {
        int error = avformat_alloc_output_context2(&format, nullptr, "mp4", path.constData());
        if (error < 0 || !format)
            return fail("avformat_alloc_output_context2", error);
        const AVCodec *h264 = avcodec_find_encoder_by_name("libx264");
        if (!h264)
            return fail("avcodec_find_encoder_by_name", AVERROR_ENCODER_NOT_FOUND);
        stream = avformat_new_stream(format, nullptr);
        codec = avcodec_alloc_context3(h264);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!stream || !codec || !frame || !packet)
            return fail("allocation", AVERROR(ENOMEM));
        codec->width = DuelClipRenderer::width;
        codec->height = DuelClipRenderer::height;
        codec->time_base = {1, DuelClipRenderer::framesPerSecond};
        codec->framerate = {DuelClipRenderer::framesPerSecond, 1};
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->color_primaries = AVCOL_PRI_BT709;
        codec->color_trc = AVCOL_TRC_BT709;
        codec->colorspace = AVCOL_SPC_BT709;
        codec->color_range = AVCOL_RANGE_MPEG;
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // A short clip of flat shapes: the fast preset keeps it sharp at a fraction of the time
        // and memory of the default one.
        av_opt_set(codec->priv_data, "preset", "veryfast", 0);
        codec->thread_count = 4;
        if ((error = avcodec_open2(codec, h264, nullptr)) < 0)
            return fail("avcodec_open2", error);
        if ((error = avcodec_parameters_from_context(stream->codecpar, codec)) < 0)
            return fail("avcodec_parameters_from_context", error);
        stream->time_base = codec->time_base;
        if ((error = avio_open(&format->pb, path.constData(), AVIO_FLAG_WRITE)) < 0)
            return fail("avio_open", error);
        if ((error = avformat_write_header(format, nullptr)) < 0)
            return fail("avformat_write_header", error);

        frame->format = codec->pix_fmt;
        frame->width = codec->width;
        frame->height = codec->height;
        if ((error = av_frame_get_buffer(frame, 0)) < 0)
            return fail("av_frame_get_buffer", error);
        // QImage::Format_RGB32 lies in memory as B, G, R, 0xFF on little-endian machines.
        scaler = sws_getContext(codec->width, codec->height, AV_PIX_FMT_BGRA, codec->width,
                                codec->height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr,
                                nullptr);
        if (!scaler)
            return fail("sws_getContext", AVERROR(EINVAL));
        const int *bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // Full-range RGB in, limited-range BT.709 out, as the stream's tags say.
        if ((error = sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16)) < 0)
            return fail("sws_setColorspaceDetails", error);
        return true;
    }

    bool drain()
    {
        for (;;) {
            int error = avcodec_receive_packet(codec, packet);
            if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
                return true;
            if (error < 0)
                return fail("avcodec_receive_packet", error);
            // Every frame lasts one tick; without it the last frame adds nothing to the length.
            if (packet->duration <= 0)
                packet->duration = 1;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            error = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (error < 0)
                return fail("av_interleaved_write_frame", error);
        }
    }

    bool encode(const QImage &image, int index)
    {
        if (image.width() != codec->width || image.height() != codec->height
            || image.format() != QImage::Format_RGB32)
            return fail("frame", AVERROR(EINVAL));
        int error = av_frame_make_writable(frame);
        if (error < 0)
            return fail("av_frame_make_writable", error);
        const uint8_t *source[] = {image.constBits()};
        const int stride[] = {int(image.bytesPerLine())};
        if (sws_scale(scaler, source, stride, 0, image.height(), frame->data, frame->linesize) != codec->height)
            return fail("sws_scale", AVERROR(EINVAL));
        frame->pts = index;
        if ((error = avcodec_send_frame(codec, frame)) < 0)
            return fail("avcodec_send_frame", error);
        return drain();
    }

    bool finish()
    {
        int error = avcodec_send_frame(codec, nullptr);
        if (error < 0)
            return fail("avcodec_send_frame", error);
        if (!drain())
            return false;
        if ((error = av_write_trailer(format)) < 0)
            return fail("av_write_trailer", error);
        avio_flush(format->pb);
        if (format->pb->error < 0)
            return fail("avio_flush", format->pb->error);
        if ((error = avio_closep(&format->pb)) < 0)
            return fail("avio_closep", error);
        return true;
    }
};

} // namespace

DuelClipRenderer::DuelClipRenderer(QObject *parent) : QObject(parent)
{
    // libx264 reports its settings and statistics at the info level on stderr; warnings stay.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_WARNING); });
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
            Encoder encoder;
            success = encoder.open(part);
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
                success = encoder.encode(image, i);
                if (success)
                    post([self, i] { if (self) self->frameEncoded(i); });
            }
            if (success) {
                std::lock_guard lock(shared->mutex);
                success = !shared->cancelled;
            }
            if (success)
                success = encoder.finish();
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
