#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace DesignKit {

// The arithmetic of balanced headings.
namespace DKBalance {

// The narrowest width, to within one point, at which the text keeps the height it has at the
// available width; never below half the available width nor below minWidth. Hyphenated text,
// text that fits on one line and text cut by maxHeight keep the available width.
double width(double available, double minWidth, std::optional<double> maxHeight, bool hyphenated,
             const std::function<double(double)> &height);

// A stricter form (fewer break opportunities) is preferred when it needs no more height than the
// most relaxed one and its longest unbreakable piece fits.
bool prefersStrict(double strictHeight, double relaxedHeight, double longestWord, double available);

// U+2060 WORD JOINER after every "-", so no line breaks after a hard hyphen.
QString unbreakableHyphens(const QString &text);

// The longest piece between whitespace (the first on a tie), or the text itself; with
// unbreakable hyphens.
QString longestWord(const QString &text);
// The longest piece of the joint-hyphenated text between whitespace, soft hyphens and after hard
// hyphens (or the text itself), followed by the "-" a broken line shows.
QString longestJointPiece(const QString &text);

} // namespace DKBalance

// Lays a heading out in three forms (plain with unbreakable hyphens, hyphenated at joints, at
// syllables), picks one for the available width and narrows the plain form so its lines are of
// similar length. Measures with QTextLayout in the same font, tracking and wrapping as the Text
// that draws it; heights are line counts times the line height.
class DKBalancedHeadingLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY inputChanged)
    Q_PROPERTY(int lineLimit READ lineLimit WRITE setLineLimit NOTIFY inputChanged) // 0: no limit
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY inputChanged)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY inputChanged) // 0: the font's
    // The proposed width; not a finite, positive number means unspecified.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY inputChanged)

    Q_PROPERTY(Form form READ form NOTIFY resultChanged)
    Q_PROPERTY(QString text READ text NOTIFY resultChanged)
    Q_PROPERTY(double balancedWidth READ balancedWidth NOTIFY resultChanged)
    Q_PROPERTY(double height READ height NOTIFY resultChanged)
    // The plain form's own width, unwrapped: what the heading takes when no width is proposed.
    Q_PROPERTY(double naturalWidth READ naturalWidth NOTIFY naturalWidthChanged)

public:
    enum Form { Plain, Joints, Syllables };
    Q_ENUM(Form)

    explicit DKBalancedHeadingLayout(QObject *parent = nullptr);

    QString content() const { return m_content; }
    void setContent(const QString &value);
    int lineLimit() const { return m_lineLimit; }
    void setLineLimit(int value);
    QFont font() const { return m_font; }
    void setFont(const QFont &value);
    double lineHeight() const { return m_lineHeight; }
    void setLineHeight(double value);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double value);

    Form form() const { return m_form; }
    QString text() const { return m_texts[m_form]; }
    double balancedWidth() const { return m_balancedWidth; }
    double height() const { return m_height; }
    double naturalWidth() const { return m_naturalWidth; }

    // Measuring, for the choice and for tests: the height of a form at a width (no width: one
    // line per paragraph), with or without the line limit, and a text's single-line width.
    double measureHeight(Form form, std::optional<double> width, bool limited) const;
    double idealWidth(const QString &text) const;

Q_SIGNALS:
    void inputChanged();
    void resultChanged();
    void naturalWidthChanged();

private:
    void rebuildTexts();
    void update();

    QString m_content;
    int m_lineLimit = 0;
    QFont m_font;
    double m_lineHeight = 0;
    double m_availableWidth = -1;

    QString m_texts[3];
    QString m_longestWord;
    QString m_longestJointPiece;
    Form m_form = Plain;
    double m_balancedWidth = 0;
    double m_height = 0;
    double m_naturalWidth = 0;
};

} // namespace DesignKit
