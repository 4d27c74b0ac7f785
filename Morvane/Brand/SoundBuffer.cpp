/*
 * Turns the bytes of a wave file into float samples and brings them to the one format the mixer
 * can add up. Decoding walks the file's chunks, takes the sample layout from the format chunk and
 * uses it to read the data chunk that must follow. Conversion then works on the decoded buffer
 * alone, copying frames when the rate already fits and filtering them otherwise. The functions
 * share no state, and each reports failure as an empty optional.
 */
#include "Morvane/Brand/SoundBuffer.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace SoundDecoding {

namespace {

constexpr quint16 formatPcm = 1;
constexpr quint16 formatFloat = 3;
constexpr quint16 formatExtensible = 0xFFFE;

struct WaveFormat
{
    quint16 tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

quint16 u16(const char *p)
{
    // Wave files store numbers in little-endian order; this reads them on any host, at addresses
    // that need not be aligned.
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

std::optional<WaveFormat> readFormat(const char *p, quint32 size)
{
    // The fields read below end at byte 16, and the caller has checked only that `size` bytes
    // exist.
    if (size < 16)
        return std::nullopt;
    WaveFormat f;
    f.tag = u16(p);
    f.channels = u16(p + 2);
    // Capped so that a huge rate cannot turn negative as an int; the range check below then
    // refuses it.
    f.sampleRate = int(std::min<quint32>(u32(p + 4), std::numeric_limits<int>::max()));
    f.blockAlign = u16(p + 12);
    f.bits = u16(p + 14);
    if (f.tag == formatExtensible) {
        // The extensible header is 40 bytes long and keeps the real tag in its sub-format field.
        if (size < 40)
            return std::nullopt;
        f.tag = u16(p + 24); // first two bytes of the sub-format GUID
    }
    // The width must suit the tag, because `sampleAt` picks its reading from these two alone. The
    // block size must match as well: 24-bit stereo needs 2 × 24 / 8 = 6 bytes. It therefore cannot
    // be zero when `decodeWave` divides by it.
    const bool pcm = f.tag == formatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.tag == formatFloat && (f.bits == 32 || f.bits == 64);
    if ((!pcm && !flt) || f.channels < 1 || f.channels > 32 || f.sampleRate < 1 || f.sampleRate > 768000
        || f.blockAlign != f.channels * f.bits / 8)
        return std::nullopt;
    return f;
}

float sampleAt(const WaveFormat &f, const char *p)
{
    if (f.tag == formatFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, 4);
            return qFromLittleEndian(v);
        }
        double v;
        std::memcpy(&v, p, 8);
        return float(qFromLittleEndian(v));
    }
    switch (f.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
        // about 0.992.
        return (quint8(*p) - 128) / 128.0f;
    case 16:
        return qint16(u16(p)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of a 32-bit word so that their sign bit becomes its sign
        // bit. FF FF FF becomes -256, which divided by 2^31 is the smallest negative step.
        const qint32 v = qint32((quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16) << 8);
        return float(v / 2147483648.0);
    }
    default:
        return float(qint32(u32(p)) / 2147483648.0);
    }
}

double windowedSinc(double x, int halfTaps)
{
    if (std::abs(x) >= halfTaps)
        return 0;
    const double pi = std::numbers::pi;
    // At zero the quotient would be 0/0, so its limit, 1, is used.
    const double sinc = x == 0 ? 1 : std::sin(pi * x) / (pi * x);
    return sinc * 0.5 * (1 + std::cos(pi * x / halfTaps)); // Hann window
}

} // namespace

std::optional<SoundBuffer> decodeWave(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return std::nullopt;

    std::optional<WaveFormat> format;
    qsizetype pos = 12;
    while (pos + 8 <= size) {
        const char *id = data + pos;
        const quint32 chunkSize = u32(data + pos + 4);
        const qsizetype body = pos + 8;
        // Compared with what is left of the file before the body is touched; the reads below rely
        // on it.
        if (qint64(chunkSize) > size - body)
            return std::nullopt; // chunk runs past the end of the file
        if (std::memcmp(id, "fmt ", 4) == 0) {
            format = readFormat(data + body, chunkSize);
            if (!format)
                return std::nullopt;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Without a format chunk before it, the data cannot be interpreted.
            if (!format)
                return std::nullopt;
            // An incomplete last frame is dropped: 10 bytes in blocks of 4 give 2 frames.
            const qint64 frames = chunkSize / format->blockAlign;
            if (frames > std::numeric_limits<quint32>::max())
                return std::nullopt;
            SoundBuffer buffer;
            buffer.sampleRate = format->sampleRate;
            buffer.channels = format->channels;
            buffer.frameCapacity = frames;
            buffer.samples.resize(frames * format->channels);
            const int bytesPerSample = format->bits / 8;
            const char *p = data + body;
            for (qsizetype i = 0; i < buffer.samples.size(); ++i, p += bytesPerSample)
                buffer.samples[i] = sampleAt(*format, p);
            return buffer;
        }
        // Chunks are padded to an even length, and the pad byte is not in the size: a 5-byte body
        // moves the position by 6.
        pos = body + chunkSize + (chunkSize & 1);
    }
    return std::nullopt;
}

qint64 convertedCapacity(int sourceRate, qint64 sourceFrames, int targetRate)
{
    if (sourceRate <= 0)
        return 1024;
    // For 1000 frames at 22,050 Hz this is 2 × 1000 + 1024 = 3024.
    return qint64(double(targetRate) / sourceRate * double(sourceFrames)) + 1024;
}

std::optional<SoundBuffer> toEngineFormat(const SoundBuffer &source)
{
    if (source.channels < 1 || source.sampleRate < 1)
        return std::nullopt;
    const qint64 inFrames = source.frameLength();
    const auto in = [&](qint64 frame, int channel) {
        // A mono source answers for either output channel with its single sample.
        return source.samples[frame * source.channels + (source.channels == 1 ? 0 : channel)];
    };

    SoundBuffer out;
    out.sampleRate = engineRate;
    out.channels = engineChannels;
    out.frameCapacity = convertedCapacity(source.sampleRate, inFrames);

    // At the same rate only the channel layout changes, so the samples are copied without
    // filtering.
    if (source.sampleRate == engineRate) {
        out.samples.resize(inFrames * engineChannels);
        for (qint64 j = 0; j < inFrames; ++j)
            for (int c = 0; c < engineChannels; ++c)
                out.samples[j * engineChannels + c] = in(j, c);
    } else {
        // 22,050 Hz gives a step of 0.5, so 1000 input frames become 2000; 88,200 Hz gives 2 and
        // halves them.
        const double step = double(source.sampleRate) / engineRate; // input frames per output frame
        const qint64 outFrames = std::min(out.frameCapacity, qint64(std::floor(double(inFrames) / step)));
        // Below the lower of the two Nyquist limits; the kernel widens when the rate goes down.
        const double cutoff = std::min(1.0, double(engineRate) / source.sampleRate);
        constexpr int halfTaps = 16;
        // In input frames on each side: 16 when the rate goes up, 32 when 88,200 Hz is halved.
        const double reach = halfTaps / cutoff;
        out.samples.resize(outFrames * engineChannels);
        for (qint64 j = 0; j < outFrames; ++j) {
            const double t = double(j) * step;
            // The range is cut at both ends of the sound, so frames outside it count as silence.
            const qint64 first = std::max<qint64>(0, qint64(std::ceil(t - reach)));
            const qint64 last = std::min<qint64>(inFrames - 1, qint64(std::floor(t + reach)));
            double acc[engineChannels] = {};
            for (qint64 k = first; k <= last; ++k) {
                // The first factor stretches the kernel over more input frames when the rate goes
                // down; the second lowers its weights to match, so that the loudness stays the
                // same.
                const double w = windowedSinc((t - double(k)) * cutoff, halfTaps) * cutoff;
                for (int c = 0; c < engineChannels; ++c)
                    acc[c] += in(k, c) * w;
            }
            for (int c = 0; c < engineChannels; ++c)
                out.samples[j * engineChannels + c] = float(acc[c]);
        }
    }
    // Very short sounds can shrink to nothing: one frame at 96,000 Hz gives floor(1 / 2.18) = 0.
    if (out.frameLength() == 0)
        return std::nullopt;
    return out;
}

} // namespace SoundDecoding
