#pragma once

// Renders the duel clip to an H.264 MP4 file: frames are painted on the main thread and encoded
// on a worker thread through a small bounded queue, so the interface never waits for the encoder.
// The conversion and the encoder live in a module (DuelClipEncoder.h) that the worker loads at the
// first render; a missing or broken module fails the render as a writer failure.

#include "Morvane/Duel/DuelClipScene.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <thread>

namespace Morvane {

class DuelClipEncoder;

class DuelClipRenderer : public QObject
{
    Q_OBJECT

public:
    // `cancelled` is the cancellation of a render, told apart from the two real failures.
    enum class Failure { writer, frame, cancelled };
    Q_ENUM(Failure)

    static constexpr int width = 720;
    static constexpr int height = 1280;
    static constexpr int framesPerSecond = 30;

    explicit DuelClipRenderer(QObject *parent = nullptr);
    // Cancels a running render and waits for its worker, without a signal.
    ~DuelClipRenderer() override;

    // round(duration × 30), halves away from zero; 0 for a duration that is not finite or negative.
    static int frameCount(double duration);

    // Where an application whose binary lies in `applicationFolder` looks for the encoder module:
    // the library folder of its prefix, and the module as built when it runs from the build tree.
    static QStringList encoderFolders(const QString &applicationFolder);
    // Tests only: look for the module as an application in `folder` would (default: this one).
    void setApplicationFolder(const QString &folder);

    bool isRunning() const;

    // Starts writing the clip to `file` (written as `file`.part and renamed when complete). False,
    // with nothing started, while a render runs or for a duration that is not finite or negative.
    bool render(const DuelClipPlayer &left, const DuelClipPlayer &right, double duration,
                const QString &file);
    // Asks a running render to stop; it ends with `failed(Failure::cancelled)` and leaves no file.
    void cancel();

Q_SIGNALS:
    // (i + 1) / frame count after frame i went to the encoder.
    void progress(double value);
    void finished(const QString &file);
    void failed(Morvane::DuelClipRenderer::Failure failure);
    // A render started or ended; told after `finished` or `failed`.
    void runningChanged();

private:
    struct Shared;

    static void convertFrames(Shared &shared, DuelClipEncoder &encoder, int frames);

    void produce();
    void scheduleProduce();
    void frameEncoded(int index);
    void workerDone(bool success);
    void stopAndJoin();

    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
    // One scene for the whole clip: what stays the same is painted once.
    std::optional<DuelClipScene> m_scene;
    QString m_file;
    QString m_applicationFolder;
    int m_frames = 0;
    int m_produced = 0;
    bool m_frameFailed = false;
    bool m_produceScheduled = false;
};

} // namespace Morvane
