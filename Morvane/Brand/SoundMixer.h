#pragma once

#include "Morvane/Brand/SoundBuffer.h"

#include <QIODevice>
#include <QList>
#include <QMutex>

#include <memory>

// The small mixer the audio output pulls from: a fixed number of voices, each playing the
// buffers scheduled on it one after the other, summed and scaled by the output volume into
// interleaved 32-bit float stereo at 44,100 Hz. It always answers a read in full, with silence
// where nothing plays, so the output keeps running between sounds; once it has answered
// `silenceLimit` frames in a row with nothing to play it announces `fellSilent` (once, from the
// thread that reads), so the player can close the output.
class SoundMixer : public QIODevice
{
    Q_OBJECT

public:
    explicit SoundMixer(int voices, QObject *parent = nullptr);

    int voiceCount() const { return int(m_voices.size()); }

    // Appends a buffer (engine format) to what the voice still has to play.
    void schedule(int voice, std::shared_ptr<const SoundBuffer> buffer);
    void play(int voice);
    bool isPlaying(int voice) const;
    // Buffers the voice has not finished yet (the one it is playing included).
    int pendingBuffers(int voice) const;
    // The output stopped: every voice stops and drops what it had scheduled.
    void stopAll();

    void setVolume(float volume);
    float volume() const;

    // Frames of silence in a row before `fellSilent`; 0 (the default) never announces.
    void setSilenceLimit(qint64 frames);
    // Nothing scheduled on any voice, and at least `silenceLimit` frames read since the last sound.
    bool isSilent() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

Q_SIGNALS:
    void fellSilent();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    struct Voice
    {
        QList<std::shared_ptr<const SoundBuffer>> queue;
        qint64 position = 0; // frames into queue.first()
        bool playing = false;
    };

    mutable QMutex m_mutex; // the output may pull from a thread of its own
    QList<Voice> m_voices;
    float m_volume = 1;
    qint64 m_silenceLimit = 0;
    qint64 m_silentFrames = 0; // read in a row with nothing scheduled on any voice
    bool m_announced = false;  // `fellSilent` was sent for this silence
};
