#include "AppUpdateLog.h"

namespace AppUpdate {

Q_LOGGING_CATEGORY(lcAppUpdate, "AppUpdate")

void systemLog(LogLevel level, const QString &, const QString &message)
{
    // Every argument of these lines is public (versions only); nothing secret reaches them.
    if (level == LogLevel::Error)
        qCCritical(lcAppUpdate).noquote() << message;
    else
        qCInfo(lcAppUpdate).noquote() << message;
}

} // namespace AppUpdate
