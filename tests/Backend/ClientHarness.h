#pragma once

// A client over the fake backend, an in-memory keychain and a snapshot in a temporary folder,
// and a way to run its coroutines to the end from a test.

#include "FakeBackend.h"
#include "InMemoryKeychain.h"
#include "Morvane/Backend/APIClient.h"

#include <QCoroTask>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <variant>

namespace Morvane {

// The end of a client call: its value, or the APIError it threw.
template <typename T> struct Outcome
{
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
    std::optional<APIError> error;

    bool ok() const { return value.has_value(); }
    // For QVERIFY2: what went wrong.
    QByteArray why() const { return error ? error->description().toUtf8() : QByteArrayLiteral("no error"); }
};

template <typename T> QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    Outcome<T> out;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            out.value = std::monostate{};
        } else {
            out.value = co_await task;
        }
    } catch (const APIError &e) {
        out.error = e;
    }
    co_return out;
}

// Runs the task to its end (the event loop turns meanwhile).
template <typename T> Outcome<T> finish(QCoro::Task<T> task) { return QCoro::waitFor(capture(std::move(task))); }
template <typename T> Outcome<T> finish(QCoro::Task<Outcome<T>> &started) { return QCoro::waitFor(started); }

struct ClientHarness
{
    explicit ClientHarness(std::optional<QUrl> baseURL = std::nullopt)
        : client(baseURL.value_or(backend.baseUrl()), &session, store,
                 TodaySnapshot{QUrl::fromLocalFile(dir.path() + QStringLiteral("/Morvane/today.json"))})
    {
    }

    QString snapshotPath() const { return client.snapshot()->fileURL.toLocalFile(); }
    bool snapshotExists() const { return QFile::exists(snapshotPath()); }
    QByteArray snapshotBytes() const
    {
        QFile file(snapshotPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void putSnapshot(const QByteArray &bytes) { QVERIFY(client.snapshot()->write(bytes)); }
    std::optional<QString> storedToken() const { return QCoro::waitFor(store->token()); }
    QList<AuthState> announced() const
    {
        QList<AuthState> out;
        for (const auto &args : states)
            out.append(args.at(0).value<AuthState>());
        return out;
    }

    FakeBackend backend;
    QNetworkAccessManager session;
    std::shared_ptr<InMemoryKeychain> keychain = std::make_shared<InMemoryKeychain>();
    std::shared_ptr<KeychainTokenStore> store = std::make_shared<KeychainTokenStore>(keychain);
    QTemporaryDir dir;
    APIClient client;
    QSignalSpy states{&client, &APIClient::authStates};
};

} // namespace Morvane
