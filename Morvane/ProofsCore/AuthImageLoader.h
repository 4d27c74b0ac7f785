#pragma once

#include "Platform/Clock.h"

#include <QByteArray>
#include <QCache>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <QCoroTask>

#include <chrono>
#include <functional>

namespace Morvane {

// Turns the server path of a picture (avatar, blob, proof) into a decoded image, fetching it
// through the authenticated client once and then serving it from memory or from the disk cache.
// A failed load is remembered for ten minutes and answered with nothing, without a request.
// Callers asking for a path whose load is under way share that load and its outcome.
//
// Lives on the main thread; its steps run one at a time between awaits. Decoding and file work
// run on one worker thread of its own, in order, so a write queued before `clear` never lands
// after the folder was removed.
class AuthImageLoader : public QObject
{
    Q_OBJECT
public:
    // Loads the bytes of a path from the server; throws on any failure.
    using Fetch = std::function<QCoro::Task<QByteArray>(QString path)>;

    // Nothing is read or created on disk here. `clock` must outlive the loader.
    AuthImageLoader(Fetch fetch, const Platform::Clock &clock, QString directory, QObject *parent = nullptr);
    ~AuthImageLoader() override;

    // The application's cache folder: "Morvane/images" in the user's cache folder.
    static QString defaultDirectory();
    // File name of a path in the disk cache: lower-case hex SHA-256 of its UTF-8 bytes.
    static QString cacheKey(const QString &path);

    QString directory() const { return m_directory; }
    // Counts the calls of `clear` so far: a picture asked for before a clear (a sign-out) is no
    // longer the signed-in user's.
    qint64 generation() const { return m_generation; }

    // The picture of `path`, or a null image; never fails. Call from the main thread.
    QCoro::Task<QImage> image(QString path);

    // Empties the memory cache, the failure memory and the disk cache.
    QCoro::Task<void> clear();

    // Drops one path from memory, disk and the failure memory, for a picture that changed on
    // the server under the same path (a new blob avatar); the next `image` fetches it again.
    // A fetch of that path under way meanwhile stores nothing. Announces `forgotten`.
    QCoro::Task<void> forget(QString path);

Q_SIGNALS:
    // Views showing `path` should ask for it again.
    void forgotten(const QString &path);

public:

    static constexpr std::chrono::seconds failureMemory{600};

private:
    struct Loading {
        quint64 id = 0;
        QFuture<QImage> result;
    };

    QCoro::Task<QImage> load(QString path);
    void remember(const QString &key, const QImage &image);

    Fetch m_fetch;
    const Platform::Clock &m_clock;
    QString m_directory;
    QCache<QString, QImage> m_memory; // cost in KiB
    QHash<QString, std::chrono::milliseconds> m_failures; // by raw path, on the boot clock
    qint64 m_generation = 0;
    QHash<QString, qint64> m_forgets; // forgets per path so far, by raw path
    QHash<QString, Loading> m_loading; // loads under way, by raw path
    quint64 m_lastLoad = 0;
    QThreadPool m_files; // one thread: reads, decodes, writes and removals in order
};

} // namespace Morvane
