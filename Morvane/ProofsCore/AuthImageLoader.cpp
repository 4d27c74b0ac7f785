#include "AuthImageLoader.h"

#include "ImageReading.h"

#include "Platform/PrivateFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>
#include <QtConcurrent>

#include <QCoroFuture>

namespace Morvane {
namespace {

// Decoded pictures kept in memory, in KiB; the least recently used go first.
constexpr qsizetype kMemoryCostLimit = 128 * 1024;

QImage readCached(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return readImage(in.readAll());
}

// Written aside and moved into place, so a reader never sees a partial file. Errors leave the
// picture in memory only.
void writeCached(const QString &directory, const QString &key, const QByteArray &bytes)
{
    Platform::PrivateFile::write(directory + u'/' + key, bytes);
}

} // namespace

AuthImageLoader::AuthImageLoader(Fetch fetch, const Platform::Clock &clock, QString directory, QObject *parent)
    : QObject(parent)
    , m_fetch(std::move(fetch))
    , m_clock(clock)
    , m_directory(std::move(directory))
    , m_memory(kMemoryCostLimit)
{
    m_files.setMaxThreadCount(1);
}

AuthImageLoader::~AuthImageLoader()
{
    m_files.waitForDone();
}

QString AuthImageLoader::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Morvane/images");
}

QString AuthImageLoader::cacheKey(const QString &path)
{
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QCoro::Task<QImage> AuthImageLoader::image(QString path)
{
    QPointer<AuthImageLoader> self(this);
    if (const QImage *cached = m_memory.object(cacheKey(path)))
        co_return *cached;

    // Every co_await below awaits a named future or task: GCC 12 destroys temporaries of a
    // co_await expression twice when the coroutine suspends in it.
    if (const auto running = m_loading.constFind(path); running != m_loading.cend()) {
        // A copy: the entry goes when its load ends, or with a clear or forget.
        const QFuture<QImage> shared = running->result;
        QFuture<void> finished(shared);
        co_await finished;
        co_return shared.resultCount() > 0 ? shared.resultAt(0) : QImage();
    }

    // Finished by this frame; were it destroyed first, the promise's end would still wake the
    // waiters, with nothing.
    QPromise<QImage> promise;
    promise.start();
    const quint64 id = ++m_lastLoad;
    m_loading.insert(path, Loading{id, promise.future()});
    QCoro::Task<QImage> loading = load(path);
    QImage image = co_await loading;
    if (self && m_loading.value(path).id == id)
        m_loading.remove(path);
    promise.addResult(image);
    promise.finish();
    co_return image;
}

QCoro::Task<QImage> AuthImageLoader::load(QString path)
{
    QPointer<AuthImageLoader> self(this);
    const QString key = cacheKey(path);

    const qint64 generation = m_generation;
    const qint64 forgets = m_forgets.value(path);
    QFuture<QImage> reading = QtConcurrent::run(&m_files, readCached, m_directory + u'/' + key);
    QImage image = co_await reading;
    if (!self)
        co_return image;
    if (!image.isNull()) {
        // A clear or forget while the file was read: hand the picture over, keep nothing.
        if (m_generation == generation && m_forgets.value(path) == forgets)
            remember(key, image);
        co_return image;
    }

    // A picture in memory or on disk wins over a young failure, so this comes after them.
    if (const auto failed = m_failures.constFind(path); failed != m_failures.cend()) {
        if (m_clock.boot() - *failed < failureMemory)
            co_return QImage();
    }

    const qint64 fetchGeneration = m_generation;
    const qint64 fetchForgets = m_forgets.value(path);
    // A copy, so the closure outlives its coroutine even if this loader goes away meanwhile.
    const Fetch fetch = m_fetch;
    QByteArray bytes;
    bool fetched = false;
    try {
        QCoro::Task<QByteArray> request = fetch(path);
        bytes = co_await request;
        fetched = true;
    } catch (...) {
    }
    if (!self)
        co_return QImage();
    if (fetched) {
        QFuture<QImage> decoding = QtConcurrent::run(&m_files, [bytes] { return readImage(bytes); });
        image = co_await decoding;
    }
    if (!self)
        co_return image;

    if (image.isNull()) { // failed, or not a picture
        m_failures.insert(path, m_clock.boot());
        co_return QImage();
    }
    // Cleared, or the path forgotten, during the fetch: the bytes may be the old picture's, so
    // they go to this caller only.
    if (m_generation != fetchGeneration || m_forgets.value(path) != fetchForgets)
        co_return image;

    remember(key, image);
    m_failures.remove(path);
    // Queued before any later clear's removal of the folder, so that removal also takes this file.
    QFuture<void> writing = QtConcurrent::run(&m_files, writeCached, m_directory, key, bytes);
    co_await writing;
    co_return image;
}

QCoro::Task<void> AuthImageLoader::clear()
{
    ++m_generation;
    m_memory.clear();
    m_failures.clear();
    m_loading.clear(); // loads under way end for their callers only
    QFuture<void> removing = QtConcurrent::run(&m_files, [directory = m_directory] {
        QDir(directory).removeRecursively();
    });
    co_await removing;
}

QCoro::Task<void> AuthImageLoader::forget(QString path)
{
    QPointer<AuthImageLoader> self(this);
    const QString key = cacheKey(path);
    m_forgets[path] += 1;
    m_loading.remove(path);
    m_memory.remove(key);
    m_failures.remove(path);
    // After any write of this path queued before, on the same worker.
    QFuture<void> removing = QtConcurrent::run(&m_files, [file = m_directory + u'/' + key] { QFile::remove(file); });
    co_await removing;
    if (self)
        Q_EMIT forgotten(path);
}

void AuthImageLoader::remember(const QString &key, const QImage &image)
{
    m_memory.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

} // namespace Morvane
