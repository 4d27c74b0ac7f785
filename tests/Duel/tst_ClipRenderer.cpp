/*
 * Renders real clips into a temporary folder and judges them from outside: by the signals that
 * arrive, by the files left on disk, and by what ffprobe and ffmpeg read back. The slots run in
 * declaration order, and the nine-second clip made early on is reused by the stream and colour
 * checks, so those cannot run alone. The other render cases use their own file names and
 * renderers. The program also has a second role: started with a special argument it is a plain
 * renderer process, which the full-disk case launches under a file size limit.
 */
#include "Morvane/Brand/Brand.h"
#include "Morvane/Duel/DuelClipEncoder.h"
#include "Morvane/Duel/DuelClipRenderer.h"
#include "tests/support/QueuedTurn.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QGuiApplication>

#include <cmath>
#include <csignal>
#include <memory>

#include <sys/resource.h>

using namespace Morvane;
using namespace Qt::StringLiterals;

namespace {

// Milliseconds, so four minutes, for each single wait on a signal or a process.
constexpr int longWait = 240000; // a loaded machine; not a speed check

// The item count is fixed at 3, and members not set here keep their defaults.
DuelClipPlayer player(const QString &name, PlayerSlot slot, int points, int ticks)
{
    DuelClipPlayer p;
    p.name = name;
    p.slot = slot;
    p.points = points;
    p.ticks = ticks;
    p.items = 3;
    return p;
}

// Blocks until the program ends. A failed start, a timeout or a nonzero exit only warns, and
// whatever was printed is still returned, so callers notice a failure when their own comparisons
// do not match. The exit code is read only once the process has finished.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(longWait) || process.exitCode() != 0)
        qWarning() << program << arguments << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// Compares channel by channel. The clip has been through lossy H.264 with halved colour
// resolution, so a decoded pixel may be up to 10 levels off in red, green and blue.
bool near(const QColor &a, const QColor &b, int tolerance = 10)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Expected colours come from the light scheme, so these tests pass only if clips are drawn in it.
const Brand::Colors &light()
{
    return Brand::colors(Brand::ColorScheme::Light);
}

} // namespace

class TestClipRenderer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by rendersNineSeconds and read by probe and colours. Until then it is empty, and probe
    // stops at its first check.
    QString m_clip;

private Q_SLOTS:
    // At 30 frames a second, 0.05 s is 1.5 frames and becomes 2, while 0.04 s is 1.2 and becomes
    // 1. Zero, negative and infinite durations must all give 0, since converting an infinite value
    // to int is undefined.
    void frameCount_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("frames");
        QTest::addRow("nine seconds") << 9.0 << 270;
        QTest::addRow("1.5 rounds up") << 0.05 << 2;
        QTest::addRow("1.2 rounds down") << 0.04 << 1;
        QTest::addRow("zero") << 0.0 << 0;
        QTest::addRow("negative") << -1.0 << 0;
        QTest::addRow("not finite") << double(INFINITY) << 0;
    }
    void frameCount()
    {
        QFETCH(double, duration);
        QFETCH(int, frames);
        QCOMPARE(DuelClipRenderer::frameCount(duration), frames);
    }

    void rendersNineSeconds()
    {
        m_clip = m_dir.filePath(u"Morvane-Duell.mp4"_s);
        // The old file holds three bytes, so the later check for more than 1000 bytes also shows
        // that its content was replaced.
        QFile old(m_clip); // an old clip is replaced
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        DuelClipRenderer renderer;
        // The spies are attached before render, so that no early signal is lost.
        QSignalSpy progress(&renderer, &DuelClipRenderer::progress);
        QSignalSpy finished(&renderer, &DuelClipRenderer::finished);
        QSignalSpy failed(&renderer, &DuelClipRenderer::failed);
        QVERIFY(renderer.render(player(u"Mia"_s, PlayerSlot::a, 7, 3), player(u"Jo"_s, PlayerSlot::b, 4, 2),
                                9, m_clip));
        // A refused second call must leave the running job alone: the checks below still expect
        // one full set of progress steps and no failure.
        QVERIFY(!renderer.render(player(u"Mia"_s, PlayerSlot::a, 7, 3), player(u"Jo"_s, PlayerSlot::b, 4, 2),
                                 9, m_clip)); // one at a time
        // wait only notices a signal that arrives while it runs, so nothing between render and
        // this line may turn the event loop.
        QVERIFY(finished.wait(longWait));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(finished.first().first().toString(), m_clip);
        QVERIFY(!renderer.isRunning());
        // One step for each frame, 9 s times 30. The values run from 1/270 to exactly 1.0.
        QCOMPARE(progress.count(), 270);
        QCOMPARE(progress.first().first().toDouble(), 1.0 / 270);
        QCOMPARE(progress.last().first().toDouble(), 1.0);
        QVERIFY(QFileInfo(m_clip).size() > 1000);
        // Success must leave no file with the added .part ending beside the clip.
        QVERIFY(!QFile::exists(m_clip + u".part"_s));
    }

    void probe()
    {
        QVERIFY(QFile::exists(m_clip));
        // With -count_frames ffprobe decodes the whole stream, so nb_read_frames is a real count
        // and not a number taken from the file header.
        const QJsonObject info = QJsonDocument::fromJson(run(u"ffprobe"_s,
            {u"-v"_s, u"error"_s, u"-count_frames"_s, u"-show_streams"_s, u"-show_format"_s,
             u"-of"_s, u"json"_s, m_clip})).object();
        const QJsonArray streams = info[u"streams"_s].toArray();
        // Exactly one stream: the clip has video and no sound track.
        QCOMPARE(streams.size(), 1);
        const QJsonObject video = streams.first().toObject();
        QCOMPARE(video[u"codec_name"_s].toString(), u"h264"_s);
        QCOMPARE(video[u"pix_fmt"_s].toString(), u"yuv420p"_s);
        QCOMPARE(video[u"width"_s].toInt(), 720);
        QCOMPARE(video[u"height"_s].toInt(), 1280);
        QCOMPARE(video[u"r_frame_rate"_s].toString(), u"30/1"_s);
        QCOMPARE(video[u"nb_read_frames"_s].toString(), u"270"_s);
        // Without these tags a player has to guess the colour matrix and range, and the brand
        // colours could shift on screen.
        QCOMPARE(video[u"color_space"_s].toString(), u"bt709"_s);
        QCOMPARE(video[u"color_primaries"_s].toString(), u"bt709"_s);
        QCOMPARE(video[u"color_transfer"_s].toString(), u"bt709"_s);
        QCOMPARE(video[u"color_range"_s].toString(), u"tv"_s);
        // ffprobe writes the duration as a JSON string, so it is read as text first and then
        // converted.
        const double duration = info[u"format"_s].toObject()[u"duration"_s].toString().toDouble();
        QVERIFY2(std::abs(duration - 9.0) < 0.01, qPrintable(QString::number(duration)));

        // The second pass reads the time of each frame, which shows gaps or doubled frames that a
        // correct total would hide.
        QList<QByteArray> times = run(u"ffprobe"_s,
            {u"-v"_s, u"error"_s, u"-select_streams"_s, u"v"_s, u"-show_entries"_s, u"frame=pts_time"_s,
             u"-of"_s, u"csv=p=0"_s, m_clip}).trimmed().split('\n');
        // Side data (the stream's colour tags) adds lines without a time of their own.
        times.removeIf([](const QByteArray &line) { return line.trimmed().isEmpty(); });
        // A line can carry more fields after a comma, and only the first is the time.
        for (QByteArray &line : times)
            line = line.split(',').first();
        // Had ffprobe failed, the one empty line would have been removed above and this count
        // would be 0.
        QVERIFY2(times.size() == 270, times.join(' ').left(200));
        // Frame i belongs at i/30 s, give or take a millisecond: frame 269, the last, at about
        // 8.967 s.
        for (int i = 0; i < times.size(); ++i)
            QVERIFY2(std::abs(times[i].toDouble() - i / 30.0) < 1e-3, times[i].constData());
    }

    // Both pixels lie 12 in from the sides and the bottom of the 720 x 1280 picture. Frame 0 shows
    // the two player colours there. Frame 260 is at about 8.67 s, when the wordmark bar covers
    // both corners.
    void colours_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("frame 0, left: player A") << 0 << QPoint(12, 1268) << light().playerA;
        QTest::addRow("frame 0, right: player B") << 0 << QPoint(708, 1268) << light().playerB;
        QTest::addRow("frame 260, wordmark bar") << 260 << QPoint(12, 1268) << light().surface;
        QTest::addRow("frame 260, bar right") << 260 << QPoint(708, 1268) << light().surface;
    }
    void colours()
    {
        QFETCH(int, frame);
        QFETCH(QPoint, pixel);
        QFETCH(QColor, colour);
        const QString png = m_dir.filePath(u"frame-%1.png"_s.arg(frame));
        // Rows with the same frame share one picture, so four rows need two ffmpeg runs. The
        // backslash keeps ffmpeg from taking the comma inside eq() as the start of another filter.
        if (!QFile::exists(png))
            run(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-i"_s, m_clip, u"-vf"_s,
                              u"select=eq(n\\,%1)"_s.arg(frame), u"-frames:v"_s, u"1"_s, png});
        const QImage image(png);
        // If ffmpeg made no picture the image is null and its size differs, so the test ends here
        // before a pixel is read.
        QCOMPARE(image.size(), QSize(720, 1280));
        QVERIFY2(near(image.pixelColor(pixel), colour),
                 qPrintable(image.pixelColor(pixel).name() + u" != "_s + colour.name()));
        // For looking at the pictures by eye: the variable names a folder that must already exist.
        // The result of saving is not checked.
        if (const QByteArray dir = qgetenv("DUEL_CLIP_FRAMES"); !dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + u"/decoded-%1.png"_s.arg(frame));
    }

    void cancelLeavesNoFile()
    {
        const QString clip = m_dir.filePath(u"cancelled.mp4"_s);
        // A file already stands under the clip's name, so the last checks also show that
        // cancelling leaves no earlier file there.
        QFile old(clip);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        DuelClipRenderer renderer;
        QSignalSpy progress(&renderer, &DuelClipRenderer::progress);
        QSignalSpy failed(&renderer, &DuelClipRenderer::failed);
        QVERIFY(renderer.render(player(u"A"_s, PlayerSlot::a, 1, 1), player(u"B"_s, PlayerSlot::b, 1, 1), 9, clip));
        // Waiting for the first progress step makes sure the cancel hits a render that is under
        // way, not one that has yet to begin.
        QVERIFY(progress.wait(longWait));
        renderer.cancel();
        QVERIFY(failed.wait(longWait));
        // Cancelling is reported through failed with a reason of its own, apart from a writer
        // failure.
        QCOMPARE(failed.first().first().value<DuelClipRenderer::Failure>(), DuelClipRenderer::Failure::cancelled);
        QVERIFY(progress.count() < 270);
        QVERIFY(!QFile::exists(clip));
        QVERIFY(!QFile::exists(clip + u".part"_s));
    }

    // Neither path can be opened for writing: in one row the parent folders do not exist and are
    // not to be created, in the other the parent is a regular file.
    void failingWriteLeavesNoFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addRow("missing folder") << u"missing/deeper"_s;
        QTest::addRow("folder is a file") << u"plain-file"_s;
    }
    void failingWriteLeavesNoFile()
    {
        QFETCH(QString, folder);
        QFile plain(m_dir.filePath(u"plain-file"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString clip = m_dir.filePath(folder + u"/clip.mp4"_s);
        DuelClipRenderer renderer;
        QSignalSpy finished(&renderer, &DuelClipRenderer::finished);
        QSignalSpy failed(&renderer, &DuelClipRenderer::failed);
        // render still returns true here. An unwritable target is reported later through failed,
        // not by the return value.
        QVERIFY(renderer.render(player(u"A"_s, PlayerSlot::a, 1, 1), player(u"B"_s, PlayerSlot::b, 1, 1), 1, clip));
        QVERIFY(failed.wait(longWait));
        QCOMPARE(finished.count(), 0);
        QCOMPARE(failed.first().first().value<DuelClipRenderer::Failure>(), DuelClipRenderer::Failure::writer);
        QVERIFY(!QFile::exists(clip));
        QVERIFY(!QFile::exists(clip + u".part"_s));
    }

    // A full disk stands in as a file size limit in a child process: the writes fail part way.
    void fullDiskLeavesNoFile()
    {
        const QString clip = m_dir.filePath(u"full.mp4"_s);
        QProcess child;
        // The modifier runs in the child after the fork and before the program is loaded, so it
        // may only make calls that are allowed there. Both the ignored signal and the limit of
        // 16384 bytes survive the loading. The 3-second clip has to outgrow that limit for this
        // case to mean anything.
        child.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
            const rlimit limit{16 * 1024, 16 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        // Starts this same executable again, and main takes its child branch there.
        child.start(QCoreApplication::applicationFilePath(), {u"--render-child"_s, clip});
        QVERIFY(child.waitForFinished(longWait));
        const QByteArray errors = child.readAllStandardError();
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 1, errors.constData()); // failed as a writer, never finished
        QVERIFY(!QFile::exists(clip));
        QVERIFY(!QFile::exists(clip + u".part"_s));
        // libx264's info lines stay off stderr.
        QVERIFY2(!errors.contains("libx264 @"), errors.constData());
    }

    void ownerGoneMidRender()
    {
        const QString clip = m_dir.filePath(u"orphan.mp4"_s);
        auto owner = std::make_unique<QObject>();
        // The owner is the parent and deletes the renderer, so this pointer must not be used after
        // the reset below.
        auto *renderer = new DuelClipRenderer(owner.get());
        bool called = false;
        // With the owner as context the connection ends along with it, and the lambda cannot touch
        // the local flag later.
        connect(renderer, &DuelClipRenderer::progress, owner.get(), [&] { called = true; });
        QVERIFY(renderer->render(player(u"A"_s, PlayerSlot::a, 1, 1), player(u"B"_s, PlayerSlot::b, 1, 1), 9, clip));
        QTRY_VERIFY_WITH_TIMEOUT(called, longWait);
        owner.reset(); // destroys the renderer: it cancels and joins its worker
        QVERIFY(TestSupport::queuedBeforeHaveRun()); // queued calls of the worker find nobody
        QVERIFY(!QFile::exists(clip));
        QVERIFY(!QFile::exists(clip + u".part"_s));
    }

    // The encoder module is looked up as an application in a folder of the test's would: none
    // there, or a file that is no library, is a writer failure and leaves no file behind.
    void unusableModuleFailsCleanly_data()
    {
        // Null and empty differ here: a null array writes no file at all, while an empty one still
        // creates a file of zero bytes.
        QTest::addColumn<QByteArray>("module"); // the file put where the module belongs; null: none
        QTest::addColumn<QString>("warning");
        QTest::addRow("missing") << QByteArray() << u"^no encoder module in"_s;
        QTest::addRow("not a library") << QByteArray("no ELF here\n") << u"^encoder module unusable"_s;
        QTest::addRow("empty file") << QByteArray("") << u"^encoder module unusable"_s;
        // This library loads and has the expected entry point, but its factory returns null for
        // whatever version is asked. Its bytes are copied into the row so that it can be installed
        // like the others.
        QFile other(QStringLiteral(OTHER_VERSION_ENCODER));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QTest::addRow("another version") << other.readAll() << u"does not speak version"_s;
    }
    void unusableModuleFailsCleanly()
    {
        QFETCH(QByteArray, module);
        QFETCH(QString, warning);
        QTemporaryDir install;
        QVERIFY(install.isValid());
        const QString bin = install.filePath(u"bin"_s);
        QVERIFY(QDir().mkpath(bin));
        // The folder is asked from the renderer itself, so the test puts the file where the lookup
        // will search.
        const QStringList folders = DuelClipRenderer::encoderFolders(bin);
        QCOMPARE(folders.size(), 1); // outside the build tree: the prefix's own folder only
        QVERIFY(folders.first().startsWith(install.path() + u'/'));
        if (!module.isNull()) {
            QVERIFY(QDir().mkpath(folders.first()));
            // The file object ends with this block, so the bytes are flushed and the file closed
            // before the render looks for it.
            QFile file(QDir(folders.first()).filePath(u"libmorvane-clip-encoder.so"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(module);
        }

        const QString clip = m_dir.filePath(u"no-module.mp4"_s);
        DuelClipRenderer renderer;
        renderer.setApplicationFolder(bin);
        QSignalSpy progress(&renderer, &DuelClipRenderer::progress);
        QSignalSpy finished(&renderer, &DuelClipRenderer::finished);
        QSignalSpy failed(&renderer, &DuelClipRenderer::failed);
        // Must come before the render. It keeps the expected warning out of the log and also fails
        // the test if that warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QVERIFY(renderer.render(player(u"A"_s, PlayerSlot::a, 1, 1), player(u"B"_s, PlayerSlot::b, 1, 1), 3, clip));
        QVERIFY(failed.wait(longWait));
        QCOMPARE(failed.first().first().value<DuelClipRenderer::Failure>(), DuelClipRenderer::Failure::writer);
        QCOMPARE(finished.count(), 0);
        // No progress at all: the job failed before a frame was reported.
        QCOMPARE(progress.count(), 0);
        QVERIFY(!renderer.isRunning());
        QVERIFY(!QFile::exists(clip));
        QVERIFY(!QFile::exists(clip + u".part"_s));

        // The next render, with the module found again, is unharmed.
        renderer.setApplicationFolder(QString());
        // The same renderer object is used again, so a failed lookup must not stick to it. A
        // length of 0.1 s gives 3 frames.
        QVERIFY(renderer.render(player(u"A"_s, PlayerSlot::a, 1, 1), player(u"B"_s, PlayerSlot::b, 1, 1), 0.1, clip));
        QVERIFY(finished.wait(longWait));
        QVERIFY(QFile::exists(clip));
    }

    // The module makes encoders for its own interface version only.
    void moduleRefusesAnotherVersion()
    {
        const QString folder = DuelClipRenderer::encoderFolders(QCoreApplication::applicationDirPath()).constLast();
        QLibrary module(QDir(folder).filePath(u"libmorvane-clip-encoder.so"_s));
        // resolve loads the library and finds the function by its plain name, which is why the
        // factory has C linkage. A failed load or lookup gives null, caught by the next check.
        const auto create = reinterpret_cast<DuelClipEncoderFactory>(module.resolve("morvane_duel_clip_encoder"));
        QVERIFY2(create, qPrintable(module.errorString()));
        // The smart pointer owns whatever the factory returns, so an encoder made for the wrong
        // version would still be freed.
        QCOMPARE(std::unique_ptr<DuelClipEncoder>(create(duelClipEncoderVersion + 1)), nullptr);
        QVERIFY(std::unique_ptr<DuelClipEncoder>(create(duelClipEncoderVersion)) != nullptr);
    }

    // The rounding seen from end to end: 0.05 s is 1.5 frames, so two progress steps arrive and
    // two frames can be decoded from the file.
    void shortClipRounds()
    {
        const QString clip = m_dir.filePath(u"short.mp4"_s);
        DuelClipRenderer renderer;
        QSignalSpy progress(&renderer, &DuelClipRenderer::progress);
        QSignalSpy finished(&renderer, &DuelClipRenderer::finished);
        QVERIFY(renderer.render(player(u"A"_s, PlayerSlot::a, 1, 1), player(u"B"_s, PlayerSlot::b, 1, 1), 0.05, clip));
        QVERIFY(finished.wait(longWait));
        QCOMPARE(progress.count(), 2);
        const QByteArray count = run(u"ffprobe"_s,
            {u"-v"_s, u"error"_s, u"-count_frames"_s, u"-select_streams"_s, u"v"_s, u"-show_entries"_s,
             u"stream=nb_read_frames"_s, u"-of"_s, u"csv=p=0"_s, clip}).trimmed();
        QCOMPARE(count, QByteArray("2"));
    }
};

// `--render-child FILE` renders a 3-second clip and exits 0 when it was made, 1 when writing
// failed and 2 otherwise; the full-disk case runs it under a file size limit.
int main(int argc, char **argv)
{
    // Created before the role is chosen, since both the tests and the child need a GUI application
    // to draw and an event loop to receive signals.
    QGuiApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--render-child") == 0) {
        DuelClipRenderer renderer;
        // Stays 2 unless a signal says otherwise. Both lambdas write to it by reference, and it
        // outlives the event loop below.
        int code = 2;
        QObject::connect(&renderer, &DuelClipRenderer::finished, &app, [&] { code = 0; app.quit(); });
        QObject::connect(&renderer, &DuelClipRenderer::failed, &app, [&](DuelClipRenderer::Failure failure) {
            code = failure == DuelClipRenderer::Failure::writer ? 1 : 2;
            app.quit();
        });
        // A refused render sends no signal to end the loop, so it returns before exec is entered.
        if (!renderer.render(player(u"A"_s, PlayerSlot::a, 1, 1), player(u"B"_s, PlayerSlot::b, 1, 1), 3,
                             QString::fromLocal8Bit(argv[2])))
            return 2;
        app.exec();
        return code;
    }
    TestClipRenderer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ClipRenderer.moc"
