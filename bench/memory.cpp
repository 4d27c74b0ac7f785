// Where the resident memory of the signed-in main window goes 10 s after start, beside the floor
// (bench/floor.cpp) on the same Xvfb display: the resident size of each group of mappings
// (/proc/PID/smaps), medians of rounds. bench_startup gives the total; this says what it is made of.
//
//   bench_memory [ROUNDS]
//
// MORVANE_BENCH_WRAPPER runs both under a tool ("heaptrack -o /tmp/ht/run"): their figures then
// include the tool's, and each is killed at 10 s, so the tool's record of what was never freed is
// what it held then.

#include "Bench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace EndToEnd;
using namespace Bench;

namespace {

// One entry of smaps: the addresses run from `start` up to but not including `end`, and `path` is
// empty for anonymous memory. Only `rssKiB` is a size in RAM; `end - start` is merely the reserved
// range.
struct Mapping
{
    quint64 start = 0;
    quint64 end = 0;
    QString permissions;
    QString path;
    double rssKiB = 0;
};

// A header line opens a new entry and the `Rss:` line below it fills in that entry's size; the
// other attribute lines are skipped. The kernel lists mappings by ascending address, and `groupOf`
// relies on that order when it looks at neighbours. The list is empty when the process is gone or
// may not be read.
QList<Mapping> mappings(qint64 pid)
{
    QFile smaps(u"/proc/%1/smaps"_s.arg(pid));
    QList<Mapping> found;
    if (!smaps.open(QIODevice::ReadOnly))
        return found;
    // Captures the range, permissions and path, passing over offset, device and inode.
    // "7f0000000000-7f0000021000 rw-p 00000000 00:00 0" gives an empty path. Attribute lines such
    // as "Rss:" cannot match, as they do not start with a hexadecimal range.
    static const QRegularExpression head(u"^([0-9a-f]+)-([0-9a-f]+) (\\S+) \\S+ \\S+ \\S+\\s*(.*)$"_s);
    for (const QByteArray &raw : smaps.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (const QRegularExpressionMatch m = head.match(line); m.hasMatch()) {
            found.append({m.captured(1).toULongLong(nullptr, 16), m.captured(2).toULongLong(nullptr, 16),
                          m.captured(3), m.captured(4).trimmed()});
        } else if (line.startsWith(u"Rss:"_s) && !found.isEmpty()) {
            // "Rss:     132 kB" becomes "132 kB" after the cut and trim, then 132.
            found.last().rssKiB = line.mid(4).trimmed().split(u' ').constFirst().toDouble();
        }
    }
    return found;
}

// The group a mapping belongs to. glibc gives each thread that allocates an arena of its own: a
// 64 MiB-aligned reservation of 64 MiB, its used part read-write. A thread's stack sits above a
// guard page of its own.
QString groupOf(const QList<Mapping> &all, qsizetype i)
{
    // The first match wins, so the order of the tests matters: narrow names must stay above the
    // wider ones that would also match them.
    const Mapping &m = all[i];
    constexpr quint64 arena = 64ull << 20;
    if (m.path.isEmpty()) {
        // A partly used arena shows as two touching mappings. With a used part from 0x7f0000000000
        // to 0x7f0000021000 and a rest up to 0x7f0004000000, both together span exactly 64 MiB.
        // Only the first half is recognised here; the rest starts off the alignment and lands in
        // the other anonymous group.
        if (m.start % arena == 0 && i + 1 < all.size() && all[i + 1].path.isEmpty() && all[i + 1].start == m.end
            && all[i + 1].end - m.start == arena)
            return u"malloc arenas of threads"_s;
        // An arena whose whole reservation has the same permissions is a single mapping, with no
        // second half to look for.
        if (m.start % arena == 0 && m.end - m.start == arena)
            return u"malloc arenas of threads"_s;
        // The guard page is recognised by being anonymous, inaccessible, exactly 4096 bytes long
        // and directly below. A thread with a larger guard area is counted as other anonymous
        // memory.
        if (i > 0 && all[i - 1].path.isEmpty() && all[i - 1].end == m.start && all[i - 1].permissions == u"---p"_s
            && all[i - 1].end - all[i - 1].start == 4096)
            return u"thread stacks"_s;
        return u"other anonymous (mmap'd blocks, JS heap, textures)"_s;
    }
    const QString &p = m.path;
    if (p == u"[heap]"_s)
        return u"main heap [heap]"_s;
    if (p == u"[stack]"_s)
        return u"main stack"_s;
    if (p.startsWith(u'['))
        return u"kernel ([vdso], [vvar] …)"_s;
    if (p.contains(u"libLLVM"_s))
        return u"libLLVM"_s;
    if (p.contains(u"/dri/"_s) || p.contains(u"libgallium"_s) || p.contains(u"libglapi"_s) || p.contains(u"libGL"_s)
        || p.contains(u"libEGL"_s) || p.contains(u"libdrm"_s))
        return u"Mesa and GL"_s;
    if (p.endsWith(u"/morvane"_s))
        return u"Morvane's code"_s;
    // Must come before the `libQt6` test, which matches this library too.
    if (p.contains(u"libQt6Widgets"_s))
        return u"libQt6Widgets"_s;
    if (p.contains(u"libQt6"_s))
        return u"other Qt libraries"_s;
    if (p.contains(u"/qt6/qml/"_s) || p.contains(u"/qt6/plugins/"_s))
        return u"Qt plugins and QML modules"_s;
    if (p.contains(u"libicu"_s))
        return u"ICU"_s;
    if (p.contains(u"libgio"_s) || p.contains(u"libglib"_s) || p.contains(u"libgobject"_s) || p.contains(u"libgmodule"_s))
        return u"GLib, GObject, GIO"_s;
    if (p.contains(u"/fonts/"_s) || p.endsWith(u".ttf"_s) || p.endsWith(u".otf"_s) || p.endsWith(u".ttc"_s))
        return u"font files"_s;
    if (p.contains(u"fontconfig"_s) && p.endsWith(u".cache-8"_s))
        return u"fontconfig caches"_s;
    if (p.endsWith(u".qmlc"_s) || p.endsWith(u".jsc"_s))
        return u"QML disk cache"_s;
    if (p.startsWith(u"/dev/shm"_s) || p.startsWith(u"/memfd:"_s) || p.startsWith(u"/SYSV"_s) || p.startsWith(u"/dev/dri"_s))
        return u"shared memory"_s;
    // Stays below all the named libraries and the Qt plugins, whose files carry the same suffix.
    // `contains` is needed because versioned names such as "libm.so.6" do not end in ".so".
    if (p.contains(u".so"_s))
        return u"other libraries"_s;
    return u"other files"_s;
}

// MiB per group, and in detail per file for the files that hold most.
struct Breakdown
{
    // Each mapping is added to exactly one group, so the groups sum to `total`.
    QMap<QString, double> groups;
    // Keyed by file name without its directory: a library's several mappings add up to one figure,
    // as do files of the same name in different places.
    QMap<QString, double> files;
    QStringList arenas;  // the resident MiB of each thread's arena that holds 0.1 MiB or more
    QStringList threads; // the names of the process's threads
    int threadCount = 0;
    double total = 0;
};

// Works from one reading of smaps, then counts the threads from the task directory. For a process
// that cannot be read everything stays empty and `total` is 0.
Breakdown breakdown(qint64 pid)
{
    Breakdown b;
    const QList<Mapping> all = mappings(pid);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const double mib = all[i].rssKiB / 1024.0;
        const QString group = groupOf(all, i);
        b.groups[group] += mib;
        // Smaller arenas are left out of this list only; their memory is already in the group's
        // sum.
        if (group.startsWith(u"malloc arenas"_s) && all[i].permissions == u"rw-p"_s && mib >= 0.1)
            b.arenas.append(QString::number(mib, 'f', 1));
        if (!all[i].path.isEmpty() && !all[i].path.startsWith(u'['))
            b.files[all[i].path.section(u'/', -1)] += mib;
        b.total += mib;
    }
    QMap<QString, int> names;
    const QDir tasks(u"/proc/%1/task"_s.arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + u"/comm"_s));
        // A thread can end between the listing and this open; it is then missing from both the
        // names and the count.
        if (comm.open(QIODevice::ReadOnly)) {
            ++names[QString::fromUtf8(comm.readAll().trimmed())];
            ++b.threadCount;
        }
    }
    // Threads of the same name are folded together: two called "worker" become "worker ×2".
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        b.threads.append(it.value() > 1 ? u"%1 ×%2"_s.arg(it.key()).arg(it.value()) : it.key());
    return b;
}

// Starts `program` and reads its mappings 10 s after exec.
Breakdown measure(const QString &name, const QString &program, const QProcessEnvironment &env, const QString &firstFrame)
{
    Child child(name);
    QElapsedTimer clock;
    // Started before the child, so the 10 s include its start-up. If the first frame takes longer
    // than that, the mappings are read as soon as it is reported.
    clock.start();
    // Split at spaces with no regard for quotes, so no argument may contain one. "heaptrack -o
    // /tmp/ht/run" gives the tool "heaptrack" and two arguments, after which the program is
    // appended.
    QStringList wrapper = qEnvironmentVariable("MORVANE_BENCH_WRAPPER").split(u' ', Qt::SkipEmptyParts);
    const bool wrapped = !wrapper.isEmpty();
    if (wrapped) {
        const QString tool = wrapper.takeFirst();
        child.start(tool, wrapper << program, env);
    } else {
        child.start(program, {}, env);
    }
    if (!child.waitFor(QRegularExpression(QRegularExpression::escape(firstFrame)), 120s)) {
        std::fprintf(stderr, "%s: no first frame\n%s\n", qPrintable(name), child.output().constData());
        return {};
    }
    while (clock.elapsed() < 10000)
        QTest::qWait(50);
    // Under a wrapper the process measured is the wrapper's child that runs the program.
    qint64 pid = child.processId();
    if (wrapped) {
        // The kernel keeps only the first 15 bytes of a command name, so the file name is cut to
        // the same length before comparing.
        const QByteArray comm = QFileInfo(program).fileName().left(15).toUtf8();
        // Lists the direct children only. If none has the program's name, `pid` stays the
        // wrapper's own.
        QFile children(u"/proc/%1/task/%1/children"_s.arg(pid));
        if (children.open(QIODevice::ReadOnly)) {
            for (const QByteArray &id : children.readAll().trimmed().split(' ')) {
                QFile name(u"/proc/%1/comm"_s.arg(QString::fromLatin1(id)));
                if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == comm)
                    pid = id.toLongLong();
            }
        }
    }
    // Has to happen before the kill below, since the mappings vanish with the process.
    Breakdown b = breakdown(pid);
    // A tool around it then records what the process held at this instant.
    if (pid != child.processId())
        ::kill(pid_t(pid), SIGKILL);
    child.stop();
    QTest::qWait(500);
    return b;
}

} // namespace

// Signs in once in a private desktop, then measures the floor and Morvane in turn. Later starts
// reuse that desktop's environment and so find the stored sign-in.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // `atoi` yields 0 for text that is no number, which becomes one round; the lists below are
    // therefore never empty.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    // The display, backend and desktop are locals of `main`, so they outlive every child that is
    // measured against them.
    Child xvfb(u"Xvfb"_s);
    const std::optional<QString> display = startDisplay(xvfb);
    Child backend(u"backend"_s);
    const std::optional<QString> baseUrl = startBackend(backend);
    PrivateDesktop signedIn;
    if (!display || !baseUrl || !signedIn.start(*display, *baseUrl)) {
        std::fprintf(stderr, "no display, backend or desktop\n");
        return 1;
    }
    {
        Child signingIn(u"morvane (signing in)"_s);
        signingIn.start(sibling("../Morvane/morvane"), {}, signedIn.environment());
        if (!signIn(signingIn, signedIn.environment(), u"anna"_s, kPassword)) {
            std::fprintf(stderr, "could not sign in\n");
            return 1;
        }
        QTest::qWait(2000); // the token reaches the keyring
    }

    QList<Breakdown> mains, floors;
    for (int round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "round %d of %d …\n", round + 1, rounds);
        // Both sides are measured within each round, so a slow change in the machine's state
        // touches both rather than one.
        floors.append(measure(u"floor"_s, sibling("bench_floor"), displayEnvironment(*display), u"The floor's first frame"_s));
        mains.append(measure(u"morvane (signed in)"_s, sibling("../Morvane/morvane"), signedIn.environment(),
                             u"The main window's first frame"_s));
    }

    // `figure` picks one number from each round. For an even number of rounds `median` averages
    // the middle two: 100 and 104 give 102.
    const auto medianOf = [](const QList<Breakdown> &all, auto figure) {
        QList<double> values;
        for (const Breakdown &b : all)
            values.append(figure(b));
        return median(values);
    };
    // The union of both sides' groups, as some exist on one side only; the floor has no "Morvane's
    // code", for instance.
    QStringList groups;
    for (const QList<Breakdown> *side : {&mains, &floors})
        for (const Breakdown &b : *side)
            for (const QString &group : b.groups.keys())
                if (!groups.contains(group))
                    groups.append(group);
    // The inner lambda copies `group` because it outlives this call's reference. `value` gives 0
    // for a group that a round lacks.
    const auto inGroup = [](const QString &group) { return [group](const Breakdown &b) { return b.groups.value(group); }; };
    std::sort(groups.begin(), groups.end(), [&](const QString &a, const QString &b) {
        return medianOf(mains, inGroup(a)) > medianOf(mains, inGroup(b));
    });

    std::printf("\nResident memory 10 s after start by group of mappings, MiB; medians of %d rounds\n\n", rounds);
    std::printf("| group | Morvane | floor | difference |\n|---|---|---|---|\n");
    for (const QString &group : groups) {
        // Medians are taken group by group, so the rows need not add up to the total. Two groups
        // with 10 and 20, 12 and 12, 20 and 11 MiB over three rounds have medians 12 and 12, yet
        // the totals' median is 30.
        const double m = medianOf(mains, inGroup(group)), f = medianOf(floors, inGroup(group));
        std::printf("| %s | %.1f | %.1f | %+.1f |\n", qPrintable(group), m, f, m - f);
    }
    const double m = medianOf(mains, [](const Breakdown &b) { return b.total; });
    const double f = medianOf(floors, [](const Breakdown &b) { return b.total; });
    std::printf("| total | %.1f | %.1f | %+.1f (%.2f×) |\n", m, f, m - f, f > 0 ? m / f : 0.0);

    if (!mains.isEmpty() && !floors.isEmpty()) {
        std::printf("\nthreads (last round): Morvane %d: %s\n  floor %d: %s\n", mains.constLast().threadCount,
                    qPrintable(mains.constLast().threads.join(u", "_s)), floors.constLast().threadCount,
                    qPrintable(floors.constLast().threads.join(u", "_s)));
        std::printf("resident MiB of each thread's arena (last round): Morvane %s; floor %s\n",
                    qPrintable(mains.constLast().arenas.join(u" "_s)), qPrintable(floors.constLast().arenas.join(u" "_s)));
    }

    // The files that hold most, Morvane's side of the last round against the floor's.
    if (!mains.isEmpty() && !floors.isEmpty()) {
        // The size comes first in the pair so that sorting with `std::greater` puts the largest
        // files on top, with the name deciding ties.
        QList<std::pair<double, QString>> files;
        for (auto it = mains.constLast().files.cbegin(); it != mains.constLast().files.cend(); ++it)
            files.append({it.value(), it.key()});
        std::sort(files.begin(), files.end(), std::greater<>());
        std::printf("\n| file (last round) | Morvane | floor |\n|---|---|---|\n");
        // At most 25 rows, chosen by Morvane's side alone; a file the floor does not map shows 0.0
        // there.
        for (qsizetype i = 0; i < std::min<qsizetype>(files.size(), 25); ++i)
            std::printf("| %s | %.1f | %.1f |\n", qPrintable(files[i].second), files[i].first,
                        floors.constLast().files.value(files[i].second));
    }
    return 0;
}
