/*
 * The player queues shared buffers on voices, and the output draws the mixed result through
 * `readData`. One mutex guards the voices, the volume and the silence count, since the two sides
 * may run on different threads. A sound needs both `schedule` and `play` to be heard, in either
 * order. Each read also keeps the count of silent frames, which new sounds and `stopAll` set back
 * to zero.
 */
#include "Morvane/Brand/SoundMixer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int channels = SoundDecoding::engineChannels;
// Two floats of four bytes each, so 8 bytes.
constexpr qint64 bytesPerFrame = channels * qint64(sizeof(float));
} // namespace

SoundMixer::SoundMixer(int voices, QObject *parent)
    : QIODevice(parent)
    , m_voices(voices)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered); // no read-ahead: it would only add latency
}

void SoundMixer::schedule(int voice, std::shared_ptr<const SoundBuffer> buffer)
{
    QMutexLocker lock(&m_mutex);
    if (voice < 0 || voice >= m_voices.size() || !buffer)
        return;
    // Only the pointer is queued, so several voices can play the same samples at once. A null
    // buffer or an unknown voice was turned away above.
    m_voices[voice].queue.append(std::move(buffer));
    m_silentFrames = 0;
    m_announced = false;
}

void SoundMixer::play(int voice)
{
    QMutexLocker lock(&m_mutex);
    // The flag stays set when the queue runs empty, so later buffers start without another call;
    // `stopAll` clears it.
    if (voice >= 0 && voice < m_voices.size())
        m_voices[voice].playing = true;
}

bool SoundMixer::isPlaying(int voice) const
{
    QMutexLocker lock(&m_mutex);
    return voice >= 0 && voice < m_voices.size() && m_voices[voice].playing;
}

int SoundMixer::pendingBuffers(int voice) const
{
    QMutexLocker lock(&m_mutex);
    return voice >= 0 && voice < m_voices.size() ? int(m_voices[voice].queue.size()) : 0;
}

void SoundMixer::stopAll()
{
    QMutexLocker lock(&m_mutex);
    for (Voice &v : m_voices) {
        v.queue.clear();
        v.position = 0;
        v.playing = false;
    }
    m_silentFrames = 0;
    m_announced = false;
}

void SoundMixer::setVolume(float volume)
{
    QMutexLocker lock(&m_mutex);
    m_volume = volume;
}

float SoundMixer::volume() const
{
    QMutexLocker lock(&m_mutex);
    return m_volume;
}

void SoundMixer::setSilenceLimit(qint64 frames)
{
    QMutexLocker lock(&m_mutex);
    m_silenceLimit = frames;
}

bool SoundMixer::isSilent() const
{
    QMutexLocker lock(&m_mutex);
    const bool empty = std::all_of(m_voices.cbegin(), m_voices.cend(), [](const Voice &v) { return v.queue.isEmpty(); });
    // With no limit set this is false even when nothing is scheduled.
    return empty && m_silenceLimit > 0 && m_silentFrames >= m_silenceLimit;
}

// One second is 44,100 × 8 = 352,800 bytes.
qint64 SoundMixer::bytesAvailable() const
{
    // An endless stream: there is always a second of sound (or silence) to read.
    return SoundDecoding::engineRate * bytesPerFrame + QIODevice::bytesAvailable();
}

qint64 SoundMixer::readData(char *data, qint64 maxSize)
{
    // Only whole frames are answered: a request for 20 bytes yields 2 frames, 16 bytes.
    const qint64 frames = maxSize / bytesPerFrame;
    auto *out = reinterpret_cast<float *>(data);
    // The voices add to what is in the memory, so it must start at zero.
    std::fill(out, out + frames * channels, 0.0f);

    QMutexLocker lock(&m_mutex);
    // Judged before mixing, so a read in which the last buffer ends still counts as sound.
    bool sounding = false;
    for (Voice &v : m_voices) {
        if (!v.queue.isEmpty())
            sounding = true; // waiting to play counts as well: the output must stay open for it
        if (!v.playing)
            continue;
        qint64 written = 0;
        // A read can cross buffers without a gap: with 256 frames wanted and 100 left in the
        // first, the next one supplies 156. An empty buffer takes 0 frames and is removed at once.
        while (written < frames && !v.queue.isEmpty()) {
            const SoundBuffer &buffer = *v.queue.first();
            const qint64 take = std::min(frames - written, buffer.frameLength() - v.position);
            // The offset assumes stereo frames, which is why buffers must be in the engine format.
            const float *in = buffer.samples.constData() + v.position * channels;
            float *dst = out + written * channels;
            for (qint64 i = 0; i < take * channels; ++i)
                dst[i] += in[i];
            written += take;
            v.position += take;
            if (v.position >= buffer.frameLength()) {
                v.queue.removeFirst();
                v.position = 0;
            }
        }
    }
    // Limited only after scaling, so a sum above 1 is not cut early: two voices at 0.9 with volume
    // 0.22 give 0.396.
    for (qint64 i = 0; i < frames * channels; ++i)
        out[i] = std::clamp(out[i] * m_volume, -1.0f, 1.0f);

    // The silence is counted from the read after the last sound's end, in frames handed to the
    // output: by the time it reaches the limit, the output has played the sound's tail.
    m_silentFrames = sounding ? 0 : m_silentFrames + frames;
    const bool announce = !m_announced && m_silenceLimit > 0 && m_silentFrames >= m_silenceLimit;
    if (announce)
        m_announced = true;
    // Unlocked before the signal: a directly connected slot that calls back into the mixer would
    // otherwise wait forever on this mutex.
    lock.unlock();
    if (announce)
        Q_EMIT fellSilent();
    return frames * bytesPerFrame;
}

qint64 SoundMixer::writeData(const char *, qint64)
{
    // The device is for reading only, so a write reports an error.
    return -1;
}
