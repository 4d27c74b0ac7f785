#pragma once

// What the day-done celebration reads of the day: the items to offer proofs for (the current plan's
// items named by the content, in the content's order, keyed by id), whether the prompt above them
// is a heading, the partner's name for the proof controls, and the timing of the staged reveal.
//     CelebrationState { id: state; model: root.model; content: root.content }

#include "Morvane/Today/CelebrationContent.h"
#include "Morvane/TodayScreen/PlanItemListModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

class TodayModel;

// The Today model makes the content; its views know it as `celebrationContent`.
struct CelebrationContentForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::CelebrationContent)
    QML_VALUE_TYPE(celebrationContent)
};

class CelebrationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Morvane/Today/TodayModel.h")
    Q_PROPERTY(Morvane::TodayModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(Morvane::CelebrationContent content READ content WRITE setContent NOTIFY contentChanged)
    // Rows keyed by item id: roles itemID, item, slot (the item's place in the plan) ...
    Q_PROPERTY(Morvane::PlanItemListModel *proofRows READ proofRows CONSTANT)
    Q_PROPERTY(bool proofPromptIsHeading READ proofPromptIsHeading NOTIFY proofRowsChanged)
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY partnerNameChanged)

public:
    explicit CelebrationState(QObject *parent = nullptr);

    TodayModel *model() const { return m_model; }
    void setModel(TodayModel *model);
    const CelebrationContent &content() const { return m_content; }
    void setContent(const CelebrationContent &content);
    PlanItemListModel *proofRows() const { return m_rows; }
    bool proofPromptIsHeading() const { return m_rows->count() >= 2; }
    const QString &partnerName() const { return m_partnerName; }

    // For each id of the content, the first item with that id in the user's own plan of the day
    // with its slot there; ids not in the plan are left out.
    static QList<PlanItemListModel::Row> proofItems(const CelebrationContent &content,
                                                    const std::optional<TodayResponse> &today);
    // The duel partner's name, else "Dein Partner".
    static QString partnerNameOf(const std::optional<TodayResponse> &today);

Q_SIGNALS:
    void modelChanged();
    void contentChanged();
    void proofRowsChanged();
    void partnerNameChanged();

private:
    void refresh();

    QPointer<TodayModel> m_model;
    CelebrationContent m_content;
    PlanItemListModel *m_rows;
    QString m_partnerName;
};

// The celebration's rules for its views. QML: CelebrationRules.revealDelay(index, reduceMotion).
class CelebrationRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CelebrationRules(QObject *parent = nullptr);

    // The staged reveal of block `index` (milliseconds, points): under reduce motion every block
    // fades in at once with the brand fade and does not rise.
    Q_INVOKABLE static int revealDelay(int index, bool reduceMotion);
    Q_INVOKABLE static int revealDuration(bool reduceMotion);
    Q_INVOKABLE static qreal revealOffset(bool shown, bool reduceMotion);
};

} // namespace Morvane
