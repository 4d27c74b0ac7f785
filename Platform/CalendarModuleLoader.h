#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace Platform {

class CalendarModule;

// Finds and loads the calendar module (CalendarModule.h) once, at the first call of `module`, on a
// thread of the pool: libecal's libraries never load at start-up, and the GUI thread never waits
// for the dynamic linker.
class CalendarModuleLoader
{
public:
    static constexpr const char *fileName = "libmorvane-calendar-store.so";

    // Looks where an application whose binary lies in `applicationFolder` would (default: this
    // application's own folder, read at the first load).
    explicit CalendarModuleLoader(std::optional<QString> applicationFolder = std::nullopt);

    // The loader of the application, shared by every calendar store and task watch.
    static std::shared_ptr<CalendarModuleLoader> standard();

    // The library folder of the prefix, and the module as built when run from the build tree.
    static QStringList folders(const QString &applicationFolder);

    // The module; null, with the reason logged, when it is missing, broken or of another version,
    // which reads as "no calendar store". The same answer for every later call.
    QFuture<CalendarModule *> module();

private:
    std::optional<QString> m_applicationFolder;
    std::mutex m_mutex;
    std::optional<QFuture<CalendarModule *>> m_loading;
};

} // namespace Platform
