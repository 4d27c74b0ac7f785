#pragma once

// The duel bar's state for DuelBarView.qml: both tiles, the week score and its share, the note
// pills, the nudge button and the partner's pack, worked out from the Today model in one piece
// and announced once per change (`changed`); the partner tile's short highlight after a partner
// pulse, and the announcement when the partner finishes the pack.
// QML: DuelBarState { model: screen.model }.

#include "Morvane/Duel/DuelBar.h"
#include "Morvane/Today/TodayModel.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace Morvane {

class DuelBarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Morvane::TodayModel *model READ model WRITE setModel NOTIFY modelChanged)

    Q_PROPERTY(bool hasDuel READ hasDuel NOTIFY changed)
    // Tiles: {name, slot, photo, blob, status, streak, isPartner, isButton, accessibleName, hint}.
    Q_PROPERTY(QVariantMap left READ left NOTIFY changed)
    Q_PROPERTY(QVariant right READ right NOTIFY changed) // a tile, or null without a partner
    Q_PROPERTY(int leftWeek READ leftWeek NOTIFY changed)
    Q_PROPERTY(int rightWeek READ rightWeek NOTIFY changed)
    Q_PROPERTY(double share READ share NOTIFY changed) // the left side's part of the week points
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool cheer READ cheer NOTIFY changed)
    Q_PROPERTY(QVariantList notes READ notes NOTIFY changed) // {text, accessibleName}
    // The nudge button: null when it is not offered, else {label, value, enabled, accessibleName}.
    Q_PROPERTY(QVariant nudge READ nudge NOTIFY changed)
    Q_PROPERTY(bool hasPartnerPlan READ hasPartnerPlan NOTIFY changed)
    Q_PROPERTY(QString packOwner READ packOwner NOTIFY changed)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY highlightedChanged)

public:
    struct Nudge
    {
        QString label;
        QString value; // for assistive technologies
        bool enabled = true;
        QString accessibleName;

        bool operator==(const Nudge &) const = default;
    };

    // The nudge button of `bar`, or none where it is not offered. `canNudge`: the bar has a
    // nudge action.
    static std::optional<Nudge> nudgeButton(const DuelBar &bar, std::optional<NudgeOutcome> outcome, bool canNudge);
    // One tile, as the view reads it.
    static QVariantMap tile(const DuelBar &bar, const DuelSide &side);
    // The note pills in their order.
    static QVariantList notes(const DuelBar &bar);
    // The left side's part of the week points; half when neither has any.
    static double share(const DuelBar::Sides &sides);

    // How the score row lays out its tiles and the score block between them.
    enum Arrangement {
        Alone,       // one tile alone, the width of the row
        InRows,      // the tiles' lines in rows beside the score
        Stacked,     // stacked tiles beside the score
        ScoreAbove,  // the score above two stacked tiles
    };
    Q_ENUM(Arrangement)
    struct RowWidths
    {
        double row = 0;     // a tile's width with its lines in a row
        double stacked = 0; // and with them stacked
    };
    // Compact pages take the first arrangement that fits `width` with `block` (the score block) and
    // 16 between; the others always put the tiles in rows.
    static Arrangement arrangement(bool hasRight, bool compact, double width, double block, RowWidths left,
                                   RowWidths right);
    // The score is one line of `natural` width that shrinks down to half its size when `width` is
    // too narrow for it: the factor of its size, and its pixel size at that factor of `full`.
    static double scoreFactor(double natural, double width);
    static int scorePixelSize(int full, double factor);

    static constexpr std::chrono::milliseconds highlightTime{1500};
    // Runs `done` once `wait` has passed on a monotonic clock, unless `context` is gone by then.
    // The highlight's waits go through it (a timer by default), so tests can drive the time.
    using Wait = std::function<void(std::chrono::milliseconds wait, QObject *context, std::function<void()> done)>;
    void setWait(Wait wait);

    explicit DuelBarState(QObject *parent = nullptr);
    ~DuelBarState() override;

    TodayModel *model() const { return m_model; }
    void setModel(TodayModel *model);

    bool hasDuel() const { return m_view.hasDuel; }
    QVariantMap left() const { return m_view.left; }
    QVariant right() const { return m_view.right; }
    int leftWeek() const { return m_view.leftWeek; }
    int rightWeek() const { return m_view.rightWeek; }
    double share() const { return m_view.share; }
    QString summary() const { return m_view.summary; }
    bool cheer() const { return m_view.cheer; }
    QVariantList notes() const { return m_view.notes; }
    QVariant nudge() const { return m_view.nudge; }
    bool hasPartnerPlan() const { return m_view.hasPartnerPlan; }
    QString packOwner() const { return m_view.packOwner; }
    bool highlighted() const { return m_highlighted; }

    // Nudges the partner; the outcome comes back with the model.
    Q_INVOKABLE void nudgePartner();
    Q_INVOKABLE int arrangementFor(bool hasRight, bool compact, double width, double block, double leftRow,
                                   double leftStacked, double rightRow, double rightStacked) const
    {
        return arrangement(hasRight, compact, width, block, {leftRow, leftStacked}, {rightRow, rightStacked});
    }
    Q_INVOKABLE double scoreFactorFor(double natural, double width) const { return scoreFactor(natural, width); }
    Q_INVOKABLE int scorePixelSizeFor(int full, double factor) const { return scorePixelSize(full, factor); }

Q_SIGNALS:
    void modelChanged();
    void changed();
    void highlightedChanged();

private:
    struct View
    {
        bool hasDuel = false;
        QVariantMap left;
        QVariant right;
        int leftWeek = 0;
        int rightWeek = 0;
        double share = 0.5;
        QString summary;
        bool cheer = false;
        QVariantList notes;
        QVariant nudge;
        bool hasPartnerPlan = false;
        QString packOwner;

        bool operator==(const View &) const = default;
    };

    void rebuild();
    void pulse();
    void setHighlighted(bool value);
    void allDoneLineChanged();

    QPointer<TodayModel> m_model;
    View m_view;
    // Each pulse clears the highlight after its own wait, so the first wait to end turns it off.
    bool m_highlighted = false;
    Wait m_wait;
    std::optional<QString> m_allDoneLine;
};

} // namespace Morvane
