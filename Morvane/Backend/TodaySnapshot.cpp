#include "TodaySnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Morvane {

namespace {

constexpr auto kFolderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kFileMode = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

TodaySnapshot TodaySnapshot::defaultLocation()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {QUrl::fromLocalFile(root + QStringLiteral("/Morvane/today.json"))};
}

bool TodaySnapshot::write(const QByteArray &bytes) const
{
    const QString path = fileURL.toLocalFile();
    const QString folder = QFileInfo(path).absolutePath();
    // The day holds personal data: only the user may enter the folder.
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QDir().mkdir(folder, kFolderMode);
    }
    QFile::setPermissions(folder, kFolderMode);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kFileMode);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

void TodaySnapshot::remove() const { QFile::remove(fileURL.toLocalFile()); }

} // namespace Morvane
