#include "LiveSync.h"

#include "Morvane/App/Sync/SyncLog.h"
#include "Morvane/Backend/APIClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>

#include <QCoroSignal>

#include <array>
#include <cmath>
#include <exception>
#include <memory>

namespace Morvane {

using namespace Qt::StringLiterals;

// What a suspended loop waits on: the reply's news, the end of a wait, or stop().
// QCoro resumes an awaited signal through a queued call and drops its connection only then, so
// a second emission before that would resume a finished await: one emission per await.
class LiveWake : public QObject
{
    Q_OBJECT

public:
    auto next()
    {
        m_armed = true;
        return qCoro(this, &LiveWake::woken);
    }

    void wakeUp()
    {
        if (!m_armed)
            return; // nobody waits: the loop looks at the reply before it waits again
        m_armed = false;
        Q_EMIT woken();
    }

Q_SIGNALS:
    void woken();

private:
    bool m_armed = false;
};

namespace {

constexpr std::array<std::chrono::milliseconds, 5> failureWaits = {
    std::chrono::seconds(1), std::chrono::seconds(2), std::chrono::seconds(5),
    std::chrono::seconds(15), std::chrono::seconds(30)};

// Replies stay small in memory: Qt stops reading from the socket while this much is unread.
constexpr qint64 replyBufferSize = 64 * 1024;

// Ends the reply of a connection that is over, unless the network access manager took it along.
struct ReplyHolder
{
    QPointer<QNetworkReply> reply;

    ~ReplyHolder()
    {
        if (reply) {
            reply->deleteLater(); // closes a stream not read to its end
        }
    }
};

void logDisconnected(const QString &why) { qCInfo(lcLive, "live disconnected: %s", qUtf8Printable(why)); }

// One step that failed against its promise is logged; the stream is followed on all the same.
void logStepFailure(const char *what) { qCWarning(lcLive, "live step failed: %s", what); }

QCoro::Task<> runGuarded(const RefreshStep &step)
{
    if (!step)
        co_return;
    try {
        co_await step();
    } catch (const std::exception &error) {
        logStepFailure(error.what());
    } catch (...) {
        logStepFailure("unknown exception");
    }
}

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmedSpacesAndTabs(QByteArrayView text)
{
    while (!text.isEmpty() && isSpaceOrTab(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpaceOrTab(text.back()))
        text.chop(1);
    return text;
}

// The status is known once the head is in; a redirect that Qt is still following is not the answer.
bool statusKnown(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const int code = status.toInt();
    return reply.isFinished() || code < 300 || code >= 400;
}

} // namespace

// --- The lines ---

void LiveSync::LineReader::append(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    // Drop what was read before taking more, so the buffer holds only the open line.
    if (m_read > 0) {
        m_buffer.remove(0, m_read);
        m_read = 0;
    }
    m_buffer.append(bytes);
}

std::optional<QByteArray> LiveSync::LineReader::nextLine()
{
    if (m_skipNewline && m_read < m_buffer.size()) {
        m_skipNewline = false;
        if (m_buffer.at(m_read) == '\n')
            ++m_read;
    }
    for (qsizetype i = m_read; i < m_buffer.size(); ++i) {
        const char c = m_buffer.at(i);
        if (c != '\n' && c != '\r')
            continue;
        QByteArray line = m_buffer.sliced(m_read, i - m_read);
        m_read = i + 1;
        if (c == '\r') {
            if (m_read < m_buffer.size()) {
                if (m_buffer.at(m_read) == '\n')
                    ++m_read;
            } else {
                m_skipNewline = true; // the "\n" of a "\r\n" may come with the next bytes
            }
        }
        return line;
    }
    return std::nullopt;
}

std::optional<QByteArray> LiveSync::LineReader::rest()
{
    if (m_read >= m_buffer.size())
        return std::nullopt;
    QByteArray line = m_buffer.sliced(m_read);
    m_buffer.clear();
    m_read = 0;
    return line;
}

bool LiveSync::LineReader::overflowed() const { return m_buffer.size() - m_read > maxLineLength; }

bool LiveSync::LineReader::handle(QByteArrayView line)
{
    // Comments and the blank lines between events; a blank line does not end the event here.
    if (line.isEmpty() || line.startsWith(':'))
        return false;
    if (line.startsWith("event:")) {
        m_event = trimmedSpacesAndTabs(line.sliced(6)).toByteArray();
        return false;
    }
    if (line.startsWith("data:")) {
        const bool day = m_event.value_or(QByteArrayLiteral("message")) == "day";
        m_event.reset();
        return day; // the data itself is not looked at
    }
    return false; // "id:", "retry:" and anything else
}

// --- Waits ---

std::chrono::milliseconds LiveSync::baseWait(Outcome outcome, int attempts)
{
    switch (outcome) {
    case Outcome::signedOut:
    case Outcome::refused:
        return signedOutWait;
    case Outcome::notFound:
        return notFoundWait;
    case Outcome::failed:
        return failureWaits[size_t(std::clamp(attempts, 0, int(failureWaits.size()) - 1))];
    case Outcome::ended:
    case Outcome::broke:
        return reconnectWait;
    }
    return reconnectWait;
}

int LiveSync::attemptsAfter(Outcome outcome, int attempts)
{
    switch (outcome) {
    case Outcome::ended:
    case Outcome::broke:
        return 1; // a failure right after a connection waits 2 s
    default:
        return attempts + 1;
    }
}

std::chrono::milliseconds LiveSync::quickEndWait(int quickEnds)
{
    const int doublings = std::clamp(quickEnds - 1, 0, 16);
    return std::min(std::chrono::milliseconds(reconnectWait * (qint64(1) << doublings)), quickEndCap);
}

std::chrono::milliseconds LiveSync::jittered(std::chrono::milliseconds base, double unit)
{
    const double factor = 0.8 + 0.4 * std::clamp(unit, 0.0, 1.0);
    return std::chrono::milliseconds(std::llround(double(base.count()) * factor));
}

double LiveSync::systemRandomUnit()
{
    // 2^53 + 1 steps, so both 0 and 1 can come.
    constexpr quint64 steps = quint64(1) << 53;
    return double(QRandomGenerator::global()->bounded(steps + 1)) / double(steps);
}

// --- The loop ---

LiveSync::LiveSync(APIClient *client, QNetworkAccessManager *network, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_network(network)
{
    if (client)
        connect(client, &APIClient::authStates, this, &LiveSync::restart);
}

void LiveSync::restart()
{
    ++m_signIns;
    if (m_reply)
        m_reply->abort(); // its end wakes the loop
    if (m_wake)
        m_wake->wakeUp();
}

// A loop still suspended resumes once on its reply's or wait's news, finds the object gone and ends.
LiveSync::~LiveSync() = default;

void LiveSync::stop()
{
    m_stopped = true;
    if (m_wake)
        m_wake->wakeUp();
}

QCoro::Task<> LiveSync::refresh(Steps steps)
{
    co_await runGuarded(steps.statusItem);
    co_await runGuarded(steps.day);
}

QCoro::Task<> LiveSync::run(RefreshStep refreshStatusItem, RefreshStep refreshDay)
{
    if (m_running || m_stopped)
        co_return;
    m_running = true;
    QPointer<LiveSync> self(this);
    const Steps steps{std::move(refreshStatusItem), std::move(refreshDay)};
    int attempts = 0;
    int quickEnds = 0;
    bool refreshOnConnect = false;

    while (true) {
        const quint64 signIns = m_signIns;
        m_connectedAt.reset();
        std::optional<Outcome> outcome;
        try {
            outcome = co_await connectOnce(steps, refreshOnConnect);
        } catch (const std::exception &error) {
            logStepFailure(error.what());
            outcome = Outcome::failed;
        } catch (...) {
            logStepFailure("unknown exception");
            outcome = Outcome::failed;
        }
        if (!self)
            co_return;
        if (m_stopped)
            break;
        const bool streamed = outcome && (*outcome == Outcome::ended || *outcome == Outcome::broke);
        if (streamed)
            refreshOnConnect = true;
        if (m_signIns != signIns) {
            // Another user, or none: the next connection goes out at once with the new token.
            attempts = 0;
            quickEnds = 0;
            continue;
        }
        if (!outcome)
            break;
        std::chrono::milliseconds base = baseWait(*outcome, attempts);
        if (streamed && m_connectedAt) {
            // A server that accepts and at once closes must not be asked again every second.
            if (m_clock->monotonic() - *m_connectedAt < longLivedStream)
                base = std::max(base, quickEndWait(++quickEnds));
            else
                quickEnds = 0;
        }
        const auto wait = jittered(base, m_random());
        attempts = attemptsAfter(*outcome, attempts);
        const bool waited = co_await pause(wait);
        if (!self)
            co_return;
        if (!waited)
            break;
        if (m_signIns != signIns) {
            attempts = 0;
            quickEnds = 0;
        }
    }
    m_running = false;
}

QCoro::Task<bool> LiveSync::pause(std::chrono::milliseconds wait)
{
    QPointer<LiveSync> self(this);
    if (m_stopped)
        co_return false;
    LiveWake wake;
    const Platform::WaitHandle timer = m_waits->start(wait, Platform::Wait::Clock::monotonic);
    connect(timer.get(), &Platform::Wait::fired, &wake, &LiveWake::wakeUp);
    m_wake = &wake;
    co_await wake.next();
    if (!self)
        co_return false;
    m_wake = nullptr;
    co_return !m_stopped;
}

QCoro::Task<std::optional<LiveSync::Outcome>> LiveSync::connectOnce(Steps steps, bool refreshOnConnect)
{
    QPointer<LiveSync> self(this);
    const quint64 signIns = m_signIns;
    if (!m_client || !m_network)
        co_return Outcome::failed;

    QNetworkRequest request;
    try {
        QCoro::Task<QNetworkRequest> preparing = m_client->eventsRequest();
        request = co_await preparing;
    } catch (const APIError &error) {
        if (!self)
            co_return Outcome::failed;
        logDisconnected(error.description());
        co_return error.kind == APIError::Kind::unauthenticated ? Outcome::signedOut : Outcome::failed;
    } catch (const std::exception &error) {
        if (!self)
            co_return Outcome::failed;
        logDisconnected(QString::fromUtf8(error.what()));
        co_return Outcome::failed;
    }
    if (!self || !m_network)
        co_return Outcome::failed;
    if (m_signIns != signIns)
        co_return Outcome::failed; // the token read belongs to the sign-in before; the loop goes on at once

    const ReplyHolder holder{m_network->get(request)};
    QNetworkReply *const reply = holder.reply;
    m_reply = reply;
    reply->setReadBufferSize(replyBufferSize);
    // Declared after the holder, so it goes first: the reply's last signals then wake nobody.
    LiveWake wake;
    connect(reply, &QNetworkReply::metaDataChanged, &wake, &LiveWake::wakeUp);
    connect(reply, &QNetworkReply::readyRead, &wake, &LiveWake::wakeUp);
    connect(reply, &QNetworkReply::finished, &wake, &LiveWake::wakeUp);
    connect(reply, &QObject::destroyed, &wake, &LiveWake::wakeUp);

    while (!statusKnown(*reply) && !reply->isFinished()) {
        m_wake = &wake;
        co_await wake.next();
        if (!self)
            co_return std::nullopt;
        m_wake = nullptr;
        if (m_stopped || !holder.reply)
            co_return std::nullopt;
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() && reply->error() != QNetworkReply::NoError) {
        logDisconnected(reply->errorString());
        co_return Outcome::failed;
    }
    // A reply that is not HTTP counts as status 0.
    const int code = status.isValid() ? status.toInt() : 0;
    if (code != 200) {
        qCInfo(lcLive, "live disconnected: status %ld", long(code));
        if (code == 404)
            co_return Outcome::notFound;
        if (code == 401)
            co_return Outcome::refused;
        co_return Outcome::failed;
    }

    qCInfo(lcLive, "live connected");
    m_connectedAt = m_clock->monotonic();
    if (refreshOnConnect) {
        co_await refresh(steps);
        if (!self || m_stopped || !holder.reply)
            co_return std::nullopt;
    }
    co_return co_await read(holder.reply, &wake, std::move(steps));
}

QCoro::Task<std::optional<LiveSync::Outcome>> LiveSync::read(QPointer<QNetworkReply> reply, LiveWake *wake, Steps steps)
{
    QPointer<LiveSync> self(this);
    LineReader reader;
    while (true) {
        if (!reply)
            co_return std::nullopt; // the network access manager went away
        if (reply->bytesAvailable() > 0)
            reader.append(reply->readAll());
        if (const auto line = reader.nextLine()) {
            if (reader.handle(*line)) {
                co_await refresh(steps);
                if (!self || m_stopped)
                    co_return std::nullopt;
            }
            continue;
        }
        if (reader.overflowed()) {
            logDisconnected(u"event stream line too long"_s);
            co_return Outcome::broke;
        }
        if (reply->isFinished())
            break;
        m_wake = wake;
        co_await wake->next();
        if (!self)
            co_return std::nullopt;
        m_wake = nullptr;
        if (m_stopped)
            co_return std::nullopt;
    }

    const auto error = reply->error();
    const QString errorText = reply->errorString();
    if (const auto last = reader.rest(); last && reader.handle(*last)) {
        co_await refresh(steps);
        if (!self || m_stopped)
            co_return std::nullopt;
    }
    if (error == QNetworkReply::NoError) {
        qCInfo(lcLive, "live disconnected: stream ended");
        co_return Outcome::ended;
    }
    logDisconnected(errorText);
    co_return Outcome::broke;
}

} // namespace Morvane

#include "LiveSync.moc"
