// The encoder module: the duel clip's colour conversion through libswscale and its H.264 encoding
// through libavcodec (x264) into MP4 through libavformat. Loaded by the renderer at the first render.

#include "Morvane/Duel/DuelClipEncoder.h"

#include <QFile>
#include <QLoggingCategory>

#include <mutex>
#include <new>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

Q_LOGGING_CATEGORY(lcDuelClipEncoder, "app.morvane.duel.clip")

namespace Morvane {

namespace {

using Failure = DuelClipRenderer::Failure;

DuelClipResult fail(const char *call, int error, Failure failure = Failure::writer)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    qCWarning(lcDuelClipEncoder) << call << "failed:" << text;
    return failure;
}

struct Frame final : DuelClipFrame
{
    AVFrame *frame = nullptr;

    ~Frame() override { av_frame_free(&frame); }
};

// RGB frames to the encoder's BT.709 YUV; one per converting thread.
class Converter final : public DuelClipConverter
{
public:
    explicit Converter(QSize size) : m_size(size) {}
    ~Converter() override { sws_freeContext(m_scaler); }

    bool open()
    {
        const int w = m_size.width(), h = m_size.height();
        // QImage::Format_RGB32 lies in memory as B, G, R, 0xFF on little-endian machines. Same
        // size in and out: the filter only shapes the chroma's halving.
        m_scaler = sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr,
                                  nullptr, nullptr);
        if (!m_scaler) {
            fail("sws_getContext", AVERROR(EINVAL));
            return false;
        }
        const int *bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // Full-range RGB in, limited-range BT.709 out, as the stream's tags say.
        if (const int error = sws_setColorspaceDetails(m_scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16); error < 0) {
            fail("sws_setColorspaceDetails", error);
            return false;
        }
        return true;
    }

    DuelClipResult convert(const QImage &image, std::unique_ptr<DuelClipFrame> &made) override
    {
        if (image.size() != m_size || image.format() != QImage::Format_RGB32)
            return fail("frame", AVERROR(EINVAL), Failure::frame);
        if (!made) {
            auto fresh = std::make_unique<Frame>();
            fresh->frame = av_frame_alloc();
            if (!fresh->frame)
                return fail("av_frame_alloc", AVERROR(ENOMEM), Failure::frame);
            fresh->frame->format = AV_PIX_FMT_YUV420P;
            fresh->frame->width = m_size.width();
            fresh->frame->height = m_size.height();
            if (const int error = av_frame_get_buffer(fresh->frame, 0); error < 0)
                return fail("av_frame_get_buffer", error, Failure::frame);
            made = std::move(fresh);
        }
        AVFrame *frame = static_cast<Frame &>(*made).frame;
        // The encoder may still hold a reference; then this gives the frame fresh buffers.
        if (const int error = av_frame_make_writable(frame); error < 0)
            return fail("av_frame_make_writable", error, Failure::frame);
        const uint8_t *source[] = {image.constBits()};
        const int stride[] = {int(image.bytesPerLine())};
        if (sws_scale(m_scaler, source, stride, 0, image.height(), frame->data, frame->linesize) != image.height())
            return fail("sws_scale", AVERROR(EINVAL), Failure::frame);
        return {};
    }

private:
    QSize m_size;
    SwsContext *m_scaler = nullptr;
};

class Encoder final : public DuelClipEncoder
{
public:
    ~Encoder() override
    {
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        if (m_format) {
            if (m_format->pb)
                avio_closep(&m_format->pb);
            avformat_free_context(m_format);
        }
    }

    DuelClipResult open(QSize size, int framesPerSecond, const QString &file) override
    {
        if (m_format || size.isEmpty() || framesPerSecond <= 0)
            return fail("open", AVERROR(EINVAL));
        m_size = size;
        const QByteArray path = QFile::encodeName(file);
        int error = avformat_alloc_output_context2(&m_format, nullptr, "mp4", path.constData());
        if (error < 0 || !m_format)
            return fail("avformat_alloc_output_context2", error);
        const AVCodec *h264 = avcodec_find_encoder_by_name("libx264");
        if (!h264)
            return fail("avcodec_find_encoder_by_name", AVERROR_ENCODER_NOT_FOUND);
        m_stream = avformat_new_stream(m_format, nullptr);
        m_codec = avcodec_alloc_context3(h264);
        m_packet = av_packet_alloc();
        if (!m_stream || !m_codec || !m_packet)
            return fail("allocation", AVERROR(ENOMEM));
        m_codec->width = size.width();
        m_codec->height = size.height();
        m_codec->time_base = {1, framesPerSecond};
        m_codec->framerate = {framesPerSecond, 1};
        m_codec->pix_fmt = AV_PIX_FMT_YUV420P;
        m_codec->color_primaries = AVCOL_PRI_BT709;
        m_codec->color_trc = AVCOL_TRC_BT709;
        m_codec->colorspace = AVCOL_SPC_BT709;
        m_codec->color_range = AVCOL_RANGE_MPEG;
        if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
            m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // A short clip of flat shapes: a fast preset keeps it sharp at a fraction of the time and
        // memory of the default one. "superfast" skips the lookahead that held the encoder's
        // thread longest; the file grows to about 0.8 MB, which a 9-second share clip can afford.
        av_opt_set(m_codec->priv_data, "preset", "superfast", 0);
        m_codec->thread_count = 4;
        if ((error = avcodec_open2(m_codec, h264, nullptr)) < 0)
            return fail("avcodec_open2", error);
        if ((error = avcodec_parameters_from_context(m_stream->codecpar, m_codec)) < 0)
            return fail("avcodec_parameters_from_context", error);
        m_stream->time_base = m_codec->time_base;
        if ((error = avio_open(&m_format->pb, path.constData(), AVIO_FLAG_WRITE)) < 0)
            return fail("avio_open", error);
        if ((error = avformat_write_header(m_format, nullptr)) < 0)
            return fail("avformat_write_header", error);
        m_opened = true;
        return {};
    }

    std::unique_ptr<DuelClipConverter> converter() override
    {
        if (!m_opened)
            return nullptr;
        auto converter = std::make_unique<Converter>(m_size);
        return converter->open() ? std::move(converter) : nullptr;
    }

    DuelClipResult encode(DuelClipFrame &made, int index) override
    {
        if (!m_opened)
            return fail("encode", AVERROR(EINVAL));
        AVFrame *frame = static_cast<Frame &>(made).frame;
        frame->pts = index;
        if (const int error = avcodec_send_frame(m_codec, frame); error < 0)
            return fail("avcodec_send_frame", error);
        return drain();
    }

    DuelClipResult finish() override
    {
        if (!m_opened)
            return fail("finish", AVERROR(EINVAL));
        int error = avcodec_send_frame(m_codec, nullptr);
        if (error < 0)
            return fail("avcodec_send_frame", error);
        if (DuelClipResult drained = drain())
            return drained;
        if ((error = av_write_trailer(m_format)) < 0)
            return fail("av_write_trailer", error);
        avio_flush(m_format->pb);
        if (m_format->pb->error < 0)
            return fail("avio_flush", m_format->pb->error);
        if ((error = avio_closep(&m_format->pb)) < 0)
            return fail("avio_closep", error);
        m_opened = false;
        return {};
    }

private:
    DuelClipResult drain()
    {
        for (;;) {
            int error = avcodec_receive_packet(m_codec, m_packet);
            if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
                return {};
            if (error < 0)
                return fail("avcodec_receive_packet", error);
            // Every frame lasts one tick; without it the last frame adds nothing to the length.
            if (m_packet->duration <= 0)
                m_packet->duration = 1;
            av_packet_rescale_ts(m_packet, m_codec->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            error = av_interleaved_write_frame(m_format, m_packet);
            av_packet_unref(m_packet);
            if (error < 0)
                return fail("av_interleaved_write_frame", error);
        }
    }

    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_codec = nullptr;
    AVStream *m_stream = nullptr;
    AVPacket *m_packet = nullptr;
    QSize m_size;
    bool m_opened = false;
};

} // namespace

} // namespace Morvane

extern "C" Morvane::DuelClipEncoder *morvane_duel_clip_encoder(int version)
{
    if (version != Morvane::duelClipEncoderVersion)
        return nullptr;
    // libx264 reports its settings and statistics at the info level on stderr; warnings stay.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_WARNING); });
    return new (std::nothrow) Morvane::Encoder;
}
