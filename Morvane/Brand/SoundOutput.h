#pragma once

#include <QAudioFormat>
#include <QIODevice>
#include <QObject>

#include <memory>

class QAudioSink;
class QMediaDevices;

// The audio device behind the UI sound player: it pulls the mixed sound from a source device.
// Lives on the sound player's thread. Tests put a fake in its place.
class SoundOutput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens the current default output and starts pulling from `source`; false on any error
    // (no device, format refused, open failed). Replaces an earlier stream.
    virtual bool start(QIODevice *source) = 0;
    // Closes the stream (the player found nothing to play for a while); `start` opens it again.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // 44,100 Hz, 2 channels, 32-bit float, interleaved.
    static QAudioFormat engineFormat();

Q_SIGNALS:
    // The set of output devices changed and the stream was stopped to follow the new default.
    void configurationChanged();
};

// Qt Multimedia's audio sink on the default output device.
class AudioSinkOutput : public SoundOutput
{
    Q_OBJECT

public:
    explicit AudioSinkOutput(QObject *parent = nullptr);
    ~AudioSinkOutput() override;

    bool start(QIODevice *source) override;
    void stop() override;
    bool isRunning() const override;

private:
    void outputsChanged();

    QMediaDevices *m_devices = nullptr;
    std::unique_ptr<QAudioSink> m_sink;
    QByteArray m_deviceId;
};
