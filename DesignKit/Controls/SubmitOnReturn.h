#pragma once

// Return submits instead of inserting a line break, and pasted multi-line text is folded into one
// line. Characters are counted as grapheme clusters, so a CR LF pair is one character.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

// Number of user-perceived characters (extended grapheme clusters).
qsizetype characterCount(const QString &text);
// True for a character whose first scalar is LF, VT, FF, CR, NEL, LS or PS.
bool isLineBreak(QStringView character);

class DKSubmitOnReturn : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The text input whose "text" property is watched and written; it may also be any object with a
    // "text" property and a textChanged signal.
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    struct Outcome
    {
        std::optional<QString> text; // the text to write back, if any
        bool submit = false;
        // Where the text cursor belongs in the written text (UTF-16 offset): where the line break
        // was for a submit, the end for a fold.
        qsizetype cursor = -1;
        bool operator==(const Outcome &) const = default;
    };

    // The rule, for one change of the text from `previous` to `current`.
    static Outcome apply(const QString &previous, const QString &current);

    using QObject::QObject;

    QObject *target() const { return m_target; }
    void setTarget(QObject *target);

    // Feeds one change of the watched text (the target does this through its signal).
    void textChanged(const QString &current);

Q_SIGNALS:
    void targetChanged();
    void submitted();

private Q_SLOTS:
    void onTargetTextChanged();

private:
    QPointer<QObject> m_target;
    QString m_previous;
};

} // namespace DesignKit
