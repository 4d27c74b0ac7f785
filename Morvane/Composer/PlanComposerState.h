#pragma once

// The plan composer of the Today screen: which way of planning it shows (the pack flow while the
// day needs a pack, else the plan form), its texts and buttons, and the actions that end
// planning: save, day off, sickness, back. A summary composer (`flowHooks` given) is the flow's
// last step and reports back through the hooks. Nothing is sent from here but through the Today
// model. Main thread only.

#include "Morvane/PackFlow/PackFlowState.h"
#include "Morvane/Today/TodayModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroQmlTask>
#include <QCoroTask>

namespace Morvane {

class PlanComposerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Morvane::TodayModel *model READ model WRITE setModel NOTIFY modelChanged)
    // Present only in a summary composer.
    Q_PROPERTY(Morvane::PackFlowHooks *flowHooks READ flowHooks WRITE setFlowHooks NOTIFY flowHooksChanged)
    Q_PROPERTY(int openAttempt READ openAttempt NOTIFY openAttemptChanged)
    Q_PROPERTY(bool startedFlow READ startedFlow NOTIFY viewChanged)
    Q_PROPERTY(bool showsFlow READ showsFlow NOTIFY viewChanged)
    Q_PROPERTY(QString startStep READ startStep NOTIFY viewChanged) // the flow's first incomplete step
    Q_PROPERTY(QString title READ title NOTIFY viewChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY viewChanged)
    Q_PROPERTY(QString backTitle READ backTitle NOTIFY viewChanged)
    Q_PROPERTY(bool backHasShortcut READ backHasShortcut NOTIFY viewChanged)
    Q_PROPERTY(bool showsWeekOff READ showsWeekOff NOTIFY viewChanged)
    Q_PROPERTY(bool showsDayOff READ showsDayOff NOTIFY viewChanged)
    Q_PROPERTY(bool showsSick READ showsSick NOTIFY viewChanged)
    Q_PROPERTY(bool buttonsEnabled READ buttonsEnabled NOTIFY viewChanged)
    Q_PROPERTY(QStringList sickOptions READ sickOptions NOTIFY viewChanged)

public:
    explicit PlanComposerState(QObject *parent = nullptr);

    TodayModel *model() const { return m_model; }
    void setModel(TodayModel *model);
    PackFlowHooks *flowHooks() const { return m_hooks; }
    void setFlowHooks(PackFlowHooks *hooks);
    bool isSummary() const { return m_hooks != nullptr; }

    int openAttempt() const { return m_openAttempt; }
    bool startedFlow() const { return m_startedFlow; }
    bool showsFlow() const;
    QString startStep() const;
    QString title() const;
    QString saveTitle() const;
    QString backTitle() const;
    bool backHasShortcut() const { return isSummary(); }
    bool showsWeekOff() const;
    bool showsDayOff() const;
    bool showsSick() const;
    bool buttonsEnabled() const;
    QStringList sickOptions() const;

    // Save: an open answer only raises `openAttempt`; else the pack is sent, and a saved pack
    // goes to the flow's reveal (summary) or closes the composer.
    QCoro::Task<> submitAsync();
    Q_INVOKABLE QCoro::QmlTask submit();
    // Back: to the flow's last question (summary), else the unsaved draft is dropped and the
    // composer closes.
    Q_INVOKABLE void backTapped();
    // The flow's leave.
    Q_INVOKABLE void leave();
    Q_INVOKABLE void skipWeek();
    Q_INVOKABLE QCoro::QmlTask takeDayOff();
    Q_INVOKABLE QCoro::QmlTask reportSick(const QString &since);
    // The form came on screen: a message from an earlier screen is not shown.
    Q_INVOKABLE void formShown();

Q_SIGNALS:
    void modelChanged();
    void flowHooksChanged();
    void openAttemptChanged();
    void viewChanged();
    // The host hides the composer.
    void closeRequested();

private:
    void followNeedsPack();

    QPointer<TodayModel> m_model;
    QPointer<PackFlowHooks> m_hooks;
    int m_openAttempt = 0;
    bool m_startedFlow = false;
    bool m_submitting = false;
};

} // namespace Morvane
