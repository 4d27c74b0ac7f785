#pragma once

// Writing into the private Evolution Data Server of tests/support/with-private-eds, through
// libecal itself, so tests can read it back through our own layer:
//
//   PrivateEds eds;                                   // fails the test outside the wrapper
//   const QString list = eds.createTaskList(u"Einkauf"_s);
//   eds.add(list, "BEGIN:VTODO\r\nUID:t1\r\nSUMMARY:Milch\r\nEND:VTODO\r\n");
//
// Calls block the calling thread; they never wait for a main loop.

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class PrivateEds
{
public:
    static constexpr const char *builtinTaskList = "system-task-list";
    static constexpr const char *builtinCalendar = "system-calendar";

    // Whether this process runs inside with-private-eds (never touch a real user's calendars).
    static bool inside();

    PrivateEds();
    ~PrivateEds();
    PrivateEds(const PrivateEds &) = delete;
    PrivateEds &operator=(const PrivateEds &) = delete;

    // A new local source; its UID.
    QString createTaskList(const QString &title, bool enabled = true);
    QString createCalendar(const QString &title, bool enabled = true);

    // Adds one iCalendar component (a VTODO to a task list, a VEVENT to a calendar). A component
    // with a RECURRENCE-ID replaces that occurrence of its recurring event.
    void add(const QString &sourceUid, const QByteArray &component);
    // Adds a VTIMEZONE to a source, for components that name it by TZID.
    void addTimezone(const QString &sourceUid, const QByteArray &vtimezone);
    // Removes every component of a source.
    void clear(const QString &sourceUid);

    // The PIDs of this private EDS's calendar processes (matched by our XDG_DATA_HOME).
    static QList<qint64> calendarProcesses();

private:
    struct State;
    std::unique_ptr<State> d;
};
