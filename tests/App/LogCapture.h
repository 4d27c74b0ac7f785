/*
 * Installs a Qt message handler for its lifetime and puts the previous one back at the end. The
 * handler is a plain function, so it finds the live object through a static pointer; therefore
 * only one capture may exist at a time.
 */
#pragma once

// Collects the log lines of one category while it lives (and lets the others through).

#include <QList>
#include <QLoggingCategory>
#include <QString>

class LogCapture
{
public:
    struct Line
    {
        QtMsgType type;
        QString text;
    };

    explicit LogCapture(QByteArray category) : m_category(std::move(category))
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    QList<Line> lines;

    QStringList texts() const
    {
        QStringList out;
        for (const auto &line : lines)
            out.append(line.text);
        return out;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // A message's category may be null, hence the check. QByteArray then compares the text of
        // the names, not their addresses.
        if (s_current && context.category && s_current->m_category == context.category) {
            s_current->lines.append({type, text});
            return;
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, text);
    }

    inline static LogCapture *s_current = nullptr;
    QByteArray m_category;
    QtMessageHandler m_previous = nullptr;
};
