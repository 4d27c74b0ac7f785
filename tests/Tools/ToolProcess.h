/*
 * Launches a child process, reads its standard output until a loopback address appears, and then
 * sends blocking HTTP requests to that address. start() has to succeed before send(), which builds
 * its URLs from the address found. signIn() is a send() reduced to the token in the reply, which
 * callers hand to later requests. Text read at start and afterwards gathers in one string, so a
 * failing test can show it whole.
 */
#pragma once

// The local backend of scripts/run as its own process, and plain HTTP requests to it.

#include <QByteArray>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <memory>

class ToolProcess
{
public:
    struct Answer
    {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
    };

    ~ToolProcess()
    {
        // Asks the tool to end and gives it ten seconds; QProcess kills what is still running when
        // it is destroyed.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(10000);
        }
    }

    // Starts the tool with these switches on a free port; false when it did not say where it listens.
    bool start(const QStringList &switches)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(FAKE_BACKEND_TOOL), QStringList(switches) << QStringLiteral("0"));
        if (!m_process.waitForStarted())
            return false;
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        // Text is appended before matching, so words from an earlier read still count. The ten
        // seconds apply to each wait, not to the whole start.
        while (!m_base.isValid()) {
            if (!m_process.waitForReadyRead(10000))
                return false;
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
            if (const auto match = listening.match(m_output); match.hasMatch())
                m_base = QUrl(match.captured(1));
        }
        return true;
    }

    const QUrl &base() const { return m_base; }
    QString output() { return m_output += QString::fromUtf8(m_process.readAllStandardOutput()); }

    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                const QByteArray &token = {}, const QByteArray &contentType = "application/json")
    {
        // The base ends in the port, so the path must bring its own leading slash.
        QNetworkRequest request(QUrl(m_base.toString() + path));
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token);
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        std::unique_ptr<QNetworkReply> reply(m_session.sendCustomRequest(request, method, body));
        // The nested loop makes the call blocking and needs a running application object.
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Without an HTTP response the attribute is empty and the status becomes 0.
        return Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                      reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
    }

    // A session token of "anna" or "ben".
    QByteArray signIn(const QString &user)
    {
        const Answer answer = send("POST", QStringLiteral("/api/v1/auth/login"),
                                   QJsonDocument(QJsonObject{{QStringLiteral("username"), user},
                                                             {QStringLiteral("password"), QStringLiteral("morvane")},
                                                             {QStringLiteral("deviceName"), QStringLiteral("Test")}})
                                       .toJson());
        // A refused sign-in gives an empty token, and send() then leaves out the Authorization
        // header.
        return QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("token")).toString().toLatin1();
    }

private:
    QProcess m_process;
    QUrl m_base;
    QString m_output;
    QNetworkAccessManager m_session;
};
