#include "GuardMarker.h"

#include "Platform/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

const auto kReported = u"reported"_s;

// The non-empty lines of the file; none when it is missing, unreadable or not UTF-8.
std::optional<QStringList> lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

GuardMarker GuardMarker::defaultLocation()
{
    QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (root.isEmpty())
        root = QDir::tempPath();
    return {root + u'/' + QStringLiteral(MORVANE_BUNDLE_ID)};
}

QString GuardMarker::filePath() const { return directory + u"/guard-overlay.marker"_s; }

bool GuardMarker::write(const QString &text) const
{
    const QByteArray bytes = text.toUtf8() + '\n';
    Platform::PrivateFile::write(filePath(), bytes);
    // Read back: a write that did not land may leave an older marker (of another day) behind,
    // and that one must not let the overlay come up as if this one were in place.
    QFile file(filePath());
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

std::optional<QString> GuardMarker::read() const
{
    const auto found = lines(filePath());
    if (!found || found->isEmpty())
        return std::nullopt;
    return found->first();
}

bool GuardMarker::isReported() const
{
    const auto found = lines(filePath());
    return found && found->contains(kReported);
}

void GuardMarker::clear() const { QFile::remove(filePath()); }

GuardMarker::LaunchCheck GuardMarker::checkAtLaunch(const QString &todayKey) const
{
    const auto day = read();
    if (!day)
        return LaunchCheck::noMarker;
    if (*day != todayKey) {
        clear();
        return LaunchCheck::otherDay;
    }
    if (isReported())
        return LaunchCheck::alreadyReported;
    write(*day + u'\n' + kReported);
    return LaunchCheck::reportNow;
}

} // namespace Morvane
