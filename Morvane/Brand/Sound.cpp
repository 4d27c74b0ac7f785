/*
 * Requests are checked against the settings switch on the calling thread, then queued to the
 * thread the object lives on, where the sounds are loaded, the output is started and a variant is
 * handed to the mixer. The output pulls from that mixer, and signals from both come back as queued
 * calls, so the player's own state needs no lock. `m_ready` says the set-up is done, `m_idle` that
 * the output was closed on purpose, and `m_failedAt` holds back a new try after a failed set-up.
 */
#include "Morvane/Brand/Sound.h"

#include "Morvane/Brand/SoundMixer.h"
#include "Morvane/Brand/SoundOutput.h"
#include "Platform/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Filled in by `shared`, because the post routine takes no arguments and has no other way to reach
// the thread.
QThread *soundThread = nullptr;

void stopSoundThread()
{
    // At the end of the application: let the player's thread delete the player and stop.
    if (soundThread) {
        // Leaving the event loop makes the thread emit `finished`, which deletes the player there.
        // The wait is bounded to 3 seconds so that a stuck output cannot hang the exit.
        soundThread->quit();
        soundThread->wait(3000);
    }
}

} // namespace

Sound::Dependencies Sound::systemDependencies()
{
    Dependencies deps;
    deps.makeOutput = [] { return std::make_unique<AudioSinkOutput>(); };
    deps.now = [] { return std::chrono::steady_clock::now(); };
    // The bound itself is excluded and must be above zero; `playNow` returns before drawing when a
    // kind has no variants.
    deps.pick = [](qsizetype bound) { return qsizetype(QRandomGenerator::global()->bounded(qint64(bound))); };
    // The switch of the settings screen, in the standard suite (requests come on the main thread).
    deps.soundsOff = [] { return Platform::SettingsStore::standard().boolValue(u"SoundsOff"_s, false); };
    deps.resourceDir = u":/Morvane/Sounds"_s;
    return deps;
}

Sound &Sound::shared()
{
    static Sound *instance = [] {
        auto *thread = new QThread;
        thread->setObjectName(u"morvane.sound"_s);
        // Created without a parent, since an object with a parent cannot be moved to another
        // thread. The output, already a child by now, moves along with it.
        auto *sound = new Sound(systemDependencies());
        sound->moveToThread(thread);
        // The direct connection runs the deletion on the finishing thread; a queued call would
        // wait for an event loop that has already ended.
        QObject::connect(thread, &QThread::finished, sound, [sound] { delete sound; }, Qt::DirectConnection);
        thread->start(QThread::HighPriority);
        soundThread = thread;
        qAddPostRoutine(stopSoundThread);
        return sound;
    }();
    return *instance;
}

Sound::Sound(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
{
    // Ownership passes from the unique pointer to the object tree, so the default destructor needs
    // no deletion of its own.
    std::unique_ptr<SoundOutput> output = m_deps.makeOutput();
    m_engine = output.release();
    m_engine->setParent(this);
}

Sound::~Sound() = default;

void Sound::play(Kind kind)
{
    // Checked when the sound is requested, so one already queued still plays if the setting
    // changes afterwards.
    if (m_deps.soundsOff())
        return;
    QMetaObject::invokeMethod(this, [this, kind] { playNow(kind); }, Qt::QueuedConnection);
}

void Sound::prepare()
{
    if (m_deps.soundsOff())
        return;
    QMetaObject::invokeMethod(this, [this] { ensureEngine(); }, Qt::QueuedConnection);
}

const QList<Sound::Kind> &Sound::allKinds()
{
    // `ensureEngine` loads the kinds from this list and `kind` searches it: a kind left out here
    // would have no buffers and stay silent.
    static const QList<Kind> kinds{Kind::Tap,  Kind::Pop,  Kind::Jump,      Kind::Chime,
                                   Kind::Slot, Kind::Step, Kind::PackClose, Kind::Reveal};
    return kinds;
}

QString Sound::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::Tap:
        return u"tap"_s;
    case Kind::Pop:
        return u"pop"_s;
    case Kind::Jump:
        return u"jump"_s;
    case Kind::Chime:
        return u"chime"_s;
    case Kind::Slot:
        return u"slot"_s;
    case Kind::Step:
        return u"step"_s;
    case Kind::PackClose:
        return u"packClose"_s;
    case Kind::Reveal:
        return u"reveal"_s;
    }
    return {};
}

std::optional<Sound::Kind> Sound::kind(QStringView rawValue)
{
    // The match is exact, case included: "packClose" is found, "packclose" gives nothing.
    for (Kind k : allKinds()) {
        if (Sound::rawValue(k) == rawValue)
            return k;
    }
    return std::nullopt;
}

void Sound::playNow(Kind kind)
{
    if (!ensureEngine())
        return;
    const QList<std::shared_ptr<const SoundBuffer>> variants = m_buffers.value(kind);
    if (variants.isEmpty())
        return;
    const auto &variant = variants.at(m_deps.pick(variants.size()));
    // Voices are taken in turn, 0, 1, 2, 3 and 0 again, whether or not the chosen one is still
    // busy.
    const int voice = m_next;
    m_next = (m_next + 1) % m_mixer->voiceCount();
    // Appended to what the voice still has to play: a busy voice plays it after its earlier sounds.
    m_mixer->schedule(voice, variant);
    // A voice keeps its playing flag after its queue runs empty, so this is needed only for its
    // first sound after a `stopAll`.
    if (!m_mixer->isPlaying(voice))
        m_mixer->play(voice);
}

bool Sound::ensureEngine()
{
    if (m_ready)
        return m_engine->isRunning() || startEngine(); // a stopped output restarts on demand
    // During the back-off a request is dropped, not postponed. With a failure at second 0, one at
    // second 9 is lost and one at second 10 tries the whole set-up again.
    if (m_failedAt && m_deps.now() - *m_failedAt < backOff)
        return false;

    for (Kind k : allKinds())
        m_buffers.insert(k, loadVariants(k));
    if (!m_mixer) {
        m_mixer = new SoundMixer(voiceCount, this);
        // 44,100 × 2500 / 1000 gives 110,250 frames. Dividing first would cut 2.5 seconds down to
        // 2.
        m_mixer->setSilenceLimit(SoundDecoding::engineRate * idleStop.count() / 1000);
        // Announced from the thread the output reads on.
        connect(m_mixer, &SoundMixer::fellSilent, this, &Sound::mixerFellSilent, Qt::QueuedConnection);
    }
    m_mixer->setVolume(volume);
    // A retry after a failed start passes here again; the flag keeps the signal from being
    // connected twice.
    if (!m_observing) {
        connect(m_engine, &SoundOutput::configurationChanged, this, &Sound::engineConfigurationChanged,
                Qt::QueuedConnection);
        m_observing = true;
    }

    m_ready = true;
    if (!startEngine()) {
        m_failedAt = m_deps.now();
        m_ready = false;
        return false;
    }
    m_failedAt.reset();
    return true;
}

bool Sound::startEngine()
{
    // A stopped output lost what it was playing; the voices start afresh.
    if (!m_engine->isRunning())
        m_mixer->stopAll();
    if (!m_engine->start(m_mixer))
        return false;
    // Cleared only after a successful start, so a failed reopening leaves the output marked as
    // closed for want of sounds.
    m_idle = false;
    return true;
}

void Sound::engineConfigurationChanged()
{
    // An output closed for want of sounds stays closed: the next sound opens the new default.
    if (!m_ready || m_idle || !startEngine())
        return; // a later request tries the restart again
    // `startEngine` may have stopped the voices, so their flags are set again. A voice with an
    // empty queue merely adds nothing to the mix.
    for (int voice = 0; voice < m_mixer->voiceCount(); ++voice) {
        if (!m_mixer->isPlaying(voice))
            m_mixer->play(voice);
    }
}

void Sound::mixerFellSilent()
{
    // A sound requested since the announcement keeps the output open.
    if (!m_engine->isRunning() || !m_mixer->isSilent())
        return;
    // The output stops reading before the voices are cleared. `m_ready` stays set, so the next
    // request restarts the output without decoding the files again.
    m_engine->stop();
    m_mixer->stopAll();
    m_idle = true;
}

QList<std::shared_ptr<const SoundBuffer>> Sound::loadVariants(Kind kind) const
{
    QList<std::shared_ptr<const SoundBuffer>> variants;
    // Gaps in the numbering are allowed: with only tap-1.wav and tap-3.wav present, the kind gets
    // two variants. A file that cannot be decoded is skipped in the same way.
    for (int n = 1; n <= maxVariants; ++n) {
        const QString path = m_deps.resourceDir + u'/' + rawValue(kind) + u'-' + QString::number(n) + u".wav"_s;
        if (!QFile::exists(path))
            continue;
        if (std::optional<SoundBuffer> buffer = loadBuffer(path))
            variants.append(std::make_shared<const SoundBuffer>(std::move(*buffer)));
    }
    return variants;
}

std::optional<SoundBuffer> Sound::loadBuffer(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<SoundBuffer> decoded = SoundDecoding::decodeWave(file.readAll());
    if (!decoded)
        return std::nullopt;
    if (decoded->hasFormat(SoundDecoding::engineRate, SoundDecoding::engineChannels))
        return decoded; // already in the engine format: used unconverted
    return SoundDecoding::toEngineFormat(*decoded);
}

SoundQml::SoundQml(QObject *parent)
    : QObject(parent)
{
}

void SoundQml::play(int kind)
{
    // The number is cast straight to `Sound::Kind`, so both enums must list the same kinds in the
    // same order. Numbers outside 0 to 7 are ignored.
    if (kind < Tap || kind > Reveal)
        return;
    Sound::shared().play(Sound::Kind(kind));
}

void SoundQml::prepare()
{
    Sound::shared().prepare();
}
