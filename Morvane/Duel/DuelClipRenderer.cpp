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
#include <map>
#include <mutex>
#include <vector>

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
// Converting a frame takes about as long as encoding one, so two threads share it.
constexpr int converterThreads = 2;
constexpr int convertedCapacity = converterThreads + 2;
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
    std::map<int, AVFrame *> converted;
    std::vector<AVFrame *> spareFrames;
    int framesMade = 0;
    bool cancelled = false; // by the owner
    bool failed = false;    // by the converter or the encoder

    bool stopped() const { return cancelled || failed; }

    ~Shared()
    {
        for (auto &[index, frame] : converted)
            av_frame_free(&frame);
        for (AVFrame *frame : spareFrames)
            av_frame_free(&frame);
    }
};

namespace {

struct Encoder
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    AVPacket *packet = nullptr;

    ~Encoder()
    {
        av_packet_free(&packet);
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
        packet = av_packet_alloc();
        if (!stream || !codec || !packet)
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
        // A short clip of flat shapes: a fast preset keeps it sharp at a fraction of the time and
        // memory of the default one. "superfast" skips the lookahead that held the encoder's
        // thread longest; the file grows to about 0.8 MB, which a 9-second share clip can afford.
        av_opt_set(codec->priv_data, "preset", "superfast", 0);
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

    bool send(AVFrame *frame, int index)
    {
        frame->pts = index;
        if (const int error = avcodec_send_frame(codec, frame); error < 0)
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

// RGB frames to the encoder's BT.709 YUV, on threads of their own beside the encoder's.
struct Converter
{
    SwsContext *scaler = nullptr;

    ~Converter() { sws_freeContext(scaler); }

    static bool fail(const char *call, int error)
    {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(error, text, sizeof text);
        qCWarning(lcDuelClip) << call << "failed:" << text;
        return false;
    }

    bool open()
    {
        constexpr int w = DuelClipRenderer::width, h = DuelClipRenderer::height;
        // QImage::Format_RGB32 lies in memory as B, G, R, 0xFF on little-endian machines. Same
        // size in and out: the filter only shapes the chroma's halving.
        scaler = sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr,
                                nullptr, nullptr);
        if (!scaler)
            return fail("sws_getContext", AVERROR(EINVAL));
        const int *bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // Full-range RGB in, limited-range BT.709 out, as the stream's tags say.
        if (const int error = sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16); error < 0)
            return fail("sws_setColorspaceDetails", error);
        return true;
    }

    static AVFrame *newFrame()
    {
        AVFrame *frame = av_frame_alloc();
        if (!frame)
            return nullptr;
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = DuelClipRenderer::width;
        frame->height = DuelClipRenderer::height;
        if (const int error = av_frame_get_buffer(frame, 0); error < 0) {
            fail("av_frame_get_buffer", error);
            av_frame_free(&frame);
        }
        return frame;
    }

    bool convert(const QImage &image, AVFrame *frame)
    {
        if (image.width() != DuelClipRenderer::width || image.height() != DuelClipRenderer::height
            || image.format() != QImage::Format_RGB32)
            return fail("frame", AVERROR(EINVAL));
        // The encoder may still hold a reference; then this gives the frame fresh buffers.
        if (const int error = av_frame_make_writable(frame); error < 0)
            return fail("av_frame_make_writable", error);
        const uint8_t *source[] = {image.constBits()};
        const int stride[] = {int(image.bytesPerLine())};
        if (sws_scale(scaler, source, stride, 0, image.height(), frame->data, frame->linesize) != image.height())
            return fail("sws_scale", AVERROR(EINVAL));
        return true;
    }
};

} // namespace

// A converter's thread: takes the next painted frame, hands it on converted (the encoder puts
// them back in order) and gives the image back for painting.
void DuelClipRenderer::convertFrames(Shared &shared, int frames)
{
    Converter converter;
    bool ok = converter.open();
    while (ok) {
        int index = 0;
        QImage image;
        AVFrame *frame = nullptr;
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
                frame = shared.spareFrames.back();
                shared.spareFrames.pop_back();
            } else {
                ++shared.framesMade;
            }
        }
        if (!frame)
            frame = Converter::newFrame();
        ok = frame && converter.convert(image, frame);
        {
            std::lock_guard lock(shared.mutex);
            shared.spare.push_back(std::move(image));
            if (ok)
                shared.converted.emplace(index, frame);
            else
                shared.failed = true;
        }
        shared.changed.notify_all();
        if (!ok)
            av_frame_free(&frame);
    }
    if (!ok) {
        std::lock_guard lock(shared.mutex);
        shared.failed = true;
        shared.changed.notify_all();
    }
}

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
    m_scene.emplace(left, right, 0);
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
            // Frames go painted → converted → encoded, each step on threads of its own, so the
            // converters work on the next frames while the encoder takes frame i.
            std::vector<std::thread> converters;
            for (int c = 0; success && c < converterThreads; ++c)
                converters.emplace_back([shared, frames] { convertFrames(*shared, frames); });
            for (int i = 0; success && i < frames; ++i) {
                AVFrame *frame = nullptr;
                {
                    std::unique_lock lock(shared->mutex);
                    shared->changed.wait(lock, [&] { return shared->stopped() || shared->converted.contains(i); });
                    if (shared->stopped()) {
                        success = false;
                        break;
                    }
                    frame = shared->converted.extract(i).mapped();
                }
                success = encoder.send(frame, i);
                {
                    std::lock_guard lock(shared->mutex);
                    shared->spareFrames.push_back(frame);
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
    m_shared->changed.notify_all(); // the converter and the encoder wait on one condition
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
