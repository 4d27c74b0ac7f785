#pragma once

#include "Morvane/Brand/SoundBuffer.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class SoundMixer;
class SoundOutput;

// The application's short interface sounds. Views and models call `play` and `prepare`
// fire-and-forget on the main thread; all audio work runs on the player's own thread. The first
// request decodes every variant of every kind into memory (converted to 44,100 Hz stereo float)
// and starts the output; later requests pick a variant at random and schedule it on the next of
// four voices in turn. A failed start is not retried for 10 seconds. "SoundsOff" silences it all.
// After `idleStop` with nothing to play the output is closed (it would mix silence all day and keep
// the desktop's sound server busy); the next sound opens it again and plays whole.
class Sound : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Tap, Pop, Jump, Chime, Slot, Step, PackClose, Reveal };
    Q_ENUM(Kind)

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    struct Dependencies
    {
        // Makes the audio output; called once, with the object.
        std::function<std::unique_ptr<SoundOutput>()> makeOutput;
        // Monotonic clock of the back-off.
        Clock now;
        // A uniformly drawn index below the bound (the variant to play).
        std::function<qsizetype(qsizetype bound)> pick;
        // The "SoundsOff" setting, read on the calling thread before every request.
        std::function<bool()> soundsOff;
        // Folder of the sound files "<kind>-<n>.wav", n from 1 to 8.
        QString resourceDir;
    };
    static Dependencies systemDependencies();

    static constexpr int voiceCount = 4;
    static constexpr float volume = 0.22f;
    static constexpr std::chrono::seconds backOff{10};
    static constexpr int maxVariants = 8;
    static constexpr std::chrono::milliseconds idleStop{2500};

    // The one instance; it lives on the thread "morvane.sound" until the application ends.
    static Sound &shared();

    // An instance whose work runs on the thread it lives on (tests use their own thread).
    explicit Sound(Dependencies dependencies, QObject *parent = nullptr);
    ~Sound() override;

    // Main thread; both return at once and never fail.
    void play(Kind kind);
    void prepare();

    static const QList<Kind> &allKinds();
    // The kind's raw value is its name as written: "tap" ... "packClose", "reveal".
    static QString rawValue(Kind kind);
    static std::optional<Kind> kind(QStringView rawValue);

    // A sound file decoded and converted to the engine format, or nothing when it cannot be had.
    static std::optional<SoundBuffer> loadBuffer(const QString &path);

    // State on the player's thread, read by tests and diagnostics.
    bool isReady() const { return m_ready; }
    // The output was closed for want of sounds (it opens again on the next request).
    bool isIdle() const { return m_idle; }
    int nextVoice() const { return m_next; }
    qsizetype variantCount(Kind kind) const { return m_buffers.value(kind).size(); }
    const SoundMixer *mixer() const { return m_mixer; }

private:
    void playNow(Kind kind);
    bool ensureEngine();
    bool startEngine();
    void engineConfigurationChanged();
    void mixerFellSilent();
    QList<std::shared_ptr<const SoundBuffer>> loadVariants(Kind kind) const;

    Dependencies m_deps;
    SoundOutput *m_engine = nullptr; // child, created with the object
    SoundMixer *m_mixer = nullptr;   // child, holds the four voices once set up
    bool m_observing = false;
    int m_next = 0;
    QHash<Kind, QList<std::shared_ptr<const SoundBuffer>>> m_buffers;
    bool m_ready = false;
    bool m_idle = false;
    std::optional<std::chrono::steady_clock::time_point> m_failedAt;
};

// QML face of the sound player: `Sound.play(Sound.PackClose)`, `Sound.prepare()`.
class SoundQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Sound)
    QML_SINGLETON

public:
    enum Kind { Tap, Pop, Jump, Chime, Slot, Step, PackClose, Reveal };
    Q_ENUM(Kind)

    explicit SoundQml(QObject *parent = nullptr);

    Q_INVOKABLE void play(int kind);
    Q_INVOKABLE void prepare();
};
