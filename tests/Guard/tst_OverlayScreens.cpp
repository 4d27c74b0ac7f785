// The overlay's real screens on two screens of the offscreen platform: the planning screen on the
// screen under the pointer, the pointer view on the other, the sheets as popups inside the form's
// window, the success screen, a click that brings the form across, and the notification primer
// with and without a notification server on the test's session bus. Pictures of each are kept
// next to the test's output.

#include "../Today/TodayHarness.h"
#include "tests/support/QueuedTurn.h"

#include "DesignKit/Foundation/Appearance.h"
#include "Morvane/App/Sync/PushCoordinator.h"
#include "Morvane/Brand/Brand.h"
#include "Morvane/Guard/OverlayController.h"
#include "Morvane/Guard/PresentationFlags.h"
#include "Morvane/GuardCore/GuardWatchdog.h"
#include "Morvane/PackFlow/PackFlowState.h"
#include "Platform/SettingsStore.h"
#include "tests/support/TabWalk.h"

#include <QDBusConnection>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_GuardPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PackFlowPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

TodayResponse openDay()
{
    TodayResponse d = TodayTest::minimalDay();
    d.weekend = false;
    d.sickOptions = QStringList{u"2025-03-07"_s, d.dayKey};
    return d;
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *findShown(QQuickItem *item, const QString &name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findShown(child, name))
            return found;
    }
    return nullptr;
}

// The item of that name in the window's item tree (popups included).
QQuickItem *named(QQuickWindow *window, const QString &name)
{
    return window ? findItem(window->contentItem(), name) : nullptr;
}

// A frame of the window as drawn now, kept under `name`.
QImage keep(QQuickWindow *window, const QString &name)
{
    QImage shot = window->grabWindow();
    shot.save(QDir::current().absoluteFilePath(name));
    qInfo().noquote() << "picture:" << QDir::current().absoluteFilePath(name);
    return shot;
}

// A desktop notification server on a bus connection of its own, as a desktop runs one.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    static constexpr auto connectionName = "overlay-notification-server";

    NotificationServer() : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QString::fromLatin1(connectionName))) {}
    ~NotificationServer() override
    {
        m_bus.unregisterService(u"org.freedesktop.Notifications"_s);
        m_bus.unregisterObject(u"/org/freedesktop/Notifications"_s);
        QDBusConnection::disconnectFromBus(QString::fromLatin1(connectionName));
    }
    bool start()
    {
        return m_bus.isConnected()
               && m_bus.registerObject(u"/org/freedesktop/Notifications"_s, this, QDBusConnection::ExportAllSlots)
               && m_bus.registerService(u"org.freedesktop.Notifications"_s);
    }

public Q_SLOTS:
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = u"Morvane tests"_s;
        version = u"1"_s;
        specVersion = u"1.2"_s;
        return u"overlay"_s;
    }

private:
    QDBusConnection m_bus;
};

void click(QQuickItem *item)
{
    QTest::mouseClick(item->window(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

GuardStatus workingDay()
{
    GuardStatus status;
    status.dayKey = openDay().dayKey;
    status.weekday = true;
    status.guardActive = true;
    return status;
}

// A working day's guard that names the partner.
GuardStatus guardOfTheDay()
{
    GuardStatus status = workingDay();
    status.partnerName = u"Ben"_s;
    return status;
}

} // namespace

class TestOverlayScreens : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TodayHarness> m_h;
    ManualSleep m_sleeps;
    PresentationFlags m_presentation;
    QPoint m_pointer{300, 300}; // on the left screen
    QList<QScreen *> m_screens; // empty: the platform's
    std::unique_ptr<OverlayController> m_controller;

    QQuickWindow *windowOn(const QString &screenName) const
    {
        for (QQuickWindow *w : m_controller->windows()) {
            if (w->screen() && w->screen()->name() == screenName)
                return w;
        }
        return nullptr;
    }

    void makeController(PushCoordinator *push)
    {
        m_controller.reset();
        OverlayController::Parts parts;
        parts.model = m_h->model.get();
        parts.client = &m_h->net.client;
        parts.push = push;
        parts.marker = GuardMarker{m_dir.path()};
        parts.presentation = &m_presentation;
        parts.pointer = [this] { return m_pointer; };
        parts.screens = [this] { return m_screens.isEmpty() ? QGuiApplication::screens() : m_screens; };
        parts.makeWatchdog = [] { return std::make_unique<OverlayWatchdog>(OverlayWatchdog::Mode::logsOnly()); };
        parts.viewServices.sleep = m_sleeps.sleep();
        parts.viewServices.playPackClose = [] {};
        parts.viewServices.announce = [](const QString &) {};
        parts.reduceMotion = [] { return true; }; // pictures without motion
        m_controller = std::make_unique<OverlayController>(std::move(parts));
    }

private Q_SLOTS:
    void init()
    {
        m_h = std::make_unique<TodayHarness>();
        m_h->serveToday(openDay());
        makeController(nullptr);
    }

    void cleanup()
    {
        m_screens.clear();
        m_controller.reset();
        m_h.reset();
    }

    void formUnderThePointerPointerViewElsewhere()
    {
        QVERIFY(m_controller->show(guardOfTheDay()));
        QCOMPARE(m_controller->windows().size(), 2);
        QQuickWindow *left = windowOn(u"L"_s);
        QQuickWindow *right = windowOn(u"R"_s);
        QCOMPARE(m_controller->formWindow(), left);
        QVERIFY(QTest::qWaitForWindowExposed(left));
        QVERIFY(QTest::qWaitForWindowExposed(right));
        QTRY_COMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::form);
        QTRY_COMPARE(left->contentItem()->opacity(), 1.0);
        QTRY_COMPARE(right->contentItem()->opacity(), 1.0);

        // The pack flow in guard mode, on its first open step: the first main item.
        QVERIFY(named(left, u"packFlow"_s));
        QQuickItem *heading = named(left, u"heading"_s);
        QVERIFY(heading);
        QVERIFY(heading->property("text").toString().endsWith(u"Was ist heute das Wichtigste?"_s));
        QQuickItem *hint = named(right, u"hint"_s);
        QVERIFY(hint);
        QCOMPARE(hint->property("text").toString(), u"Dein Pack wartet auf dem anderen Bildschirm."_s);
        // The ways out are the flow's footer.
        QVERIFY(named(left, u"sickButton"_s));
        // Wide: the start without a plan is absent for the first ten seconds, then fades in.
        QCOMPARE(named(left, u"skipBlock"_s)->opacity(), 0.0);
        QVERIFY(!named(left, u"skipBlock"_s)->isVisible());
        for (int i = 0; i < m_sleeps.count(); ++i) {
            if (m_sleeps.delay(i) == 10s)
                m_sleeps.fire(i);
        }
        QTRY_VERIFY(named(left, u"skipBlock"_s)->isVisible());
        QCOMPARE(named(left, u"skipButton"_s)->property("text").toString(), u"Ohne Plan starten"_s);

        // Typed text stays with the form when it moves.
        QQuickItem *field = named(left, u"slotField0"_s);
        QVERIFY(field);
        QTRY_VERIFY(field->hasActiveFocus());
        for (const QChar c : u"Steuer"_s)
            QTest::keyClick(left, c.toLatin1());
        QCOMPARE(m_h->model->draft().mains.value(0), u"Steuer"_s);
        const QImage form = keep(left, u"Guard.OverlayScreens-form.png"_s);
        QCOMPARE(form.pixelColor(2, 2), Brand::colors(Brand::ColorScheme::Light).bg);
        keep(right, u"Guard.OverlayScreens-pointer.png"_s);

        // A click on the pointer view brings the form across; the same field, the same text.
        QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(640, 400));
        QCOMPARE(m_controller->formWindow(), right);
        QCOMPARE(named(right, u"slotField0"_s), field);
        QCOMPARE(field->property("text").toString(), u"Steuer"_s);
        QVERIFY(named(left, u"hint"_s));

        // The day-off sheet is a popup inside the form's window; the form cannot move meanwhile.
        m_controller->planView()->freiTapped();
        QTRY_VERIFY(named(right, u"confirmButton"_s));
        QTest::qWait(300);
        keep(right, u"Guard.OverlayScreens-frei-sheet.png"_s);
        m_controller->moveForm(left);
        QCOMPARE(m_controller->formWindow(), right);
        m_controller->planView()->sheetDismissed();

        m_controller->planView()->sickTapped();
        QTest::qWait(300);
        keep(right, u"Guard.OverlayScreens-sick-sheet.png"_s);
        m_controller->planView()->sheetDismissed();

        // The summary: the plan form under the heading row with the week's duel, the save
        // button and the ways out in one row.
        auto *flow = named(right, u"packFlow"_s)->property("flow").value<PackFlowState *>();
        QVERIFY(flow);
        flow->goTo(u"summary"_s);
        QTRY_VERIFY(named(right, u"planForm"_s));
        QVERIFY(findShown(right->contentItem(), u"duelLine"_s));
        QCOMPARE(named(right, u"saveButton"_s)->property("text").toString(), u"Pack festlegen"_s);
        QCOMPARE(named(right, u"planForm"_s)->property("showsSuggestions").toBool(), false);
        QTest::qWait(300);
        keep(right, u"Guard.OverlayScreens-summary.png"_s);

        // The save shows the success screen with the partner's pack, all at once.
        m_h->net.backend.on("POST", u"/api/v1/plan"_s, TodayTest::dayReply(TodayTest::day()));
        m_controller->planView()->submitTapped();
        QTRY_COMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::success);
        QTRY_VERIFY(named(right, u"successTitle"_s));
        QVERIFY(named(right, u"successReveal"_s)->isVisible());
        QCOMPARE(named(right, u"revealHeading"_s)->property("text").toString(), u"Jonas packt heute"_s);
        QVERIFY(named(right, u"revealCard0"_s));
        QCOMPARE(named(right, u"successTrio"_s)->property("size").toReal(), 200.0);
        QTest::qWait(100);
        keep(right, u"Guard.OverlayScreens-success.png"_s);
    }

    // Over a whole screen every step stands centred, and its buttons (on the summary the save
    // button and the ways out) lie on the screen.
    void layoutFitsTheScreen_data()
    {
        QTest::addColumn<bool>("weekQuestions");
        QTest::addRow("plain") << false;
        QTest::addRow("week") << true;
    }
    void layoutFitsTheScreen()
    {
        QFETCH(bool, weekQuestions);
        TodayResponse d = openDay();
        QStringList steps{u"main:0"_s, u"main:1"_s, u"main:2"_s, u"summary"_s};
        if (weekQuestions) {
            const WeekQuestion ask{.kind = WeekQuestion::Kind::propose, .partnerName = u"Jonas"_s};
            d.weekSetup = WeekSetup{.stake = ask, .shared = ask, .wish = ask};
            steps = QStringList{u"week:stake"_s, u"week:shared"_s, u"week:wish"_s} + steps;
        }
        m_h->serveToday(d);
        QVERIFY(m_controller->show(workingDay()));
        QQuickWindow *form = m_controller->formWindow();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_COMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::form);
        auto *flow = named(form, u"packFlow"_s)->property("flow").value<PackFlowState *>();
        QVERIFY(flow);
        const QRectF screen(QPointF(0, 0), QSizeF(form->size()));
        for (const QString &step : std::as_const(steps)) {
            flow->goTo(step);
            QTRY_COMPARE(flow->stepKey(), step);
            const bool summary = step == u"summary"_s;
            const QString columnName = summary ? u"planForm"_s : u"questionColumn"_s;
            // Once the step has faded in and its layout has settled: centred, the buttons on the screen.
            const auto layoutProblem = [&]() -> QString {
                QQuickItem *column = findShown(form->contentItem(), columnName);
                if (!column)
                    return step + u": no "_s + columnName;
                qreal opacity = 1;
                for (const QQuickItem *item = column; item; item = item->parentItem())
                    opacity *= item->opacity();
                if (opacity < 1)
                    return step + u": fading in"_s;
                const QRectF box = column->mapRectToScene(column->boundingRect());
                if (qAbs(box.center().x() - screen.center().x()) > 1)
                    return u"%1: %2 to %3"_s.arg(step).arg(box.left()).arg(box.right());
                for (const QString &name : {summary ? u"saveButton"_s : u"continueButton"_s, u"sickButton"_s}) {
                    QQuickItem *item = findShown(form->contentItem(), name);
                    if (!item)
                        return step + u' ' + name;
                    const QRectF r = item->mapRectToScene(item->boundingRect());
                    if (!screen.contains(r))
                        return u"%1 %2: %3 to %4"_s.arg(step, name).arg(r.top()).arg(r.bottom());
                }
                return {};
            };
            QString problem;
            QTRY_VERIFY2((problem = layoutProblem()).isEmpty(), qPrintable(problem));
            keep(form, u"Guard.OverlayScreens-layout-%1-%2.png"_s.arg(QString::fromLatin1(QTest::currentDataTag()),
                                                                      QString(step).replace(u':', u'-')));
        }
    }

    // The pick sheet "Alle Todos" is a popup of the form as well: a click on the other screen
    // leaves the form under it, and a screen change closes rather than rebuilding under it.
    void thePickSheetKeepsTheForm()
    {
        QVERIFY(m_controller->show(workingDay()));
        QQuickWindow *left = windowOn(u"L"_s);
        QQuickWindow *right = windowOn(u"R"_s);
        QCOMPARE(m_controller->formWindow(), left);
        QTRY_COMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::form);
        auto *flow = named(left, u"packFlow"_s)->property("flow").value<PackFlowState *>();
        QVERIFY(flow);
        flow->openPick(0);
        QTRY_VERIFY(findShown(left->contentItem(), u"searchField"_s));
        QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(640, 400));
        QCOMPARE(m_controller->formWindow(), left);

        m_controller->screenParametersChanged();
        QVERIFY(!m_controller->isShowing());
    }

    // Every way out of the guard is reached with Tab from the slot field, and so is the save
    // button ("Pack festlegen") on the summary; the chains come round inside the form window.
    void everyWayOutByTab()
    {
        QVERIFY(m_controller->show(guardOfTheDay()));
        QQuickWindow *left = windowOn(u"L"_s);
        QVERIFY(QTest::qWaitForWindowExposed(left));
        QTRY_COMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::form);
        for (int i = 0; i < m_sleeps.count(); ++i) {
            if (m_sleeps.delay(i) == 10s)
                m_sleeps.fire(i);
        }
        QTRY_VERIFY(named(left, u"skipBlock"_s)->isVisible());
        QQuickItem *field = named(left, u"slotField0"_s);
        QTRY_VERIFY(field->hasActiveFocus());
        const TabWalk walk = TabWalk::run(left);
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        for (const QString &name : {u"continueButton"_s, u"freiButton"_s, u"sickButton"_s, u"skipButton"_s})
            QVERIFY2(walk.has(name), qPrintable(name + u" in "_s + walk.names().join(u", ")));
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));

        auto *flow = named(left, u"packFlow"_s)->property("flow").value<PackFlowState *>();
        QVERIFY(flow);
        flow->goTo(u"summary"_s);
        QTRY_VERIFY(named(left, u"planForm"_s));
        QTest::qWait(100);
        const TabWalk summary = TabWalk::run(left);
        QVERIFY2(summary.cycles, qPrintable(summary.names().join(u", ")));
        QVERIFY2(summary.reaches(named(left, u"saveButton"_s)), qPrintable(summary.names().join(u", ")));
    }

    // The overlay keeps its light colours on a dark desktop, its sheets included.
    void staysLightOnADarkDesktop()
    {
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme,
                                                         int(DesignKit::DKAppearance::Dark));
        const auto restore = qScopeGuard([] {
            DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, {});
        });
        GuardStatus status;
        status.dayKey = openDay().dayKey;
        status.weekday = true;
        status.guardActive = true;
        QVERIFY(m_controller->show(status));
        QQuickWindow *form = m_controller->formWindow();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_COMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::form);
        m_controller->planView()->freiTapped();
        QTRY_VERIFY(named(form, u"confirmButton"_s));
        QQuickItem *confirm = named(form, u"confirmButton"_s);
        QCOMPARE(confirm->property("colorScheme").toInt(), int(Brand::ColorScheme::Light));
        QCOMPARE(confirm->property("playerPalette").value<MVPlayerPalette>(),
                 Brand::colors(Brand::ColorScheme::Light).paletteA);
        m_controller->planView()->sheetDismissed();
    }

    // The session's primer, raised as the main window's start task raises it, over the guard's
    // planning page: a popup of the form's window, not before the page shows.
    void primerInTheOverlay_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("answer");
        QTest::addRow("no notification server") << false << QString();
        QTest::addRow("allowed") << true << u"allow"_s;
        QTest::addRow("not now") << true << u"notNow"_s;
        QTest::addRow("closed another way") << true << u"close"_s;
        QTest::addRow("the guard fails open on a screen change") << true << u"screenChange"_s;
    }
    void primerInTheOverlay()
    {
        QFETCH(bool, server);
        QFETCH(QString, answer);

        NotificationServer notifications;
        if (server)
            QVERIFY(notifications.start());
        Platform::SettingsStore defaults(m_dir.filePath(u"defaults-%1.json"_s.arg(QString::fromLatin1(QTest::currentDataTag()))));
        PushCoordinator push(&m_h->net.client, &defaults, std::make_unique<FreedesktopNotificationCenter>(&defaults));
        push.setAuthorization(QCoro::waitFor(push.authorizationStatus()));
        push.offerPrimingIfDue();
        QCOMPARE(push.showsPriming(), server);
        makeController(&push);

        // A slow day: the primer waits for the planning page.
        m_h->net.backend.on("GET", TodayTest::kToday, TodayTest::dayReply(openDay(), 300ms));
        QVERIFY(m_controller->show(workingDay()));
        QQuickWindow *left = windowOn(u"L"_s);
        QVERIFY(QTest::qWaitForWindowExposed(left));
        // Made the first time it shows: the overlay's first frame carries none of it.
        const auto primerOf = [this] {
            return m_controller->formItem() ? m_controller->formItem()->findChild<QObject *>(u"pushPriming"_s) : nullptr;
        };
        QCOMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::loading);
        QVERIFY(!m_controller->showsPriming());
        QVERIFY(!primerOf());
        QTRY_COMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::form);

        if (!server) {
            // Nothing could be shown: no primer, here or anywhere, once the form's arrival is handled.
            QVERIFY(TestSupport::queuedBeforeHaveRun());
            QCOMPARE(push.authorization(), int(PushCoordinator::denied));
            QVERIFY(!m_controller->showsPriming());
            QVERIFY(!primerOf());
            QVERIFY(!named(left, u"primingAllow"_s));
            return;
        }

        QTRY_VERIFY(m_controller->showsPriming());
        QTRY_VERIFY(primerOf());
        const QPointer<QObject> primer = primerOf();
        QTRY_VERIFY(primer->property("visible").toBool());
        QQuickItem *allow = named(left, u"primingAllow"_s);
        QVERIFY(allow);
        QCOMPARE(allow->property("text").toString(), u"Benachrichtigungen erlauben"_s);
        QCOMPARE(named(left, u"primingNotNow"_s)->property("text").toString(), u"Nicht jetzt"_s);
        if (answer == u"allow"_s) {
            QTest::qWait(300);
            keep(left, u"Guard.OverlayScreens-primer.png"_s);
        }
        // Like the planning view's sheets, it keeps the form where it is.
        m_controller->moveForm(windowOn(u"R"_s));
        QCOMPARE(m_controller->formWindow(), left);

        bool shownWhenStored = true;
        connect(&defaults, &Platform::SettingsStore::valueChanged, this, [&](const QString &) {
            shownWhenStored = push.showsPriming() || m_controller->showsPriming() || (primer && primer->property("visible").toBool());
        });
        if (answer == u"allow"_s) {
            click(allow);
            // The primer closed first, then the opt-in was stored.
            QTRY_COMPARE(push.authorization(), int(PushCoordinator::authorized));
            QVERIFY(!shownWhenStored);
            QCOMPARE(defaults.value(FreedesktopNotificationCenter::optInKey()), QVariant(true));
            QVERIFY(!defaults.value(PushCoordinator::primingDismissedKey()).isValid());
        } else if (answer == u"notNow"_s) {
            click(named(left, u"primingNotNow"_s));
            QVERIFY(!shownWhenStored);
            QCOMPARE(defaults.value(PushCoordinator::primingDismissedKey()), QVariant(true));
            QCOMPARE(push.authorization(), int(PushCoordinator::notDetermined));
        } else if (answer == u"close"_s) {
            QVERIFY(QMetaObject::invokeMethod(primer, "close"));
            QVERIFY(!push.showsPriming());
            QVERIFY(!defaults.value(PushCoordinator::primingDismissedKey()).isValid());
            QVERIFY(!defaults.value(FreedesktopNotificationCenter::optInKey()).isValid());
        } else {
            // A popup hangs on the form: the overlay lets go rather than rebuild under it. That is
            // no answer: the primer stays due for the main window.
            m_controller->screenParametersChanged();
            QVERIFY(!m_controller->isShowing());
            QVERIFY(!m_controller->showsPriming());
            QTRY_VERIFY(!primer || !primer->property("visible").toBool());
            QVERIFY(push.showsPriming());
            return;
        }
        QVERIFY(!push.showsPriming());
        QVERIFY(!m_controller->showsPriming());
        QVERIFY(!primer->property("visible").toBool());
        QVERIFY(m_controller->isShowing()); // the guard stays up
        // The form moves again.
        m_controller->moveForm(windowOn(u"R"_s));
        QCOMPARE(m_controller->formWindow(), windowOn(u"R"_s));
    }

    void screenRemovedWhileUp()
    {
        GuardStatus status;
        status.dayKey = openDay().dayKey;
        status.weekday = false;
        status.guardActive = true;
        QVERIFY(m_controller->show(status));
        QTRY_COMPARE(m_controller->planView()->phase(), GuardPlanView::Phase::form);
        QCOMPARE(m_controller->formWindow(), windowOn(u"L"_s));
        // The left screen goes away and the pointer with it: one window, the form on it.
        m_pointer = QPoint(1500, 300);
        QScreen *remaining = QGuiApplication::screens().constLast();
        m_screens = {remaining};
        m_controller->screenParametersChanged();
        QCOMPARE(m_controller->windows().size(), 1);
        QCOMPARE(m_controller->formWindow()->contentItem()->opacity(), 1.0);
        QCOMPARE(m_controller->formWindow()->screen(), remaining);
        QVERIFY(named(m_controller->formWindow(), u"skipButton"_s)->isEnabled()); // "Heute nicht" at the weekend
        QCOMPARE(named(m_controller->formWindow(), u"skipButton"_s)->property("text").toString(), u"Heute nicht"_s);
    }
};

QTEST_MAIN(TestOverlayScreens)
#include "tst_OverlayScreens.moc"
