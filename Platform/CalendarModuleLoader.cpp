/*
 * Loads the calendar module on a pool thread and shares the outcome as one future. The first call
 * of module starts the load and later calls get the same future; load finds the entry function,
 * calls it with the expected version and gives null after logging when either step fails. The
 * mutex guards the stored future, so callers on several threads start one load between them.
 */
#include "CalendarModuleLoader.h"

#include "Platform/CalendarModule.h"
#include "Platform/ModuleFolders.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcCalendarModule, "calendar")

CalendarModule *load(const QStringList &folders)
{
    const ModuleEntry found = findModuleEntry(folders, QString::fromLatin1(CalendarModuleLoader::fileName),
                                              "morvane_calendar_module");
    if (!found.entry) {
        qCWarning(lcCalendarModule, "No calendar store: %s", qUtf8Printable(found.error));
        return nullptr;
    }
    CalendarModule *module = reinterpret_cast<CalendarModuleFactory>(found.entry)(calendarModuleVersion);
    if (!module)
        qCWarning(lcCalendarModule, "No calendar store: %s does not speak version %d", qUtf8Printable(found.path),
                  calendarModuleVersion);
    return module;
}

} // namespace

CalendarModuleLoader::CalendarModuleLoader(std::optional<QString> applicationFolder)
    : m_applicationFolder(std::move(applicationFolder))
{
}

std::shared_ptr<CalendarModuleLoader> CalendarModuleLoader::standard()
{
    static const auto loader = std::make_shared<CalendarModuleLoader>();
    return loader;
}

QStringList CalendarModuleLoader::folders(const QString &applicationFolder)
{
    return moduleFolders(applicationFolder, QStringLiteral(MORVANE_CALENDAR_MODULE_BUILT));
}

QFuture<CalendarModule *> CalendarModuleLoader::module()
{
    std::lock_guard lock(m_mutex);
    if (!m_loading) {
        // Worked out here and not in the constructor, as applicationDirPath needs the application
        // object to exist.
        const QStringList where =
            folders(m_applicationFolder.value_or(QCoreApplication::applicationDirPath()));
        // The pool thread gets its own copy of the folders and touches no member, so it needs no
        // lock. A null result is kept too and not tried again.
        m_loading = QtConcurrent::run(QThreadPool::globalInstance(), &load, where);
    }
    return *m_loading;
}

} // namespace Platform
