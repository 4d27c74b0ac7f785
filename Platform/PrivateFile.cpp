#include "PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Platform::PrivateFile {

namespace {

constexpr auto kFolderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kFileMode = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

void ensureFolder(const QString &folder)
{
    // Made with its mode, so there is no moment in which others may enter it.
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QDir().mkdir(folder, kFolderMode);
    }
    QFile::setPermissions(folder, kFolderMode);
}

bool write(const QString &path, const QByteArray &bytes)
{
    ensureFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kFileMode);
    // QSaveFile does not notice when flushing its buffer fails (a full disk): it would commit and
    // replace the old file with a truncated one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Platform::PrivateFile
