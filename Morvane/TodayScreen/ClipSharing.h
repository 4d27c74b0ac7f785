#pragma once

// What the share sheet does with the finished clip on a Linux desktop, which has no share
// picker: save a copy where the user chooses (the desktop portal's file dialog), open it in an
// application the user picks (the portal's OpenURI, asking), or show it in the file manager
// (org.freedesktop.FileManager1). Without the portal the clip opens in its default application;
// without a file manager service its folder opens. Every bus call is asynchronous.
// QML: ClipSharing { file: share.clip }.

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

namespace Morvane {

class ClipSharing : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QUrl file READ file WRITE setFile NOTIFY fileChanged)
    // The portal answers: "Speichern unter …" and asking which application opens the clip.
    Q_PROPERTY(bool hasPortal READ hasPortal NOTIFY capsChanged)
    Q_PROPERTY(bool hasFileManager READ hasFileManager NOTIFY capsChanged)
    // What became of the last action, for the sheet; empty when there is nothing to say.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    static inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");

    explicit ClipSharing(QObject *parent = nullptr);
    ~ClipSharing() override;

    QUrl file() const { return m_file; }
    void setFile(const QUrl &file);
    bool hasPortal() const { return m_hasPortal; }
    bool hasFileManager() const { return m_hasFileManager; }
    QString message() const { return m_message; }

    // Asks the bus which services run or can be started; `capsChanged` follows.
    Q_INVOKABLE void lookUp();
    Q_INVOKABLE void saveAs();
    Q_INVOKABLE void openWith();
    Q_INVOKABLE void showInFolder();

    // Copies `source` to `target` through a temporary file beside it, renamed over `target` at
    // the end: on failure, whatever stood at `target` stays. Blocking file work.
    static bool copyOver(const QString &source, const QString &target);

Q_SIGNALS:
    void fileChanged();
    void capsChanged();
    void messageChanged();
    // A copy was written by "Speichern unter …".
    void saved(const QUrl &target);

private:
    using Response = std::function<void(uint code, const QVariantMap &results)>;

    // Calls a portal method whose reply is a request handle; `response` gets the answer, unless
    // this object went first. No portal is the answer "ended".
    QCoro::Task<> callPortal(QString interface, QString method, QVariantList arguments, QVariantMap options,
                             Response response);
    void copyTo(const QString &target);
    void setMessage(const QString &message);

    QUrl m_file;
    bool m_hasPortal = false;
    bool m_hasFileManager = false;
    QString m_message;
};

} // namespace Morvane
