#pragma once

// The duel clip's encoder: H.264 frames into an MP4 file. It lives in a module of its own
// (ClipEncoderFfmpeg.cpp), loaded on the first render, so FFmpeg costs a start nothing.

#include <QByteArray>

#include <memory>

class QImage;

namespace Morvane {

class ClipEncoder
{
public:
    virtual ~ClipEncoder() = default;
    // Each false has been logged; the encoder is then done with.
    virtual bool open(const QByteArray &path) = 0;
    virtual bool encode(const QImage &image, int index) = 0; // Format_RGB32, the opened size
    virtual bool finish() = 0;

    // Loads the module on first use (from any thread); null, logged, when it cannot be loaded.
    static std::unique_ptr<ClipEncoder> make(int width, int height, int framesPerSecond);
};

} // namespace Morvane
