#pragma once

// Files that hold personal data: the folder is kept at 0700, the file at 0600, and a write
// replaces the file atomically, so a reader never sees half of it.

#include <QByteArray>
#include <QString>

namespace Platform::PrivateFile {

// Creates the folder with every missing parent; the folder itself gets 0700, also when it existed.
void ensureFolder(const QString &folder);

// Replaces the file at `path` with `bytes` through a temporary file in its folder (made by
// ensureFolder). False when the bytes did not land; the old file, if any, is then unchanged.
bool write(const QString &path, const QByteArray &bytes);

} // namespace Platform::PrivateFile
