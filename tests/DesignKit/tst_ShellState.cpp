/*
 * Tests the parts of the shell that keep state: the stored sidebar width, the collapsed flag and
 * the hover preview. Before each test init() puts a fresh settings file in a temporary folder,
 * makes it the shared store and builds a preview on a test clock; cleanup() takes this down in
 * reverse. Shell states created in a test read and write their width through the shared store, so
 * the store has to be set first. The preview tests do not wait in real time: they move the clock
 * and fire the timers by hand.
 */
#include "DesignKit/Shell/AppShell.h"
#include "DesignKit/Shell/ShellSettings.h"
#include "DesignKit/Shell/SidebarPreview.h"

#include "Platform/Clock.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A deadline timer that fires only when the test says so.
class ManualTimer final : public DKDeadlineTimer
{
public:
    // The deadline is a point in time on the clock and not a span: advance() compares it with the
    // clock's current reading.
    void arm(std::chrono::milliseconds deadline) override { armed = deadline; }
    void disarm() override { armed.reset(); }
    // Empty while the timer is not armed, so a test can also check that a wait was really called
    // off.
    std::optional<std::chrono::milliseconds> armed;
};

// The storage key that shell() sets, followed by .sidebarWidth. The two texts must be kept in
// step, or the tests look at a setting the shell does not use.
const QString kKey = u"morvane.shell.sidebarWidth"_s;

} // namespace

class TestShellState : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned here, while the shared store is handed only a plain pointer. Whoever replaces this
    // object must call setShared() again before a shell is used.
    std::unique_ptr<DKQSettingsShellSettings> m_settings;

    QString settingsFile() const { return m_dir->filePath(u"settings.ini"_s); }

    // Two calls give two independent shells under one key, which therefore share one stored width.
    std::unique_ptr<DKAppShellState> shell()
    {
        auto state = std::make_unique<DKAppShellState>();
        state->setStorageKey(u"morvane.shell"_s);
        return state;
    }

    // The preview with its clock and timers in the test's hands.
    Platform::TestClock m_clock;
    // Plain pointers to timers that the preview owns. They are good only as long as m_preview
    // lives.
    ManualTimer *m_dwell = nullptr;
    ManualTimer *m_grace = nullptr;
    std::unique_ptr<DKSidebarPreview> m_preview;

    // The clock moves first, then a timer whose deadline has been reached fires. A deadline at 150
    // ms stays quiet at 149 and fires at 150. The armed value is not cleared here; that is left to
    // the preview.
    void advance(std::chrono::milliseconds by)
    {
        m_clock.advance(by);
        for (ManualTimer *timer : {m_dwell, m_grace}) {
            if (timer->armed && *timer->armed <= m_clock.boot())
                Q_EMIT timer->reached();
        }
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_settings = std::make_unique<DKQSettingsShellSettings>(settingsFile(), QSettings::IniFormat);
        // Must happen before a test creates a shell, since that is where the shell looks for its
        // width.
        DKShellSettings::setShared(m_settings.get());

        auto dwell = std::make_unique<ManualTimer>();
        auto grace = std::make_unique<ManualTimer>();
        // The pointers are taken before the move, because the unique pointers are empty after it.
        m_dwell = dwell.get();
        m_grace = grace.get();
        m_preview = std::make_unique<DKSidebarPreview>(m_clock, std::move(dwell), std::move(grace));
        // The preview ignores the pointer while the sidebar is shown, so the preview tests need it
        // collapsed from the start.
        m_preview->setSidebarCollapsed(true);
    }
    // The shared pointer is cleared before the store it names is destroyed. The folder goes last,
    // because QSettings writes pending values to its file when it is destroyed.
    void cleanup()
    {
        m_preview.reset();
        DKShellSettings::setShared(nullptr);
        m_settings.reset();
        m_dir.reset();
    }

    // What a stored width lays out as, and the window's minimum width with it.
    void storedWidths_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("width");
        // The minimum is the clamped width plus 480, not the stored one plus 480: a stored 150
        // lays out as 200 and gives 680.
        QTest::addColumn<double>("minimum");
        QTest::addRow("nothing stored: the default") << QVariant() << 280.0 << 760.0;
        QTest::addRow("too narrow") << QVariant(150.0) << 200.0 << 680.0;
        QTest::addRow("too wide") << QVariant(500.0) << 320.0 << 800.0;
        QTest::addRow("inside") << QVariant(250) << 250.0 << 730.0;
        QTest::addRow("as text") << QVariant(u"310"_s) << 310.0 << 790.0;
        QTest::addRow("not a number") << QVariant(u"breit"_s) << 280.0 << 760.0;
        QTest::addRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 280.0 << 760.0;
        QTest::addRow("NaN as text") << QVariant(u"nan"_s) << 280.0 << 760.0;
        QTest::addRow("infinity as text") << QVariant(u"inf"_s) << 280.0 << 760.0;
        QTest::addRow("a list") << QVariant(QStringList{u"1"_s, u"2"_s}) << 280.0 << 760.0;
    }
    void storedWidths()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, width);
        QFETCH(double, minimum);
        {
            // Written by another program (or an older version), read back from the file.
            QSettings file(settingsFile(), QSettings::IniFormat);
            // An invalid value stands for an untouched file, so no key is written at all. The
            // enclosing block ends the writer's life, which puts the value on disk before it is
            // read.
            if (stored.isValid())
                file.setValue(kKey, stored);
        }
        // A new store is opened on the file just written. This destroys the one init() shared, so
        // the new one must be shared before a shell is made.
        m_settings = std::make_unique<DKQSettingsShellSettings>(settingsFile(), QSettings::IniFormat);
        DKShellSettings::setShared(m_settings.get());
        auto state = shell();
        QCOMPARE(state->sidebarWidth(), width);
        QCOMPARE(state->minimumWindowWidth(), minimum);
        state->setSidebarCollapsed(true);
        QCOMPARE(state->minimumWindowWidth(), 480.0);
        // Reading a bad value does not rewrite it.
        QCOMPARE(m_settings->value(kKey).isValid(), stored.isValid());
    }

    // The translation is the whole distance since the drag began and not a step since the last
    // report. The starting width is therefore held until the drag ends.
    void dragMovesFromTheWidthAtItsStart()
    {
        auto state = shell();
        QSignalSpy resizing(state.get(), &DKAppShellState::resizingChanged);
        state->resizeDragChanged(100);
        // The store already has the new width while the drag is still going on.
        QCOMPARE(m_settings->value(kKey).toDouble(), 320.0); // not 380
        QVERIFY(state->resizing());
        state->resizeDragChanged(-50);
        QCOMPARE(m_settings->value(kKey).toDouble(), 230.0); // from 280, not from 320
        state->resizeDragChanged(-500);
        QCOMPARE(state->sidebarWidth(), 200.0);
        state->resizeDragEnded();
        QVERIFY(!state->resizing());
        // One signal for the start and one for the end; the reports in between add none.
        QCOMPARE(resizing.count(), 2);
        // The next drag starts where this one ended.
        state->resizeDragChanged(30);
        // 200 + 30 = 230. Had the old start of 280 been kept, this would be 310.
        QCOMPARE(state->sidebarWidth(), 230.0);
        state->resizeDragEnded();
    }

    void dragFromABrokenSettingStartsAtTheDefault()
    {
        m_settings->setValue(kKey, u"breit"_s);
        auto state = shell();
        state->resizeDragChanged(-30);
        // The broken text counts as 280, so 280 - 30 = 250 is stored and replaces it.
        QCOMPARE(m_settings->value(kKey).toDouble(), 250.0);
        state->resizeDragChanged(std::numeric_limits<double>::quiet_NaN());
        // A translation that is not a number is ignored: the width stays at 250 and does not fall
        // back to 280.
        QCOMPARE(state->sidebarWidth(), 250.0);
    }

    void doubleClickResetsTo280()
    {
        m_settings->setValue(kKey, 212.0);
        auto state = shell();
        QCOMPARE(state->sidebarWidth(), 212.0);
        state->resetWidth();
        QCOMPARE(m_settings->value(kKey).toDouble(), 280.0);
        QCOMPARE(state->sidebarWidth(), 280.0);
    }

    void theWidthOutlivesTheShellAndFollowsOtherWriters()
    {
        {
            // The inner block destroys the shell, so the later one can have its 280 - 40 = 240
            // only from the file.
            auto state = shell();
            state->resizeDragChanged(-40);
            state->resizeDragEnded();
        }
        m_settings.reset(); // written to the file
        m_settings = std::make_unique<DKQSettingsShellSettings>(settingsFile(), QSettings::IniFormat);
        DKShellSettings::setShared(m_settings.get());
        auto state = shell();
        QCOMPARE(state->sidebarWidth(), 240.0);
        // Another shell under the same key writes: this one shows it at once.
        auto other = shell();
        QSignalSpy changed(state.get(), &DKAppShellState::widthChanged);
        other->resetWidth();
        // The other shell writes to the shared store, and this one reports the change once without
        // being called itself.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(state->sidebarWidth(), 280.0);
        // A shell under another key is not touched.
        auto unrelated = std::make_unique<DKAppShellState>();
        unrelated->setStorageKey(u"other"_s);
        unrelated->resizeDragChanged(-80);
        QCOMPARE(state->sidebarWidth(), 280.0);
        // 280 - 80 = 200, stored under that shell's own key.
        QCOMPARE(m_settings->value(u"other.sidebarWidth"_s).toDouble(), 200.0);
    }

    void contextFollowsTheShellAndTogglesIt()
    {
        auto state = shell();
        QSignalSpy context(state.get(), &DKAppShellState::contextChanged);
        QSignalSpy toggle(state.get(), &DKAppShellState::toggleRequested);
        state->setSidebarCollapsed(true);
        state->setFullScreen(true);
        // One signal for each of the two flags.
        QCOMPARE(context.count(), 2);
        const DKShellContext c = state->context();
        QVERIFY(c.sidebarCollapsed);
        QVERIFY(c.fullScreen);
        // The copied context still reaches its shell. The call only sends a request; flipping the
        // flag is up to whoever receives it.
        c.toggleSidebar();
        QCOMPARE(toggle.count(), 1);
        // The shell never flips its caller's flag by itself.
        QVERIFY(state->sidebarCollapsed());
        // Without a shell the toggle does nothing.
        DKShellContext().toggleSidebar();
        QCOMPARE(toggle.count(), 1);
    }

    // A window too narrow for the sidebar and the panel's minimum beside it collapses the sidebar
    // by itself and shows it again once there is room; the caller's flag is never written.
    void aNarrowWindowCollapsesTheSidebar_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("collapsed");
        QTest::addRow("room for both") << 1000.0 << false << false;
        // The limit is the sidebar's width plus 480 and belongs to the range with room: 760 shows
        // the sidebar, 759 collapses it.
        QTest::addRow("just room: 280 + 480") << 760.0 << false << false;
        QTest::addRow("one short") << 759.0 << false << true;
        QTest::addRow("compact window") << 420.0 << false << true;
        QTest::addRow("collapsed by hand") << 1000.0 << true << true;
        QTest::addRow("not laid out yet") << 0.0 << false << false;
    }
    void aNarrowWindowCollapsesTheSidebar()
    {
        QFETCH(double, width);
        QFETCH(bool, flag);
        QFETCH(bool, collapsed);
        auto state = shell();
        // The rows are worked out for the default width, so this has to hold before they mean
        // anything.
        QCOMPARE(state->sidebarWidth(), 280.0);
        QVERIFY(!state->collapsed()); // no width told yet
        QSignalSpy context(state.get(), &DKAppShellState::contextChanged);
        QSignalSpy toggle(state.get(), &DKAppShellState::toggleRequested);
        state->setSidebarCollapsed(flag);
        state->setAvailableWidth(width);
        // collapsed() is the effective state, from the flag or from lack of room, and the context
        // and the preview follow it. sidebarCollapsed() is only the caller's flag.
        QCOMPARE(state->collapsed(), collapsed);
        QCOMPARE(state->context().sidebarCollapsed, collapsed);
        QCOMPARE(state->preview()->sidebarCollapsed(), collapsed);
        QCOMPARE(state->sidebarCollapsed(), flag);
        QCOMPARE(toggle.count(), 0);
        // The minimum width follows the flag and not the effective state. A window 420 wide still
        // reports 760 while the flag is off.
        QCOMPARE(state->minimumWindowWidth(), flag ? 480.0 : 760.0);

        state->setAvailableWidth(1200);
        QCOMPARE(state->collapsed(), flag);
        QCOMPARE(state->sidebarCollapsed(), flag);
        // Not laid out yet: nothing collapses for want of room.
        state->setAvailableWidth(0);
        QCOMPARE(state->collapsed(), flag);
    }

    // ---- The collapsed sidebar's preview -------------------------------------------------------------

    void restingAtTheEdgeOpensThePreview()
    {
        // The wait at the edge is 150 ms from the first report. The second report at 100 ms does
        // not extend it, so the preview is still closed at 149 and open at 150.
        m_preview->pointerReport(true);
        QVERIFY(m_preview->dwellPending());
        advance(100ms);
        // Moving along the strip does not start the wait again.
        m_preview->pointerReport(true);
        advance(49ms);
        QVERIFY(!m_preview->isVisible());
        advance(1ms);
        QVERIFY(m_preview->isVisible());
        QVERIFY(!m_preview->dwellPending());
    }

    void leavingTheEdgeBeforeTheDwellCancelsIt()
    {
        m_preview->pointerReport(true);
        advance(140ms);
        m_preview->pointerReport(false);
        QVERIFY(!m_preview->dwellPending());
        advance(500ms);
        QVERIFY(!m_preview->isVisible());
        // A wake-up of the cancelled wait changes nothing.
        Q_EMIT m_dwell->reached();
        QVERIFY(!m_preview->isVisible());
    }

    void anEarlyWakeUpWaitsOn()
    {
        m_preview->pointerReport(true);
        // Moves the clock directly and not through advance(), so that the signal below comes at
        // 100 ms, before its deadline. The wait must stay armed for the original 150 ms, which the
        // 50 ms after it complete.
        m_clock.advance(100ms);
        Q_EMIT m_dwell->reached();
        QVERIFY(!m_preview->isVisible());
        QVERIFY(m_preview->dwellPending());
        advance(50ms);
        QVERIFY(m_preview->isVisible());
    }

    void movingOntoThePreviewKeepsItOpen()
    {
        m_preview->pointerReport(true);
        advance(150ms);
        QVERIFY(m_preview->isVisible());
        // Leaving the strip does not close an open preview at once but starts a grace time of 200
        // ms, enough to cross over to it.
        m_preview->pointerReport(false); // off the strip, towards the preview
        QVERIFY(m_preview->gracePending());
        advance(100ms);
        m_preview->pointerEnteredPreview();
        QVERIFY(!m_preview->gracePending());
        // Far longer than the grace time, which shows that entering the preview called it off and
        // did not just delay it.
        advance(1000ms);
        QVERIFY(m_preview->isVisible());
        // Pointer reports outside the strip while on the preview do not close it.
        m_preview->pointerReport(false);
        QVERIFY(!m_preview->gracePending());
        // Leaving the preview starts a new full grace time: open at 199 ms, closed at 200.
        m_preview->pointerLeftPreview();
        advance(199ms);
        QVERIFY(m_preview->isVisible());
        advance(1ms);
        QVERIFY(!m_preview->isVisible());
        QVERIFY(!m_preview->pointerInPreview());
    }

    void backOnTheStripKeepsItOpen()
    {
        m_preview->pointerReport(true);
        advance(150ms);
        m_preview->pointerReport(false);
        // 150 of the 200 ms have passed. The return to the strip cancels the rest, and the 300 ms
        // below go well past the old end.
        advance(150ms);
        m_preview->pointerReport(true);
        QVERIFY(!m_preview->gracePending());
        QVERIFY(!m_preview->dwellPending()); // already open: no new wait
        advance(300ms);
        QVERIFY(m_preview->isVisible());
    }

    void resetClosesAtOnce()
    {
        m_preview->pointerReport(true);
        advance(150ms);
        m_preview->pointerEnteredPreview();
        m_preview->pointerLeftPreview();
        QVERIFY(m_preview->gracePending());
        m_preview->reset();
        QVERIFY(!m_preview->isVisible());
        QVERIFY(!m_preview->gracePending());
        QVERIFY(!m_preview->pointerInPreview());
        // Checks the timer itself as well as the preview's own flag, so no wake-up is left behind.
        QVERIFY(!m_grace->armed);
    }

    void expandingRemovesThePreviewAndItsTimers()
    {
        m_preview->pointerReport(true);
        advance(150ms);
        m_preview->pointerReport(false);
        QVERIFY(m_preview->gracePending());
        // Showing the sidebar acts like a reset: the preview closes without waiting for the grace
        // time to run out.
        m_preview->setSidebarCollapsed(false);
        QVERIFY(!m_preview->isVisible());
        QVERIFY(!m_preview->gracePending());
        // Pointer reports while the sidebar is shown are ignored.
        m_preview->pointerReport(true);
        QVERIFY(!m_preview->dwellPending());
        advance(500ms);
        QVERIFY(!m_preview->isVisible());
    }

    void aDwellThatEndsAfterExpandingShowsNothing()
    {
        m_preview->pointerReport(true);
        advance(100ms);
        // The wait began at 0 and would end at 150 ms. Expanding at 100 drops it and collapsing
        // again does not bring it back, so nothing opens at 200. It would take a new pointer
        // report to start another.
        m_preview->setSidebarCollapsed(false);
        m_preview->setSidebarCollapsed(true);
        advance(100ms);
        QVERIFY(!m_preview->isVisible());
    }
};

// These tests also run on a core application without a display.
QTEST_GUILESS_MAIN(TestShellState)
#include "tst_ShellState.moc"
