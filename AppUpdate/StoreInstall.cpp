/*
 * Answers two questions about the running Linux system: whether the process is a stable Flatpak of
 * a given application, read from a small key file, and which kernel version runs, cut down to
 * three numbers. A file that cannot be opened counts as no production install.
 */
#include "StoreInstall.h"

#include <QFile>
#include <QSysInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace AppUpdate {

namespace {

// One value of a key file ("[Section]" lines, "key=value" lines, "#" comments).
std::optional<QString> keyFileValue(const QByteArray &content, QStringView section, QStringView key)
{
    QString current;
    for (const QByteArray &raw : content.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // "[Application]" has 13 characters; taking 11 from position 1 leaves the bare section
        // name.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = line.sliced(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without "=" (-1) and lines with an empty key (0). Only the first "=" splits,
        // so a value may contain more.
        if (equals <= 0 || current != section)
            continue;
        if (QStringView(line).first(equals).trimmed() == key)
            return line.sliced(equals + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

bool isStoreProductionInstall(const QString &bundleID) { return isStoreProductionInstall(bundleID, u"/.flatpak-info"_s); }

bool isStoreProductionInstall(const QString &bundleID, const QString &flatpakInfoPath)
{
    QFile file(flatpakInfoPath);
    // The file is a few hundred bytes; anything much larger is not Flatpak's.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return false;
    const QByteArray content = file.readAll();
    // A missing key gives nullopt, which never equals a text, so both entries must be present and
    // match.
    return keyFileValue(content, u"Application", u"name") == bundleID
        && keyFileValue(content, u"Instance", u"branch") == u"stable"_s;
}

QString runningOSVersion() { return osVersionText(QSysInfo::kernelVersion()); }

QString osVersionText(QStringView kernelRelease)
{
    QStringList numbers;
    qsizetype i = 0;
    // Takes at most three digit runs joined by dots. "6.12-rc1" gives 6 and 12, stops at "-", and
    // is padded to "6.12.0" below.
    while (numbers.size() < 3) {
        const qsizetype start = i;
        while (i < kernelRelease.size() && kernelRelease[i] >= u'0' && kernelRelease[i] <= u'9')
            ++i;
        if (i == start)
            break;
        numbers.append(kernelRelease.sliced(start, i - start).toString());
        if (i >= kernelRelease.size() || kernelRelease[i] != u'.')
            break;
        ++i;
    }
    if (numbers.isEmpty())
        return {};
    while (numbers.size() < 3)
        numbers.append(u"0"_s);
    return numbers.join(u'.');
}

} // namespace AppUpdate
