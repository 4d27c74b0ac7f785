/*
 * Plays sound pulled from a source device on the system's default output and gives the stream up
 * when that default moves. start() builds a sink for the current device and remembers its id; when
 * the outputs change, the id is compared with the new default. A stream that no longer fits is
 * dropped and configurationChanged is emitted; reopening is left to a new start() call.
 */
#include "Morvane/Brand/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

QAudioFormat SoundOutput::engineFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setChannelConfig(QAudioFormat::ChannelConfigStereo);
    format.setSampleFormat(QAudioFormat::Float);
    return format;
}

AudioSinkOutput::AudioSinkOutput(QObject *parent)
    : SoundOutput(parent)
{
}

AudioSinkOutput::~AudioSinkOutput() = default;

bool AudioSinkOutput::start(QIODevice *source)
{
    if (!m_devices) {
        // Created here, on the player's thread, so the change signal arrives there.
        m_devices = new QMediaDevices(this);
        connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &AudioSinkOutput::outputsChanged);
    }
    // The old sink goes before the checks, so a failed start leaves no stream and an empty id.
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_deviceId.clear();

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = engineFormat();
    if (device.isNull() || !device.isFormatSupported(format))
        return false;
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(source);
    // The sink's start() reports failure only through its error and state.
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        m_sink.reset();
        return false;
    }
    m_deviceId = device.id();
    return true;
}

void AudioSinkOutput::stop()
{
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_deviceId.clear();
}

bool AudioSinkOutput::isRunning() const
{
    return m_sink && m_sink->error() == QAudio::NoError && m_sink->state() != QAudio::StoppedState;
}

// With no running stream a change is announced as well, so a start that found no device can be
// tried again.
void AudioSinkOutput::outputsChanged()
{
    // Follow the default output, as the system's own players do; an unrelated device coming or
    // going leaves a running stream alone.
    if (isRunning() && QMediaDevices::defaultAudioOutput().id() == m_deviceId)
        return;
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    Q_EMIT configurationChanged();
}
