#pragma once

// The week card's state: its chips and attention cards as keyed lists, and the one dialog that
// is up. A dialog remembers what it showed; when a new day changes that subject under it (the
// partner replaced a proposal, another device unticked the shared task), it closes without
// acting. Every action leaves as a signal that the host wires to the Today model.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Week/KeyedRowsModel.h"
#include "Morvane/Week/WeekBlockRules.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane {

class WeekBlockState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant today READ todayValue WRITE setTodayValue NOTIFY todayChanged) // TodayResponse
    Q_PROPERTY(bool quietChipsOnly READ quietChipsOnly WRITE setQuietChipsOnly NOTIFY quietChipsOnlyChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(bool hasChips READ hasChips NOTIFY contentChanged)
    Q_PROPERTY(bool needsAttention READ needsAttention NOTIFY contentChanged)
    Q_PROPERTY(Morvane::KeyedRowsModel *chips READ chips CONSTANT)
    Q_PROPERTY(Morvane::KeyedRowsModel *cards READ cards CONSTANT)
    Q_PROPERTY(int dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY dialogChanged)
    Q_PROPERTY(QVariantList dialogButtons READ dialogButtons NOTIFY dialogChanged)

public:
    enum DialogKind {
        NoDialog = int(WeekBlock::Dialog::none),
        AnswerDialog = int(WeekBlock::Dialog::answer),
        WithdrawStakeDialog = int(WeekBlock::Dialog::withdrawStake),
        WithdrawSharedDialog = int(WeekBlock::Dialog::withdrawShared),
        UndoDialog = int(WeekBlock::Dialog::undo),
    };
    Q_ENUM(DialogKind)
    enum ButtonRole { Plain, Destructive, Cancel };
    Q_ENUM(ButtonRole)

    explicit WeekBlockState(QObject *parent = nullptr);

    const std::optional<TodayResponse> &today() const { return m_today; }
    void setToday(std::optional<TodayResponse> today);
    bool quietChipsOnly() const { return m_quiet; }
    void setQuietChipsOnly(bool quiet);
    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    bool hasChips() const;
    bool needsAttention() const;
    KeyedRowsModel *chips() const { return m_chips; }
    KeyedRowsModel *cards() const { return m_cards; }
    int dialog() const { return int(m_dialog); }
    QString dialogTitle() const;
    // [{title, role}] in the dialog's order.
    QVariantList dialogButtons() const;

    // A tappable chip: opens the dialog it names. Nothing while busy or quiet.
    Q_INVOKABLE void pressChip(const QString &key);
    // An attention card's button: opens the answer dialog or acts at once. Nothing while busy.
    Q_INVOKABLE void pressCard(const QString &key);
    // A button of the open dialog, by its place in `dialogButtons`; closes the dialog.
    Q_INVOKABLE void choose(int button);
    // Any other way of closing the dialog.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void todayChanged();
    void quietChipsOnlyChanged();
    void busyChanged();
    void contentChanged();
    void dialogChanged();

    void answerRequested(int kind, bool accept);
    void toggleSharedRequested();
    void thanksRequested(qint64 stakeID);
    void withdrawStakeRequested();
    void withdrawSharedTaskRequested();

private:
    QVariant todayValue() const;
    void setTodayValue(const QVariant &value);
    void rebuild();
    void open(WeekBlock::Dialog dialog, WeekKind kind);
    void close();

    std::optional<TodayResponse> m_today;
    bool m_quiet = false;
    bool m_busy = false;
    KeyedRowsModel *m_chips;
    KeyedRowsModel *m_cards;

    WeekBlock::Dialog m_dialog = WeekBlock::Dialog::none;
    WeekKind m_kind = WeekKind::stake;
    QString m_answerTitle; // fixed when the answer dialog opens
    std::optional<WeekBlock::Subject> m_subject;
};

} // namespace Morvane
