#pragma once

// The duel clip's colour conversion and H.264 encoder behind a small interface. It is built as a
// module of its own (libmorvane-clip-encoder.so), the only part of Morvane that links FFmpeg: the
// renderer loads it at the first render, so FFmpeg's many codec libraries never load at start-up.

#include "Morvane/Duel/DuelClipRenderer.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace Morvane {

// Raised whenever a class below changes: a module built against another layout is refused.
inline constexpr int duelClipEncoderVersion = 1;

// Empty on success.
using DuelClipResult = std::optional<DuelClipRenderer::Failure>;

// A frame in the stream's colours, made by a converter and handed to the encoder.
class DuelClipFrame
{
public:
    virtual ~DuelClipFrame() = default;
};

// Turns painted frames into the stream's colours; used by one thread at a time.
class DuelClipConverter
{
public:
    virtual ~DuelClipConverter() = default;
    // `image` (the opened size, QImage::Format_RGB32) into `frame`, which is made when empty and
    // reused when not. Failure::frame for an image that cannot be converted.
    virtual DuelClipResult convert(const QImage &image, std::unique_ptr<DuelClipFrame> &frame) = 0;
};

// Writes one clip. open, encode and finish come from one thread; converters may work on others.
class DuelClipEncoder
{
public:
    virtual ~DuelClipEncoder() = default;
    // Starts writing `file` as H.264 yuv420p with BT.709 tags in MP4. Failure::writer when it cannot.
    virtual DuelClipResult open(QSize size, int framesPerSecond, const QString &file) = 0;
    // After a successful open, from any thread; null when the conversion cannot be set up.
    virtual std::unique_ptr<DuelClipConverter> converter() = 0;
    // Frame `index` of the clip (0, 1, 2 …); the frame may be reused as soon as this returns.
    virtual DuelClipResult encode(DuelClipFrame &frame, int index) = 0;
    // Flushes the encoder and closes the file; the clip is complete only when this succeeds.
    virtual DuelClipResult finish() = 0;
};

using DuelClipEncoderFactory = DuelClipEncoder *(*)(int version);

} // namespace Morvane

// The module's one entry point: a new encoder, owned by the caller, or null when `version` is not
// the module's own.
extern "C" Q_DECL_EXPORT Morvane::DuelClipEncoder *morvane_duel_clip_encoder(int version);
