#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Decoded sound in memory: float samples, interleaved by channel.
struct SoundBuffer
{
    int sampleRate = 0;
    int channels = 0;
    QList<float> samples;
    // Frames the buffer may hold; a converted buffer reserves more than it fills.
    qint64 frameCapacity = 0;

    qint64 frameLength() const { return channels > 0 ? samples.size() / channels : 0; }
    bool hasFormat(int rate, int channelCount) const { return sampleRate == rate && channels == channelCount; }
};

namespace SoundDecoding {

inline constexpr int engineRate = 44100;
inline constexpr int engineChannels = 2;

// Decodes a RIFF/WAVE file (integer PCM of 8, 16, 24 or 32 bits, or 32/64-bit float, plain or
// extensible header) into float samples at the file's rate and channel count. Anything else, or a
// broken file, gives nothing.
std::optional<SoundBuffer> decodeWave(const QByteArray &bytes);

// Output capacity of a conversion: the rate ratio times the frames, truncated, plus 1024.
qint64 convertedCapacity(int sourceRate, qint64 sourceFrames, int targetRate = engineRate);

// Converts to the engine format (44,100 Hz stereo): windowed-sinc resampling, mono to both
// channels, the first two of more channels. Nothing when the result holds no frames.
std::optional<SoundBuffer> toEngineFormat(const SoundBuffer &source);

} // namespace SoundDecoding
