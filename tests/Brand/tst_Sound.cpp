/*
 * Drives the sound player through a scripted output, a hand-moved clock and WAV files generated in
 * memory, so that timing, device failures and mixing can be checked to the frame without hardware.
 * Tests write files into a fresh temporary directory, build a player with makeSound, queue calls
 * on it and then drain the event queue before looking at counters or voices. Audio is observed by
 * reading the QIODevice that the player handed to the output, just as a device would. The last
 * three tests swap in the real dependencies, wholly or in part, to check the bundled files, the
 * shared player's own thread and the stored switch.
 */
#include "Morvane/Brand/Sound.h"
#include "Morvane/Brand/SoundMixer.h"
#include "Morvane/Brand/SoundOutput.h"
#include "Platform/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = Sound::Kind;

namespace {

// The audio device as the player sees it: each start answers the next scripted result.
class FakeOutput : public SoundOutput
{
public:
    // Failed attempts count too, and the source is recorded either way. An empty script means
    // success, so only tests about failures need to fill it: {false, true} refuses the first start
    // and accepts the second and all later ones.
    bool start(QIODevice *source) override
    {
        ++starts;
        this->source = source;
        running = results.isEmpty() ? true : results.takeFirst();
        return running;
    }
    // Counts stops asked for by the player. A test that clears running directly, or calls
    // changeConfiguration, leaves this count alone, so the two causes can be told apart.
    void stop() override
    {
        ++stops;
        running = false;
    }
    bool isRunning() const override { return running; }
    void changeConfiguration()
    {
        // The output is already stopped when the signal goes out, so a slot that asks isRunning
        // sees a dead device and has to start it again.
        running = false;
        Q_EMIT configurationChanged();
    }

    // Consumed from the front, one entry for each start.
    QList<bool> results;
    int starts = 0;
    int stops = 0;
    bool running = false;
    // Not owned. The tests read from it to play the part of the device.
    QIODevice *source = nullptr;
};

// Picks both the sample layout and the format header. ExtensiblePcm16 has the same sample bytes as
// Pcm16 and differs only in its longer header.
enum class Encoding { Pcm8, Pcm16, Pcm24, Pcm32, Float32, Float64, ExtensiblePcm16 };

// A RIFF/WAVE file of `frames` frames; sample(frame, channel) gives values in [-1, 1].
QByteArray wave(int rate, int channels, Encoding encoding, qint64 frames,
                const std::function<double(qint64, int)> &sample)
{
    // The last branch covers both 16-bit encodings. A new encoding with another width needs its
    // own case here, or its samples are cut or padded to two bytes.
    const int bits = encoding == Encoding::Pcm8 ? 8
                     : encoding == Encoding::Pcm24 ? 24
                     : (encoding == Encoding::Pcm32 || encoding == Encoding::Float32) ? 32
                     : encoding == Encoding::Float64 ? 64
                                                     : 16;
    const bool isFloat = encoding == Encoding::Float32 || encoding == Encoding::Float64;
    const bool extensible = encoding == Encoding::ExtensiblePcm16;
    // Bytes in one frame across all channels: 2 channels of 24 bits give 6. The byte rate in the
    // header is built from it as well.
    const int block = channels * bits / 8;

    QByteArray data;
    for (qint64 f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double v = sample(f, c);
            // Room for the widest sample, a 64-bit float; only the first bits / 8 bytes are
            // appended.
            char b[8];
            switch (encoding) {
            case Encoding::Pcm8:
                // 8-bit WAVE samples are unsigned with silence at 128, unlike the wider formats.
                // For 0.5, 63.5 rounds to 64 and the byte is 192; for -0.25 it is 96.
                b[0] = char(quint8(std::lround(v * 127) + 128));
                break;
            case Encoding::Pcm16:
            case Encoding::ExtensiblePcm16:
                // Scaling by 32767 rather than 32768 keeps 1.0 inside the signed range. The 24-bit
                // and 32-bit cases use their largest positive value for the same reason.
                qToLittleEndian<qint16>(qint16(std::lround(v * 32767)), b);
                break;
            case Encoding::Pcm24: {
                const qint32 s = qint32(std::lround(v * 8388607));
                // There is no 3-byte integer type to store, so the low three bytes are written by
                // hand, lowest first. A negative value keeps its sign in the top bit of the third
                // byte.
                b[0] = char(s & 0xff), b[1] = char((s >> 8) & 0xff), b[2] = char((s >> 16) & 0xff);
                break;
            }
            case Encoding::Pcm32:
                qToLittleEndian<qint32>(qint32(std::llround(v * 2147483647.0)), b);
                break;
            case Encoding::Float32:
                qToLittleEndian<float>(float(v), b);
                break;
            case Encoding::Float64:
                qToLittleEndian<double>(v, b);
                break;
            }
            data.append(b, bits / 8);
        }
    }

    // Plain formats need 16 bytes and the extensible one 40. Filling with zeros first leaves the
    // fields that are not set below, such as the channel mask, at zero.
    QByteArray fmt(extensible ? 40 : 16, '\0');
    qToLittleEndian<quint16>(extensible ? 0xFFFE : (isFloat ? 3 : 1), fmt.data());
    qToLittleEndian<quint16>(quint16(channels), fmt.data() + 2);
    qToLittleEndian<quint32>(quint32(rate), fmt.data() + 4);
    qToLittleEndian<quint32>(quint32(rate * block), fmt.data() + 8);
    qToLittleEndian<quint16>(quint16(block), fmt.data() + 12);
    qToLittleEndian<quint16>(quint16(bits), fmt.data() + 14);
    if (extensible) {
        // The number of extension bytes that follow the first 18, which makes up the 40 bytes of
        // the chunk.
        qToLittleEndian<quint16>(22, fmt.data() + 16);
        qToLittleEndian<quint16>(quint16(bits), fmt.data() + 18);
        qToLittleEndian<quint16>(1, fmt.data() + 24); // PCM sub-format
    }

    QByteArray out = "RIFF";
    QByteArray body = "WAVE";
    // Appends one chunk to the body: four id bytes, the length, then the content. The length
    // leaves out the pad byte that keeps the next chunk on an even offset, so the 7 bytes of the
    // LIST chunk are stored as length 7 but take up 8.
    const auto chunk = [&](const char *id, const QByteArray &bytes) {
        body.append(id, 4);
        char size[4];
        qToLittleEndian<quint32>(quint32(bytes.size()), size);
        body.append(size, 4);
        body.append(bytes);
        if (bytes.size() & 1)
            body.append('\0');
    };
    chunk("fmt ", fmt);
    chunk("LIST", QByteArray("INFOxyz")); // odd-sized chunk before the data: skipped with its pad byte
    chunk("data", data);
    char size[4];
    // The RIFF length counts everything after itself, so it includes the WAVE tag but not the
    // first 8 bytes of the file.
    qToLittleEndian<quint32>(quint32(body.size()), size);
    out.append(size, 4);
    out.append(body);
    return out;
}

// Uses the one layout that needs neither conversion nor rounding, so tests can compare the mixed
// output with exact multiples of the value. The default 4410 frames last 100 ms.
QByteArray constantWave(double value, qint64 frames = 4410)
{
    return wave(44100, 2, Encoding::Float32, frames, [=](qint64, int) { return value; });
}

// The file is flushed and closed when it goes out of scope, so it is complete before a player
// reads it. A failed QVERIFY in here marks the test as failed but only leaves this helper; the
// calling test runs on.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads `frames` frames from the output's source as a sound card would, 10 ms at a time; the
// left channel of what it read.
QList<float> pull(QIODevice *source, qint64 frames)
{
    QList<float> left;
    left.reserve(frames);
    while (frames > 0) {
        // 441 frames are 10 ms at 44.1 kHz, or 3528 bytes of interleaved stereo floats. The last
        // chunk may be smaller.
        const qint64 chunk = std::min<qint64>(frames, 441);
        const QByteArray bytes = source->read(chunk * 2 * qint64(sizeof(float)));
        const auto *samples = reinterpret_cast<const float *>(bytes.constData());
        for (qint64 f = 0; f < qint64(bytes.size() / (2 * sizeof(float))); ++f)
            left.append(samples[2 * f]);
        // A short read ends the loop, so a source that runs dry shows up as a list shorter than
        // asked for instead of an endless loop.
        if (bytes.size() != chunk * 2 * qint64(sizeof(float)))
            break;
        frames -= chunk;
    }
    return left;
}

// The idle time as a number of frames to read. The fake output has no clock of its own, so the
// tests let idle time pass by reading silence.
constexpr qint64 idleFrames = 44100 * Sound::idleStop.count() / 1000;

void drain()
{
    // The test's own thread is the player's queue.
    QCoreApplication::sendPostedEvents();
    // A second pass handles whatever the first one queued or made ready. Without draining, the
    // effects of play and prepare cannot be relied on, as those calls may still be waiting in the
    // queue.
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, except for init, which runs
// before each test and each data row, and loadBuffer_data, which supplies the rows of loadBuffer.
// A helper must therefore stay out of the slots section.
class TestSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void kindsAndRawValues();
    void soundsOffDoesNothingAtAll();
    void voicesAreUsedInTurn();
    void aKindWithoutFilesKeepsTheTurn();
    void unreadableVariantsAreLeftOut();
    void failedStartBacksOffTenSecondsOnTheMonotonicClock();
    void stoppedOutputRestartsOnDemandWithoutBackOff();
    void configurationChangeRestartsAndResumesIdleVoices();
    void mixerSumsVoicesAtTheOutputVolume();
    void prepareSetsUpWithoutPlaying();
    void idleOutputClosesAndTheNextSoundPlaysWhole();
    void outputStaysOpenWhileSoundsPlayOrWait();
    void loadBuffer_data();
    void loadBuffer();
    void resamplingKeepsPitchAndLevel();
    void bundledSoundsCoverEveryKind();
    void sharedPlayerStaysSilentWithoutAnAudioDevice();
    void theSwitchIsTheSettingsScreens();

private:
    std::unique_ptr<Sound> makeSound();

    std::unique_ptr<QTemporaryDir> m_dir;
    // The player owns the output. This pointer follows the one made last and turns null when that
    // output is destroyed.
    QPointer<FakeOutput> m_output;
    // Copied into an output when it is made, so it has to be filled before makeSound; later
    // changes do not reach an existing output.
    QList<bool> m_results;
    // The player reads this through a callback, so moving it forward is all that is needed to let
    // time pass.
    std::chrono::steady_clock::time_point m_now;
    bool m_soundsOff = false;
};

void TestSound::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_results.clear();
    // An arbitrary starting point well away from the clock's zero, so that a default time point is
    // not mistaken for a recent one.
    m_now = std::chrono::steady_clock::time_point(1000h);
    m_soundsOff = false;
}

// The callbacks capture this test object and read its members on each call, so switching sounds
// off or moving the clock affects a player that already exists. The variant choice is pinned to
// index 0, which makes it repeatable. Tests use m_output right after this returns, so they count
// on the output being made during construction.
std::unique_ptr<Sound> TestSound::makeSound()
{
    Sound::Dependencies deps;
    deps.makeOutput = [this] {
        auto output = std::make_unique<FakeOutput>();
        output->results = m_results;
        m_output = output.get();
        return output;
    };
    deps.now = [this] { return m_now; };
    deps.pick = [](qsizetype) { return qsizetype(0); };
    deps.soundsOff = [this] { return m_soundsOff; };
    deps.resourceDir = m_dir->path();
    return std::make_unique<Sound>(std::move(deps));
}

void TestSound::kindsAndRawValues()
{
    const QStringList raw{u"tap"_s, u"pop"_s,  u"jump"_s,      u"chime"_s,
                          u"slot"_s, u"step"_s, u"packClose"_s, u"reveal"_s};
    // The sizes are compared first because the loop indexes both lists together. Order matters as
    // well as content.
    QCOMPARE(Sound::allKinds().size(), raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QCOMPARE(Sound::rawValue(Sound::allKinds()[i]), raw[i]);
        QCOMPARE(Sound::kind(raw[i]), Sound::allKinds()[i]);
    }
    // The lookup is case-sensitive: only packClose with a small p is known.
    QCOMPARE(Sound::kind(u"PackClose"), std::nullopt);
    QCOMPARE(Sound::kind(u""), std::nullopt);
}

void TestSound::soundsOffDoesNothingAtAll()
{
    write(m_dir->filePath(u"tap-1.wav"_s), constantWave(0.5));
    m_soundsOff = true;
    auto sound = makeSound();
    sound->prepare();
    sound->play(Kind::Tap);
    drain();
    // The output object exists even with sounds off; it is just never started.
    QCOMPARE(m_output->starts, 0);
    QVERIFY(!sound->isReady());
    QCOMPARE(sound->mixer(), nullptr); // not even decoded
    QCOMPARE(sound->variantCount(Kind::Tap), 0);
}

void TestSound::voicesAreUsedInTurn()
{
    write(m_dir->filePath(u"tap-1.wav"_s), constantWave(0.5));
    auto sound = makeSound();
    // All five calls are queued before any of them runs, and nothing reads from the source, so no
    // buffer can finish and free a voice in between.
    for (int i = 0; i < 5; ++i)
        sound->play(Kind::Tap);
    drain();
    QCOMPARE(m_output->starts, 1);
    const SoundMixer *mixer = sound->mixer();
    QVERIFY(mixer);
    QCOMPARE(mixer->voiceCount(), 4);
    // Nodes 0, 1, 2, 3 and 0 again: the fifth sound waits behind the first.
    QCOMPARE(mixer->pendingBuffers(0), 2);
    for (int voice = 1; voice < 4; ++voice)
        QCOMPARE(mixer->pendingBuffers(voice), 1);
    for (int voice = 0; voice < 4; ++voice)
        QVERIFY(mixer->isPlaying(voice));
    // Five sounds over four voices leave the turn at 5 mod 4 = 1.
    QCOMPARE(sound->nextVoice(), 1);
}

void TestSound::aKindWithoutFilesKeepsTheTurn()
{
    write(m_dir->filePath(u"tap-1.wav"_s), constantWave(0.5));
    write(m_dir->filePath(u"pop-1.wav"_s), QByteArray("not a sound"));
    auto sound = makeSound();
    sound->play(Kind::Chime); // no files
    sound->play(Kind::Pop);   // only a broken file
    sound->play(Kind::Tap);
    drain();
    QCOMPARE(sound->variantCount(Kind::Chime), 0);
    QCOMPARE(sound->variantCount(Kind::Pop), 0);
    QCOMPARE(sound->mixer()->pendingBuffers(0), 1);
    // Had the two kinds without usable files taken a turn, the tap would sit on voice 2 and this
    // would be 3.
    QCOMPARE(sound->nextVoice(), 1);
}

void TestSound::unreadableVariantsAreLeftOut()
{
    const QByteArray good = constantWave(0.25);
    write(m_dir->filePath(u"step-1.wav"_s), good);
    // The header still promises the full length, so the data chunk runs past the end of the file.
    write(m_dir->filePath(u"step-2.wav"_s), good.left(good.size() - 100)); // truncated data chunk
    write(m_dir->filePath(u"step-3.wav"_s), QByteArray());
    write(m_dir->filePath(u"step-5.wav"_s), wave(22050, 1, Encoding::Pcm16, 2205, [](qint64, int) { return 0.1; }));
    write(m_dir->filePath(u"step-8.wav"_s), good);
    write(m_dir->filePath(u"step-9.wav"_s), good); // beyond the eight variants
    auto sound = makeSound();
    sound->prepare();
    drain();
    QVERIFY(sound->isReady());
    // Variants 1, 5 and 8 remain. The gaps at 4, 6 and 7 do not end the search, and a variant in
    // another rate and channel count is accepted.
    QCOMPARE(sound->variantCount(Kind::Step), 3);
}

void TestSound::failedStartBacksOffTenSecondsOnTheMonotonicClock()
{
    write(m_dir->filePath(u"tap-1.wav"_s), constantWave(0.5));
    m_results = {false, true};
    auto sound = makeSound();
    sound->play(Kind::Tap);
    drain();
    QCOMPARE(m_output->starts, 1);
    QVERIFY(!sound->isReady());
    const SoundMixer *mixer = sound->mixer();
    QCOMPARE(mixer->pendingBuffers(0), 0); // the sound was dropped

    // One millisecond short of the ten seconds: neither play nor prepare may touch the output yet.
    m_now += 9999ms;
    sound->play(Kind::Tap);
    sound->prepare();
    drain();
    QCOMPARE(m_output->starts, 1);

    // After the back-off the set-up runs again: files are decoded anew, voices are kept.
    write(m_dir->filePath(u"tap-2.wav"_s), constantWave(0.5));
    // Exactly 10000 ms after the failure, so the limit itself already allows a new attempt.
    m_now += 1ms;
    sound->play(Kind::Tap);
    drain();
    QCOMPARE(m_output->starts, 2);
    QVERIFY(sound->isReady());
    QCOMPARE(sound->variantCount(Kind::Tap), 2);
    QCOMPARE(sound->mixer(), mixer);
    // Only the newest tap is queued. The ones played during the back-off were dropped, not saved
    // up.
    QCOMPARE(mixer->pendingBuffers(0), 1);
    QCOMPARE(mixer->volume(), Sound::volume);
}

void TestSound::stoppedOutputRestartsOnDemandWithoutBackOff()
{
    write(m_dir->filePath(u"tap-1.wav"_s), constantWave(0.5));
    m_results = {true, false, true};
    auto sound = makeSound();
    sound->play(Kind::Tap);
    drain();
    QCOMPARE(m_output->starts, 1);
    QCOMPARE(sound->mixer()->pendingBuffers(0), 1);

    m_output->running = false; // the device went away
    sound->play(Kind::Tap);    // restart fails: this one sound is dropped
    drain();
    QCOMPARE(m_output->starts, 2);
    // Losing a running output does not undo the set-up, unlike a failed first start. That is why
    // the next play may retry without the clock moving.
    QVERIFY(sound->isReady());
    QCOMPARE(sound->mixer()->pendingBuffers(1), 0);

    sound->play(Kind::Tap); // tried again at once
    drain();
    QCOMPARE(m_output->starts, 3);
    // The stopped output lost what it had; the new sound plays on the next voice in turn.
    QCOMPARE(sound->mixer()->pendingBuffers(0), 0);
    // Voice 1 gets the sound because the dropped one did not use up its turn.
    QCOMPARE(sound->mixer()->pendingBuffers(1), 1);
    QVERIFY(sound->mixer()->isPlaying(1));
    QVERIFY(!sound->mixer()->isPlaying(0));
}

void TestSound::configurationChangeRestartsAndResumesIdleVoices()
{
    write(m_dir->filePath(u"tap-1.wav"_s), constantWave(0.5));
    auto sound = makeSound();
    sound->play(Kind::Tap);
    drain();
    QCOMPARE(m_output->starts, 1);

    m_output->changeConfiguration();
    drain();
    QCOMPARE(m_output->starts, 2);
    // Voices that never had a sound must be playing too, otherwise a buffer queued on them later
    // would wait for good.
    for (int voice = 0; voice < 4; ++voice)
        QVERIFY(sound->mixer()->isPlaying(voice));

    // Before any set-up a configuration change restarts nothing.
    auto fresh = makeSound();
    // makeSound has pointed m_output at the new player's output, so this signal reaches fresh and
    // not the first player.
    m_output->changeConfiguration();
    drain();
    QCOMPARE(m_output->starts, 0);
}

void TestSound::mixerSumsVoicesAtTheOutputVolume()
{
    write(m_dir->filePath(u"chime-1.wav"_s), constantWave(0.5, 100));
    auto sound = makeSound();
    sound->play(Kind::Chime);
    sound->play(Kind::Chime);
    drain();
    QIODevice *source = m_output->source;
    QVERIFY(source);
    // Asks for 50 frames more than the sounds last, so one read covers both the sum and the
    // silence after it: 0.5 * 2 * 0.22 = 0.22 up to frame 99, then 0.
    const QByteArray bytes = source->read(150 * 2 * sizeof(float));
    QCOMPARE(bytes.size(), qsizetype(150 * 2 * sizeof(float)));
    const auto *samples = reinterpret_cast<const float *>(bytes.constData());
    // Two voices of 0.5 at volume 0.22 for 100 frames, then silence.
    QCOMPARE(samples[0], 0.5f * 2 * Sound::volume);
    QCOMPARE(samples[2 * 99 + 1], 0.5f * 2 * Sound::volume);
    QCOMPARE(samples[2 * 100], 0.0f);
    QCOMPARE(sound->mixer()->pendingBuffers(0), 0);
    // Between sounds the output still gets a full read of silence.
    QCOMPARE(source->read(64).size(), 64);
}

void TestSound::prepareSetsUpWithoutPlaying()
{
    write(m_dir->filePath(u"reveal-1.wav"_s), constantWave(0.5));
    write(m_dir->filePath(u"packClose-3.wav"_s), constantWave(0.5));
    auto sound = makeSound();
    sound->prepare();
    drain();
    QVERIFY(sound->isReady());
    QCOMPARE(m_output->starts, 1);
    QCOMPARE(sound->variantCount(Kind::Reveal), 1);
    QCOMPARE(sound->variantCount(Kind::PackClose), 1);
    for (int voice = 0; voice < 4; ++voice)
        QCOMPARE(sound->mixer()->pendingBuffers(voice), 0);
    sound->prepare(); // a second prepare while running does not restart
    drain();
    QCOMPARE(m_output->starts, 1);
}

void TestSound::idleOutputClosesAndTheNextSoundPlaysWhole()
{
    write(m_dir->filePath(u"tap-1.wav"_s), constantWave(0.5, 4410));
    auto sound = makeSound();
    sound->prepare();
    drain();
    QCOMPARE(m_output->starts, 1);
    QIODevice *source = m_output->source;
    QVERIFY(source);

    // Prepared and never played: closed once the output has read the idle time of silence.
    pull(source, idleFrames - 441);
    drain();
    QCOMPARE(m_output->stops, 0);
    pull(source, 441);
    drain();
    QCOMPARE(m_output->stops, 1);
    QVERIFY(!m_output->running);
    QVERIFY(sound->isIdle());
    QVERIFY(sound->isReady());

    for (int round = 2; round <= 3; ++round) {
        // The next sound opens the output again and plays from its first frame to its last.
        sound->play(Kind::Tap);
        drain();
        QCOMPARE(m_output->starts, round);
        QVERIFY(!sound->isIdle());
        // The mixer's device is reused across restarts, so the pointer taken at the top stays
        // valid for every round.
        QCOMPARE(m_output->source, source);
        const QList<float> heard = pull(source, 4410 + 441);
        QCOMPARE(heard.size(), 4410 + 441);
        QCOMPARE(heard.first(), 0.5f * Sound::volume);
        QCOMPARE(heard.at(4409), 0.5f * Sound::volume);
        // Counts exact matches, so a single frame lost, faded or doubled while reopening would
        // show, which checks on the first and last frame alone would miss.
        QCOMPARE(std::count(heard.begin(), heard.begin() + 4410, 0.5f * Sound::volume), 4410);
        QCOMPARE(heard.at(4410), 0.0f);

        // The idle time counts from the end of the sound.
        pull(source, idleFrames - 2 * 441);
        drain();
        QCOMPARE(m_output->stops, round - 1);
        pull(source, 441);
        drain();
        QCOMPARE(m_output->stops, round);
        QVERIFY(sound->isIdle());

        // A change of devices while closed opens nothing: the next sound finds the new default.
        m_output->changeConfiguration();
        drain();
        QCOMPARE(m_output->starts, round);
    }
}

void TestSound::outputStaysOpenWhileSoundsPlayOrWait()
{
    write(m_dir->filePath(u"chime-1.wav"_s), constantWave(0.25, 3 * 44100)); // longer than the idle time
    write(m_dir->filePath(u"tap-1.wav"_s), constantWave(0.5, 4410));
    auto sound = makeSound();
    // Four overlapping sounds, and a fifth one waiting behind the first on voice 0.
    for (Kind kind : {Kind::Chime, Kind::Tap, Kind::Tap, Kind::Tap, Kind::Chime})
        sound->play(kind);
    drain();
    QIODevice *source = m_output->source;
    QVERIFY(source);

    QList<float> heard;
    // Six seconds is exactly the length of the two 3-second sounds played one after the other on
    // voice 0. Checking after each second catches a close during either of them.
    for (int second = 0; second < 6; ++second) {
        heard += pull(source, 44100);
        drain();
        QCOMPARE(m_output->stops, 0);
    }
    // One chime and three taps overlap for the first 4410 frames, giving 1.75 times the volume;
    // after that only the chime is left.
    QCOMPARE(heard.at(0), (0.25f + 3 * 0.5f) * Sound::volume);
    QCOMPARE(heard.at(4409), (0.25f + 3 * 0.5f) * Sound::volume);
    QCOMPARE(heard.at(4410), 0.25f * Sound::volume);
    QCOMPARE(heard.at(3 * 44100 - 1), 0.25f * Sound::volume);
    QCOMPARE(heard.at(3 * 44100), 0.25f * Sound::volume); // the waiting one, straight after
    QCOMPARE(heard.at(6 * 44100 - 1), 0.25f * Sound::volume);

    // The idle time counts from the end of the last of them.
    pull(source, idleFrames);
    drain();
    QCOMPARE(m_output->stops, 1);
}

// The capacity column tells which path a file took. Unconverted files get exactly their own frame
// count, while converted ones get the count scaled to 44.1 kHz plus 1024: 48000 * 44100 / 48000 +
// 1024 = 45124. minFrames allows the resampler to come out one frame short.
void TestSound::loadBuffer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<qint64>("minFrames");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("right");

    const auto lr = [](qint64, int c) { return c == 0 ? 0.5 : -0.25; };
    const auto mono = [](qint64, int) { return 0.5; };
    QTest::addRow("float stereo 44.1 kHz is used unconverted")
        << wave(44100, 2, Encoding::Float32, 1000, lr) << true << qint64(1000) << qint64(1000) << 0.5f << -0.25f;
    QTest::addRow("16-bit mono goes to both channels")
        << wave(44100, 1, Encoding::Pcm16, 1000, mono) << true << qint64(1000 + 1024) << qint64(1000) << 0.5f << 0.5f;
    // Every stereo 44.1 kHz file decodes into the engine format itself and is not converted.
    QTest::addRow("8-bit") << wave(44100, 2, Encoding::Pcm8, 500, lr) << true << qint64(500) << qint64(500) << 0.5f
                           << -0.25f;
    QTest::addRow("24-bit") << wave(44100, 2, Encoding::Pcm24, 500, lr) << true << qint64(500) << qint64(500)
                            << 0.5f << -0.25f;
    QTest::addRow("32-bit") << wave(44100, 2, Encoding::Pcm32, 500, lr) << true << qint64(500) << qint64(500)
                            << 0.5f << -0.25f;
    QTest::addRow("64-bit float") << wave(44100, 2, Encoding::Float64, 500, lr) << true << qint64(500)
                                  << qint64(500) << 0.5f << -0.25f;
    QTest::addRow("extensible header") << wave(44100, 2, Encoding::ExtensiblePcm16, 500, lr) << true << qint64(500)
                                       << qint64(500) << 0.5f << -0.25f;
    QTest::addRow("48 kHz, 48000 frames: capacity 45124")
        << wave(48000, 2, Encoding::Float32, 48000, lr) << true << qint64(45124) << qint64(44099) << 0.5f << -0.25f;
    QTest::addRow("22.05 kHz is upsampled")
        << wave(22050, 1, Encoding::Pcm16, 2205, mono) << true << qint64(4410 + 1024) << qint64(4409) << 0.5f << 0.5f;
    // The channels hold 0.1, 0.2, 0.3 and 0.4, so mixing the later ones into the first two would
    // push the levels outside the tolerance.
    QTest::addRow("more than two channels keep the first two")
        << wave(44100, 4, Encoding::Pcm16, 100, [](qint64, int c) { return 0.1 * (c + 1); }) << true << qint64(1124)
        << qint64(100) << 0.1f << 0.2f;
    QTest::addRow("no frames gives nothing") << wave(48000, 2, Encoding::Pcm16, 0, lr) << false << qint64(0)
                                             << qint64(0) << 0.0f << 0.0f;
    QTest::addRow("not a wave file") << QByteArray("RIFF....AVI LIST") << false << qint64(0) << qint64(0) << 0.0f
                                     << 0.0f;
    QByteArray adpcm = wave(44100, 1, Encoding::Pcm16, 10, mono);
    // The format tag sits at offset 20: 12 bytes of RIFF header plus 8 bytes of chunk header.
    qToLittleEndian<quint16>(2, adpcm.data() + 20);
    QTest::addRow("compressed formats are refused") << adpcm << false << qint64(0) << qint64(0) << 0.0f << 0.0f;
    QByteArray badAlign = wave(44100, 2, Encoding::Pcm16, 10, lr);
    // Offset 32 holds the block size. Two 16-bit channels need 4 bytes, so 3 contradicts the other
    // fields.
    qToLittleEndian<quint16>(3, badAlign.data() + 32);
    QTest::addRow("a block size that does not fit the format") << badAlign << false << qint64(0) << qint64(0)
                                                               << 0.0f << 0.0f;
    QByteArray huge = wave(44100, 2, Encoding::Pcm16, 10, lr);
    // The samples are the last 40 bytes (10 frames of 4 bytes), and the chunk's length field is
    // the 4 bytes just before them.
    qToLittleEndian<quint32>(0x7fffffff, huge.data() + huge.size() - 40 - 4);
    QTest::addRow("a data chunk longer than the file") << huge << false << qint64(0) << qint64(0) << 0.0f << 0.0f;
}

void TestSound::loadBuffer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(qint64, capacity);
    QFETCH(qint64, minFrames);
    QFETCH(float, left);
    QFETCH(float, right);

    const QString path = m_dir->filePath(u"sound.wav"_s);
    write(path, bytes);
    const std::optional<SoundBuffer> buffer = Sound::loadBuffer(path);
    QCOMPARE(buffer.has_value(), loads);
    // Refused files have no buffer to look into, so the remaining columns do not matter for them.
    if (!loads)
        return;
    QCOMPARE(buffer->sampleRate, 44100);
    QCOMPARE(buffer->channels, 2);
    QCOMPARE(buffer->frameCapacity, capacity);
    QVERIFY(buffer->frameLength() >= minFrames);
    QVERIFY(buffer->frameLength() <= buffer->frameCapacity);
    // The middle of the sound (away from the resampler's edges) keeps the level of the source.
    const qint64 mid = buffer->frameLength() / 2;
    // Samples are interleaved, so frame mid starts at mid * 2. The tolerance leaves room for the
    // coarse 8-bit steps of about 0.008.
    QVERIFY(std::abs(buffer->samples[mid * 2] - left) < 0.01f);
    QVERIFY(std::abs(buffer->samples[mid * 2 + 1] - right) < 0.01f);
}

void TestSound::resamplingKeepsPitchAndLevel()
{
    const double pi = std::numbers::pi;
    const QString path = m_dir->filePath(u"sine.wav"_s);
    write(path, wave(48000, 1, Encoding::Float32, 48000, [&](qint64 f, int) { return 0.8 * std::sin(2 * pi * 1000 * f / 48000.0); }));
    const std::optional<SoundBuffer> buffer = Sound::loadBuffer(path);
    QVERIFY(buffer);
    // Count rising zero crossings and the peak of one second in the middle of the output.
    int crossings = 0;
    float peak = 0;
    // Skips the start and the end, where the resampler has no full set of neighbouring samples.
    // Starting above 0 also keeps f - 1 in range.
    for (qint64 f = 1000; f < 44000; ++f) {
        const float a = buffer->samples[(f - 1) * 2], b = buffer->samples[f * 2];
        if (a < 0 && b >= 0)
            ++crossings;
        peak = std::max(peak, std::abs(b));
    }
    const double seconds = 43000 / 44100.0;
    // 43000 frames are about 0.975 s, so roughly 975 crossings are expected. Counting whole
    // crossings can be off by one, which is about 1 Hz here and within the tolerance.
    QVERIFY2(std::abs(crossings / seconds - 1000) < 3, qPrintable(QString::number(crossings)));
    QVERIFY2(std::abs(peak - 0.8f) < 0.01f, qPrintable(QString::number(peak)));
}

void TestSound::bundledSoundsCoverEveryKind()
{
    Sound::Dependencies deps = Sound::systemDependencies();
    // Only the output and the switch are replaced, so the files come from the real resource
    // directory while the result depends neither on a device nor on the user's setting.
    deps.makeOutput = [] { return std::make_unique<FakeOutput>(); };
    deps.soundsOff = [] { return false; };
    Sound sound(std::move(deps));
    sound.prepare();
    drain();
    QVERIFY(sound.isReady());
    for (Kind kind : Sound::allKinds())
        QVERIFY2(sound.variantCount(kind) >= 2, qPrintable(Sound::rawValue(kind)));
}

void TestSound::sharedPlayerStaysSilentWithoutAnAudioDevice()
{
    // These machines have no audio device: the real player must answer at once and keep its
    // thread responsive, with no sound and no error for the caller.
    Sound &sound = Sound::shared();
    // This has to hold before the blocking call below, which would deadlock if the player lived on
    // the calling thread.
    QVERIFY(sound.thread() != QThread::currentThread());
    sound.prepare();
    for (int i = 0; i < 5; ++i)
        sound.play(Kind::Tap);
    // Starts as true so that the test fails if the queued call never runs.
    bool ready = true;
    // Blocks until the player's thread has run the lambda, which makes capturing the local by
    // reference sound. It returns only once that thread gets round to its queue, so a stuck player
    // would hang here.
    QMetaObject::invokeMethod(&sound, [&] { ready = sound.isReady(); }, Qt::BlockingQueuedConnection);
    QVERIFY(!ready);
}

// The application's switch is "SoundsOff" of the standard suite, where the settings screen
// writes it.
void TestSound::theSwitchIsTheSettingsScreens()
{
    // Test mode points the QStandardPaths locations at separate test directories, so it is
    // switched on before the store is fetched.
    QStandardPaths::setTestModeEnabled(true);
    Platform::SettingsStore &standard = Platform::SettingsStore::standard();
    // The same function object is called after each write, so it has to read the current value and
    // not one remembered from its creation.
    const auto soundsOff = Sound::systemDependencies().soundsOff;
    standard.setValue(u"SoundsOff"_s, true);
    const bool off = soundsOff();
    standard.setValue(u"SoundsOff"_s, false);
    const bool on = !soundsOff();
    // Both results are collected first and the key is removed before any check, because a failing
    // QVERIFY returns at once and would leave the key behind.
    standard.remove(u"SoundsOff"_s);
    QVERIFY(off);
    QVERIFY(on);
}

// Supplies main with an application object, which the event handling in drain needs. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestSound)
#include "tst_Sound.moc"
