/*
 * Turns one day reply into two keyed row lists and runs the single dialog above them. A new day or
 * a switch of the quiet flag is stored first and then goes through rebuild(), which refills both
 * lists. A press finds its key in chips or cards computed afresh from the same day, then either
 * opens a dialog with its recorded subject or emits a request at once. choose() closes the dialog
 * before it emits. The requests leave the stored day untouched, and it changes when setToday()
 * receives another one.
 */
#include "Morvane/Week/WeekBlockState.h"


using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

QString slotName(PlayerSlot slot) { return slot == PlayerSlot::b ? u"b"_s : u"a"_s; }

QVariantMap figureData(const WeekBlock::Figure &figure)
{
    // An absent photo or blob keeps its key with an invalid QVariant, so every row has the same
    // four entries.
    return {{u"name"_s, figure.name},
            {u"slot"_s, slotName(figure.slot)},
            {u"photo"_s, figure.photo ? QVariant(*figure.photo) : QVariant()},
            {u"blob"_s, figure.blob ? QVariant(*figure.blob) : QVariant()}};
}

} // namespace

WeekBlockState::WeekBlockState(QObject *parent)
    : QObject(parent)
    , m_chips(new KeyedRowsModel(this))
    , m_cards(new KeyedRowsModel(this))
{
}

QVariant WeekBlockState::todayValue() const
{
    return m_today ? QVariant::fromValue(*m_today) : QVariant();
}

void WeekBlockState::setTodayValue(const QVariant &value)
{
    // Only a variant that holds exactly a TodayResponse counts. Anything else, such as null from
    // QML, clears the day.
    if (value.metaType() == QMetaType::fromType<TodayResponse>())
        setToday(value.value<TodayResponse>());
    else
        setToday(std::nullopt);
}

void WeekBlockState::setToday(std::optional<TodayResponse> today)
{
    // A refresh that brings an equal day ends here, so it neither refills the lists nor disturbs
    // an open dialog.
    if (today == m_today)
        return;
    m_today = std::move(today);
    rebuild();
    // The dialog acts on what it showed: a changed subject closes it without acting.
    if (m_dialog != WeekBlock::Dialog::none) {
        // The lookup needs the new m_today and the kind kept by open(). Without a day the current
        // subject is none, so a dialog that recorded one closes.
        const std::optional<WeekBlock::Subject> now =
            m_today ? WeekBlock::subject(*m_today, m_dialog, m_kind) : std::nullopt;
        if (now != m_subject)
            close();
    }
    // Sent last, so handlers find the lists and the dialog already matching the new day.
    Q_EMIT todayChanged();
}

void WeekBlockState::setQuietChipsOnly(bool quiet)
{
    if (quiet == m_quiet)
        return;
    m_quiet = quiet;
    // A quiet card takes no presses, so an open dialog goes away on entering the mode. Leaving it
    // brings no dialog back.
    if (m_quiet)
        close();
    rebuild();
    Q_EMIT quietChipsOnlyChanged();
}

void WeekBlockState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

bool WeekBlockState::hasChips() const
{
    return m_today && WeekBlock::hasChips(*m_today, m_quiet);
}

bool WeekBlockState::needsAttention() const
{
    return m_today && !m_quiet && WeekBlock::needsAttention(*m_today);
}

void WeekBlockState::rebuild()
{
    // Without a day both lists stay empty, and handing them over below clears the models.
    QList<KeyedRowsModel::Row> chipRows;
    QList<KeyedRowsModel::Row> cardRows;
    if (m_today) {
        for (const WeekBlock::Chip &chip : WeekBlock::chips(*m_today, m_quiet)) {
            QVariantMap data = figureData(chip.figure);
            data.insert(u"bold"_s, chip.bold);
            data.insert(u"detail"_s, chip.detail);
            // The row says only whether a tap does something. pressChip() finds out which dialog
            // it is from the key.
            data.insert(u"tappable"_s, chip.opens != WeekBlock::Dialog::none);
            chipRows.append({chip.key, data});
        }
        if (!m_quiet) {
            for (const WeekBlock::Card &card : WeekBlock::cards(*m_today)) {
                QVariantMap data = figureData(card.figure);
                data.insert(u"caption"_s, card.caption);
                data.insert(u"text"_s, card.text);
                data.insert(u"button"_s, card.button);
                data.insert(u"proposal"_s, card.isProposal());
                cardRows.append({card.key, data});
            }
        }
    }
    m_chips->setRows(chipRows);
    m_cards->setRows(cardRows);
    // Must follow both setRows() calls, so that a handler reading the models sees the new rows.
    Q_EMIT contentChanged();
}

QString WeekBlockState::dialogTitle() const
{
    // This title was fixed in open(), while the others are worked out from the current day.
    if (m_dialog == WeekBlock::Dialog::answer)
        return m_answerTitle;
    return m_today ? WeekBlock::dialogTitle(*m_today, m_dialog) : QString();
}

QVariantList WeekBlockState::dialogButtons() const
{
    auto button = [](const QString &title, ButtonRole role) {
        return QVariantMap{{u"title"_s, title}, {u"role"_s, int(role)}};
    };
    // The order is a contract with choose(), which gets only the index: 0 acts in each dialog, 1
    // declines in the answer dialog and cancels in the others.
    switch (m_dialog) {
    case WeekBlock::Dialog::answer:
        return {button(u"Annehmen"_s, Plain), button(u"Ablehnen"_s, Destructive), button(u"Abbrechen"_s, Cancel)};
    case WeekBlock::Dialog::withdrawStake:
    case WeekBlock::Dialog::withdrawShared:
        return {button(u"Zurückziehen"_s, Destructive), button(u"Abbrechen"_s, Cancel)};
    case WeekBlock::Dialog::undo:
        return {button(u"Doch noch offen"_s, Plain), button(u"Abbrechen"_s, Cancel)};
    case WeekBlock::Dialog::none:
        break;
    }
    return {};
}

void WeekBlockState::open(WeekBlock::Dialog dialog, WeekKind kind)
{
    if (!m_today || m_busy || m_quiet)
        return;
    // The subject is recorded for the comparison in setToday(). If the day no longer has one, for
    // instance because a proposal was withdrawn, no dialog opens and no signal is sent.
    m_subject = WeekBlock::subject(*m_today, dialog, kind);
    if (!m_subject)
        return;
    if (dialog == WeekBlock::Dialog::answer)
        m_answerTitle = WeekBlock::answerTitle(*m_today, kind).value_or(QString());
    m_dialog = dialog;
    // Kept for the subject lookup in setToday() and for the answer that choose() sends.
    m_kind = kind;
    Q_EMIT dialogChanged();
}

void WeekBlockState::close()
{
    if (m_dialog == WeekBlock::Dialog::none)
        return;
    m_dialog = WeekBlock::Dialog::none;
    m_subject.reset();
    m_answerTitle.clear();
    Q_EMIT dialogChanged();
}

void WeekBlockState::pressChip(const QString &key)
{
    if (!m_today || m_busy || m_quiet)
        return;
    for (const WeekBlock::Chip &chip : WeekBlock::chips(*m_today, m_quiet)) {
        if (chip.key == key && chip.opens != WeekBlock::Dialog::none) {
            // Chips carry no kind, so stake is passed. choose() reads the kind back only for the
            // answer dialog.
            open(chip.opens, WeekKind::stake);
            return;
        }
    }
}

void WeekBlockState::pressCard(const QString &key)
{
    if (!m_today || m_busy || m_quiet)
        return;
    for (const WeekBlock::Card &card : WeekBlock::cards(*m_today)) {
        if (card.key != key)
            continue;
        // Proposals ask first through the dialog. The shared task and the owed stake go straight
        // to the host.
        switch (card.kind) {
        case WeekBlock::Card::Kind::stakeProposal: open(WeekBlock::Dialog::answer, WeekKind::stake); break;
        case WeekBlock::Card::Kind::sharedProposal: open(WeekBlock::Dialog::answer, WeekKind::shared); break;
        case WeekBlock::Card::Kind::sharedTask: Q_EMIT toggleSharedRequested(); break;
        case WeekBlock::Card::Kind::owedStake: Q_EMIT thanksRequested(card.stakeID); break;
        }
        return;
    }
}

void WeekBlockState::choose(int button)
{
    // Copied before close() resets m_dialog to none, or every choice would end in the last case.
    // Closing first also means that a handler which delivers a new day at once finds no open
    // dialog.
    const WeekBlock::Dialog dialog = m_dialog;
    const WeekKind kind = m_kind;
    close();
    switch (dialog) {
    case WeekBlock::Dialog::answer:
        // Button 1 on a shared proposal sends the shared kind with accept false. Button 2, the
        // cancel button, sends nothing.
        if (button == 0 || button == 1)
            Q_EMIT answerRequested(int(kind), button == 0);
        break;
    case WeekBlock::Dialog::withdrawStake:
        if (button == 0)
            Q_EMIT withdrawStakeRequested();
        break;
    case WeekBlock::Dialog::withdrawShared:
        if (button == 0)
            Q_EMIT withdrawSharedTaskRequested();
        break;
    case WeekBlock::Dialog::undo:
        // Taking the done mark back uses the same toggle signal as the shared task's card.
        if (button == 0)
            Q_EMIT toggleSharedRequested();
        break;
    case WeekBlock::Dialog::none:
        break;
    }
}

void WeekBlockState::dismiss() { close(); }

} // namespace Morvane
