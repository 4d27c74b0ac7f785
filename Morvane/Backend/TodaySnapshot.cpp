#include "TodaySnapshot.h"

#include "Platform/PrivateFile.h"

#include <QFile>
#include <QStandardPaths>

namespace Morvane {

TodaySnapshot TodaySnapshot::defaultLocation()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {QUrl::fromLocalFile(root + QStringLiteral("/Morvane/today.json"))};
}

bool TodaySnapshot::write(const QByteArray &bytes) const
{
    // The day holds personal data: only the user may enter the folder.
    return Platform::PrivateFile::write(fileURL.toLocalFile(), bytes);
}

void TodaySnapshot::remove() const { QFile::remove(fileURL.toLocalFile()); }

} // namespace Morvane
