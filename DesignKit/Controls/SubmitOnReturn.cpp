#include "DesignKit/Controls/SubmitOnReturn.h"

#include <QMetaProperty>
#include <QStringList>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace DesignKit {
namespace {

// The grapheme clusters of a text, as views into it.
QList<QStringView> characters(const QString &text)
{
    QList<QStringView> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            out.append(QStringView(text).sliced(start, end - start));
        start = end;
    }
    return out;
}

} // namespace

qsizetype characterCount(const QString &text) { return characters(text).size(); }

bool isLineBreak(QStringView character)
{
    if (character.isEmpty())
        return false;
    switch (character.front().unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

DKSubmitOnReturn::Outcome DKSubmitOnReturn::apply(const QString &previous, const QString &current)
{
    const QList<QStringView> chars = characters(current);
    qsizetype firstBreak = -1;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (isLineBreak(chars[i])) {
            firstBreak = i;
            break;
        }
    }
    if (firstBreak < 0)
        return {};

    // One character typed, and it is the line break: Return was pressed.
    if (chars.size() == characterCount(previous) + 1) {
        QString without;
        qsizetype breakOffset = 0;
        for (qsizetype i = 0; i < chars.size(); ++i) {
            if (i < firstBreak)
                breakOffset += chars[i].size();
            if (i != firstBreak)
                without += chars[i];
        }
        if (without == previous)
            return {previous, true, breakOffset};
    }

    // Anything else with a line break (a paste, or Return over a selection): fold into one line.
    // A one-character growth that is not a lone Return is folded too, so the field never keeps a
    // line break.
    QStringList pieces;
    QString piece;
    const auto flush = [&] {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
        piece.clear();
    };
    for (const QStringView c : chars) {
        if (isLineBreak(c))
            flush();
        else
            piece += c;
    }
    flush();
    const QString folded = pieces.join(u' ');
    return {folded, false, folded.size()};
}

void DKSubmitOnReturn::setTarget(QObject *target)
{
    if (m_target == target)
        return;
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    m_previous.clear();
    if (m_target) {
        m_previous = m_target->property("text").toString();
        const QMetaObject *meta = m_target->metaObject();
        const int index = meta->indexOfProperty("text");
        if (index >= 0 && meta->property(index).hasNotifySignal()) {
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfMethod("onTargetTextChanged()"));
            connect(m_target, meta->property(index).notifySignal(), this, slot);
        }
        // A single-line input never takes the line break; Return arrives as "accepted".
        if (meta->indexOfSignal("accepted()") >= 0)
            connect(m_target, SIGNAL(accepted()), this, SIGNAL(submitted()));
    }
    Q_EMIT targetChanged();
}

void DKSubmitOnReturn::onTargetTextChanged()
{
    if (m_target)
        textChanged(m_target->property("text").toString());
}

void DKSubmitOnReturn::textChanged(const QString &current)
{
    const QString previous = m_previous;
    m_previous = current;
    const Outcome outcome = apply(previous, current);
    if (outcome.text && *outcome.text != current) {
        // Writing the text runs this handler again; the written text holds no line break, so
        // that run changes nothing.
        if (m_target) {
            m_target->setProperty("text", *outcome.text);
            if (m_target->metaObject()->indexOfProperty("cursorPosition") >= 0)
                m_target->setProperty("cursorPosition", int(outcome.cursor));
        } else
            m_previous = *outcome.text;
    }
    if (outcome.submit)
        Q_EMIT submitted();
}

} // namespace DesignKit
