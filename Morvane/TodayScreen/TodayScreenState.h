#pragma once

// The Today page's state for TodayView.qml: what the page shows, worked out from the Today model
// in one piece, applied whole and then announced property by property (only what changed, so a
// tick re-evaluates only the bindings of what it changes), the sheets it has open, and the change
// handlers of the page (automatic ticks on a new reply, the composer closing with the day, the
// partner proof, the review sheet closing once its review is seen). The pack card's one-second
// countdown is a timer of this object, so it ends with the page.
// QML: TodayScreenState { model: session.todayModel; reminders: session.planReminders }.

#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"
#include "Morvane/TodayScreen/DuelShareState.h"
#include "Morvane/TodayScreen/PlanItemListModel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane {

// The Today model and the reminders model as the views see them: handed in, never made in QML.
struct TodayModelForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::TodayModel)
    QML_NAMED_ELEMENT(TodayModel)
    QML_UNCREATABLE("The session owns the one Today model.")
};

struct PlanRemindersForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::PlanReminders)
    QML_NAMED_ELEMENT(PlanReminders)
    QML_UNCREATABLE("The session owns the one reminders model.")
};

struct PlanItemListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::PlanItemListModel)
    QML_NAMED_ELEMENT(PlanItemListModel)
    QML_UNCREATABLE("The Today screen fills its item lists.")
};

class TodayScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Morvane::TodayModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(Morvane::PlanReminders *reminders READ reminders WRITE setReminders NOTIFY remindersChanged)
    // BrandLayout.Compact, .Medium or .Wide.
    Q_PROPERTY(int widthClass READ widthClass WRITE setWidthClass NOTIFY widthClassChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)

    // What the page shows.
    Q_PROPERTY(bool hasDay READ hasDay NOTIFY hasDayChanged)
    Q_PROPERTY(QString navigationTitle READ navigationTitle NOTIFY navigationTitleChanged)
    Q_PROPERTY(QString cardKind READ cardKind NOTIFY cardKindChanged) // "" without a day
    Q_PROPERTY(int layout READ layout NOTIFY layoutChanged)          // TodayScreenState.Calm …
    Q_PROPERTY(bool accessibilitySize READ accessibilitySize NOTIFY accessibilitySizeChanged)
    Q_PROPERTY(bool rowInBottomBar READ rowInBottomBar NOTIFY rowInBottomBarChanged)
    Q_PROPERTY(bool rowInBottomInset READ rowInBottomInset NOTIFY rowInBottomInsetChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY headlineChanged)
    Q_PROPERTY(QVariant headlinePointsLine READ headlinePointsLine NOTIFY headlinePointsLineChanged)
    Q_PROPERTY(QVariantList notices READ notices NOTIFY noticesChanged) // {title, message, tone: "warn"|"danger"}
    Q_PROPERTY(QString packAction READ packAction NOTIFY packActionChanged) // "setPack", "joker" or ""
    Q_PROPERTY(QStringList sickOptions READ sickOptions NOTIFY sickOptionsChanged)
    Q_PROPERTY(bool isSick READ isSick NOTIFY isSickChanged)
    Q_PROPERTY(QString offDayText READ offDayText NOTIFY offDayTextChanged) // rich text
    Q_PROPERTY(QString eveningText READ eveningText NOTIFY eveningTextChanged)
    Q_PROPERTY(QVariant closedPointsLine READ closedPointsLine NOTIFY closedPointsLineChanged) // rich text, or null
    Q_PROPERTY(bool showsPack READ showsPack NOTIFY showsPackChanged)   // editable or locked with a plan
    Q_PROPERTY(bool showsClosedItems READ showsClosedItems NOTIFY showsClosedItemsChanged)
    Q_PROPERTY(bool isEditable READ isEditable NOTIFY isEditableChanged)
    Q_PROPERTY(QString doneSummary READ doneSummary NOTIFY doneSummaryChanged)
    Q_PROPERTY(QString editPillAccessibleName READ editPillAccessibleName NOTIFY editPillAccessibleNameChanged)
    Q_PROPERTY(Morvane::PlanItemListModel *ownItems READ ownItems CONSTANT)
    Q_PROPERTY(Morvane::PlanItemListModel *partnerItems READ partnerItems CONSTANT)
    Q_PROPERTY(bool hasPartnerPlan READ hasPartnerPlan NOTIFY hasPartnerPlanChanged)
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY partnerNameChanged)
    Q_PROPERTY(QVariant weekSetupPrompt READ weekSetupPrompt NOTIFY weekSetupPromptChanged)
    Q_PROPERTY(QVariant reviewBanner READ reviewBanner NOTIFY reviewBannerChanged)
    Q_PROPERTY(QVariant pendingReview READ pendingReview NOTIFY pendingReviewChanged) // WeekReview, or null
    Q_PROPERTY(QString dayKey READ dayKey NOTIFY dayKeyChanged)
    Q_PROPERTY(bool cheer READ cheer NOTIFY cheerChanged)
    Q_PROPERTY(bool showsShareButton READ showsShareButton NOTIFY showsShareButtonChanged)
    Q_PROPERTY(bool weekHasContent READ weekHasContent NOTIFY weekHasContentChanged)
    Q_PROPERTY(bool weekHasQuietChips READ weekHasQuietChips NOTIFY weekHasQuietChipsChanged)
    Q_PROPERTY(QString duelLine READ duelLine NOTIFY duelLineChanged)
    // The pack card's countdown, updated whenever its text changes while the pack can be changed.
    Q_PROPERTY(QVariant editPill READ editPill NOTIFY editWindowChanged)
    Q_PROPERTY(bool canChangePack READ canChangePack NOTIFY editWindowChanged)

    // Presentation state: the composer in place of the page, and the page's sheets.
    Q_PROPERTY(bool showsComposer READ showsComposer WRITE setShowsComposer NOTIFY showsComposerChanged)
    Q_PROPERTY(bool showsJoker READ showsJoker WRITE setShowsJoker NOTIFY showsJokerChanged)
    Q_PROPERTY(bool showsSick READ showsSick WRITE setShowsSick NOTIFY showsSickChanged)
    Q_PROPERTY(bool showsEndSick READ showsEndSick WRITE setShowsEndSick NOTIFY showsEndSickChanged)
    Q_PROPERTY(bool showsReview READ showsReview WRITE setShowsReview NOTIFY showsReviewChanged)
    Q_PROPERTY(QVariant pushProof READ pushProof NOTIFY pushProofChanged) // ProofViewing, or null
    // Kept here, not in a layout: a layout change (width class, text size) keeps a running clip
    // build, an open share sheet and the unfolded partner pack.
    Q_PROPERTY(Morvane::DuelShareState *share READ share CONSTANT)
    Q_PROPERTY(bool duelBarExpanded READ duelBarExpanded WRITE setDuelBarExpanded NOTIFY duelBarExpandedChanged)

public:
    enum Layout { Calm, Wide, Column, CompactCalm };
    Q_ENUM(Layout)

    explicit TodayScreenState(QObject *parent = nullptr);
    ~TodayScreenState() override;

    // The countdown's clock; the system clock by default. `clock` must outlive the state.
    void setClock(Platform::Clock *clock);

    TodayModel *model() const { return m_model; }
    void setModel(TodayModel *model);
    PlanReminders *reminders() const { return m_reminders; }
    void setReminders(PlanReminders *reminders);
    int widthClass() const { return m_widthClass; }
    void setWidthClass(int widthClass);
    double textScale() const { return m_textScale; }
    void setTextScale(double textScale);

    bool hasDay() const { return m_view.hasDay; }
    QString navigationTitle() const { return m_view.navigationTitle; }
    QString cardKind() const { return m_view.cardKind; }
    int layout() const { return m_view.layout; }
    bool accessibilitySize() const { return m_view.accessibilitySize; }
    bool rowInBottomBar() const { return m_view.rowInBottomBar; }
    bool rowInBottomInset() const { return m_view.rowInBottomInset; }
    QString headline() const { return m_view.headline; }
    QVariant headlinePointsLine() const { return m_view.headlinePointsLine; }
    QVariantList notices() const { return m_view.notices; }
    QString packAction() const { return m_view.packAction; }
    QStringList sickOptions() const { return m_view.sickOptions; }
    bool isSick() const { return m_view.isSick; }
    QString offDayText() const { return m_view.offDayText; }
    QString eveningText() const { return m_view.eveningText; }
    QVariant closedPointsLine() const { return m_view.closedPointsLine; }
    bool showsPack() const { return m_view.showsPack; }
    bool showsClosedItems() const { return m_view.showsClosedItems; }
    bool isEditable() const { return m_view.isEditable; }
    QString doneSummary() const { return m_view.doneSummary; }
    QString editPillAccessibleName() const { return m_view.editPillAccessibleName; }
    PlanItemListModel *ownItems() const { return m_ownItems; }
    PlanItemListModel *partnerItems() const { return m_partnerItems; }
    bool hasPartnerPlan() const { return m_view.hasPartnerPlan; }
    QString partnerName() const { return m_view.partnerName; }
    QVariant weekSetupPrompt() const { return m_view.weekSetupPrompt; }
    QVariant reviewBanner() const { return m_view.reviewBanner; }
    QVariant pendingReview() const { return m_view.pendingReview; }
    QString dayKey() const { return m_view.dayKey; }
    bool cheer() const { return m_view.cheer; }
    bool showsShareButton() const { return m_view.showsShareButton; }
    bool weekHasContent() const { return m_view.weekHasContent; }
    bool weekHasQuietChips() const { return m_view.weekHasQuietChips; }
    QString duelLine() const { return m_view.duelLine; }
    QVariant editPill() const { return m_editPill; }
    bool canChangePack() const { return m_canChangePack; }

    bool showsComposer() const { return m_showsComposer; }
    void setShowsComposer(bool value);
    bool showsJoker() const { return m_showsJoker; }
    void setShowsJoker(bool value);
    bool showsSick() const { return m_showsSick; }
    void setShowsSick(bool value);
    bool showsEndSick() const { return m_showsEndSick; }
    void setShowsEndSick(bool value);
    bool showsReview() const { return m_showsReview; }
    void setShowsReview(bool value);
    QVariant pushProof() const { return m_pushProof; }
    Q_INVOKABLE void clearPushProof();
    DuelShareState *share() const { return m_share; }
    bool duelBarExpanded() const { return m_duelBarExpanded; }
    void setDuelBarExpanded(bool value);

    // The page's actions; each starts the model's action and returns at once.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleItem(qint64 itemID);
    Q_INVOKABLE void requestProof(qint64 partnerItemID);
    Q_INVOKABLE void reportSick(const QString &since);
    Q_INVOKABLE void endSick();
    Q_INVOKABLE void markReviewSeen();
    // The review sheet's "Weiter": the sheet closes at once, the review is marked seen behind it.
    Q_INVOKABLE void dismissReviewSheet();

Q_SIGNALS:
    void modelChanged();
    void remindersChanged();
    void widthClassChanged();
    void textScaleChanged();
    void hasDayChanged();
    void navigationTitleChanged();
    void cardKindChanged();
    void layoutChanged();
    void accessibilitySizeChanged();
    void rowInBottomBarChanged();
    void rowInBottomInsetChanged();
    void headlineChanged();
    void headlinePointsLineChanged();
    void noticesChanged();
    void packActionChanged();
    void sickOptionsChanged();
    void isSickChanged();
    void offDayTextChanged();
    void eveningTextChanged();
    void closedPointsLineChanged();
    void showsPackChanged();
    void showsClosedItemsChanged();
    void isEditableChanged();
    void doneSummaryChanged();
    void editPillAccessibleNameChanged();
    void hasPartnerPlanChanged();
    void partnerNameChanged();
    void weekSetupPromptChanged();
    void reviewBannerChanged();
    void pendingReviewChanged();
    void dayKeyChanged();
    void cheerChanged();
    void showsShareButtonChanged();
    void weekHasContentChanged();
    void weekHasQuietChipsChanged();
    void duelLineChanged();
    void editWindowChanged();
    void showsComposerChanged();
    void showsJokerChanged();
    void showsSickChanged();
    void showsEndSickChanged();
    void showsReviewChanged();
    void pushProofChanged();
    void duelBarExpandedChanged();

private:
    struct View
    {
        bool hasDay = false;
        QString navigationTitle;
        QString cardKind;
        int layout = Calm;
        bool accessibilitySize = false;
        bool rowInBottomBar = false;
        bool rowInBottomInset = false;
        QString headline;
        QVariant headlinePointsLine;
        QVariantList notices;
        QString packAction;
        QStringList sickOptions;
        bool isSick = false;
        QString offDayText;
        QString eveningText;
        QVariant closedPointsLine;
        bool showsPack = false;
        bool showsClosedItems = false;
        bool isEditable = false;
        QString doneSummary;
        QString editPillAccessibleName;
        bool hasPartnerPlan = false;
        QString partnerName;
        QVariant weekSetupPrompt;
        QVariant reviewBanner;
        QVariant pendingReview;
        QString dayKey;
        bool cheer = false;
        bool showsShareButton = false;
        bool weekHasContent = false;
        bool weekHasQuietChips = false;
        QString duelLine;

        bool operator==(const View &) const = default;
    };

    void rebuild();
    void updateEditWindow();
    void dayApplied();
    void proofCheck();
    void writeFlag(bool &flag, bool value, void (TodayScreenState::*changed)());
    void announce(const View &before);

    QPointer<TodayModel> m_model;
    QPointer<PlanReminders> m_reminders;
    Platform::Clock *m_clock;
    int m_widthClass = 0;
    double m_textScale = 1;
    View m_view;
    PlanItemListModel *m_ownItems;
    PlanItemListModel *m_partnerItems;
    QTimer m_editTicker;
    QVariant m_editPill;
    bool m_canChangePack = false;

    // What the change handlers compare with.
    std::optional<std::optional<DayCard::Kind>> m_lastKind;
    std::optional<std::optional<QDateTime>> m_lastServerNow;
    bool m_lastProofReady = false;

    bool m_showsComposer = false;
    bool m_showsJoker = false;
    bool m_showsSick = false;
    bool m_showsEndSick = false;
    bool m_showsReview = false;
    QVariant m_pushProof;
    DuelShareState *m_share = nullptr;
    bool m_duelBarExpanded = false;
};

} // namespace Morvane
