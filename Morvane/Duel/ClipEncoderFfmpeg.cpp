// The duel clip's H.264/MP4 encoder over FFmpeg, in a module of its own: FFmpeg and the codec
// libraries it pulls in (some eighty) are loaded when a clip is first rendered, not at every start.

#include "Morvane/Duel/ClipEncoder.h"

#include <QImage>
#include <QLoggingCategory>

#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

Q_LOGGING_CATEGORY(lcClipEncoder, "app.morvane.duel.clip")

namespace {

using Morvane::ClipEncoder;

// Calls must come in the order open(), encode() with rising indexes, finish(). Each image is
// converted into the one reused frame and sent to the codec, and drain() moves finished packets
// into the file. Pointers start out null, so the destructor can also clean up after an open() that
// stopped halfway.
class FfmpegClipEncoder final : public ClipEncoder
{
public:
    FfmpegClipEncoder(int width, int height, int framesPerSecond)
        : width(width), height(height), framesPerSecond(framesPerSecond)
    {
    }

private:
    const int width;
    const int height;
    const int framesPerSecond;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    // Belongs to `format` and is freed with it.
    AVStream *stream = nullptr;
    SwsContext *scaler = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;

public:
    ~FfmpegClipEncoder() override
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
        if (format) {
            // Still open only if finish() did not get as far as closing it.
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Returns false so that callers can log and leave in one statement.
    bool fail(const char *call, int error)
    {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(error, text, sizeof text);
        qCWarning(lcClipEncoder) << call << "failed:" << text;
        return false;
    }

    bool open(const QByteArray &path) override
    {
        int error = avformat_alloc_output_context2(&format, nullptr, "mp4", path.constData());
        if (error < 0 || !format)
            return fail("avformat_alloc_output_context2", error);
        // Chosen by name because the preset set below is an option of this encoder.
        const AVCodec *h264 = avcodec_find_encoder_by_name("libx264");
        if (!h264)
            return fail("avcodec_find_encoder_by_name", AVERROR_ENCODER_NOT_FOUND);
        stream = avformat_new_stream(format, nullptr);
        codec = avcodec_alloc_context3(h264);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!stream || !codec || !frame || !packet)
            return fail("allocation", AVERROR(ENOMEM));
        // YUV 4:2:0 halves the colour planes both ways and libx264 refuses odd sizes, so width and
        // height must be even.
        codec->width = width;
        codec->height = height;
        // One tick is one frame: at 30 frames per second, index 45 is shown at 1.5 seconds.
        codec->time_base = {1, framesPerSecond};
        codec->framerate = {framesPerSecond, 1};
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        // These are only tags for the player. The scaler does the conversion and must be set up to
        // match, or colours shift.
        codec->color_primaries = AVCOL_PRI_BT709;
        codec->color_trc = AVCOL_TRC_BT709;
        codec->colorspace = AVCOL_SPC_BT709;
        codec->color_range = AVCOL_RANGE_MPEG;
        // MP4 keeps the codec's parameter sets in the file header; the flag has to be set before
        // the codec is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // A short clip of flat shapes: the fast preset keeps it sharp at a fraction of the time
        // and memory of the default one.
        av_opt_set(codec->priv_data, "preset", "veryfast", 0);
        codec->thread_count = 4;
        if ((error = avcodec_open2(codec, h264, nullptr)) < 0)
            return fail("avcodec_open2", error);
        // Copied after opening, since the codec fills in its header data only then.
        if ((error = avcodec_parameters_from_context(stream->codecpar, codec)) < 0)
            return fail("avcodec_parameters_from_context", error);
        // Only a request: writing the header may choose a finer time base, so drain() rescales.
        stream->time_base = codec->time_base;
        if ((error = avio_open(&format->pb, path.constData(), AVIO_FLAG_WRITE)) < 0)
            return fail("avio_open", error);
        if ((error = avformat_write_header(format, nullptr)) < 0)
            return fail("avformat_write_header", error);

        // av_frame_get_buffer() works out the planes from these three values, so they come first.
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
        // The trailing arguments leave brightness, contrast and saturation unchanged; 1 << 16 is
        // 1.0 in fixed point.
        const int *bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // Full-range RGB in, limited-range BT.709 out, as the stream's tags say.
        if ((error = sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16)) < 0)
            return fail("sws_setColorspaceDetails", error);
        return true;
    }

    // Writes out the packets that are ready. EAGAIN means the codec wants more input and EOF that
    // its flush is complete, so both end the loop normally. The codec may hold frames back, so an
    // encode() call can succeed without writing a packet.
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
            // At 30 frames per second and a stream time base of 1/15360, tick 3 becomes 1536.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            error = av_interleaved_write_frame(format, packet);
            // Comes before the error check, so the packet is empty for reuse on either path.
            av_packet_unref(packet);
            if (error < 0)
                return fail("av_interleaved_write_frame", error);
        }
    }

    bool encode(const QImage &image, int index) override
    {
        // The scaler reads raw memory by the opened size and pixel layout, so another image must
        // not reach it.
        if (image.width() != codec->width || image.height() != codec->height
            || image.format() != QImage::Format_RGB32)
            return fail("frame", AVERROR(EINVAL));
        // The codec may still hold the previous picture's buffer; this gives the frame a buffer of
        // its own before it is overwritten.
        int error = av_frame_make_writable(frame);
        if (error < 0)
            return fail("av_frame_make_writable", error);
        const uint8_t *source[] = {image.constBits()};
        const int stride[] = {int(image.bytesPerLine())};
        // The return value is the number of rows written, so less than the full height is a
        // failure.
        if (sws_scale(scaler, source, stride, 0, image.height(), frame->data, frame->linesize) != codec->height)
            return fail("sws_scale", AVERROR(EINVAL));
        frame->pts = index;
        if ((error = avcodec_send_frame(codec, frame)) < 0)
            return fail("avcodec_send_frame", error);
        return drain();
    }

    bool finish() override
    {
        // A null frame starts the flush: the codec releases what it held back and accepts no
        // further frames.
        int error = avcodec_send_frame(codec, nullptr);
        if (error < 0)
            return fail("avcodec_send_frame", error);
        if (!drain())
            return false;
        // The trailer completes the MP4's index, so all packets must have been written before it.
        if ((error = av_write_trailer(format)) < 0)
            return fail("av_write_trailer", error);
        // Writes are buffered, so a full disk may show up only after the flush.
        avio_flush(format->pb);
        if (format->pb->error < 0)
            return fail("avio_flush", format->pb->error);
        // Also sets the pointer to null, which keeps the destructor from closing it again.
        if ((error = avio_closep(&format->pb)) < 0)
            return fail("avio_closep", error);
        return true;
    }
};

} // namespace

// C linkage keeps the name as the loader looks it up. The caller owns the returned encoder, and
// the module must stay loaded while it lives, since its code is there.
extern "C" Q_DECL_EXPORT Morvane::ClipEncoder *morvane_make_clip_encoder(int width, int height, int framesPerSecond)
{
    // libx264 reports its settings and statistics at the info level on stderr; warnings stay.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_WARNING); });
    return new FfmpegClipEncoder(width, height, framesPerSecond);
}
