#pragma once

#include "DesignKit/Foundation/Bundle.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace DesignKit {

// One set of Liang patterns: letter string → one value per gap (before the first letter,
// between letters, after the last), so each value list is one longer than its letters.
struct DKHyphenationPatterns
{
    QHash<QString, QList<quint8>> patterns;
    int longestPattern = 0; // in characters (grapheme clusters)

    // One pattern per line; digits 0-9 set the value of the current gap, every other character is
    // a letter. Other characters with a digit value (Arabic-Indic, superscript, circled ...)
    // are skipped: they are no value and would never match a word either.
    static DKHyphenationPatterns parse(QStringView text);
    // The file name.pat from the bundle's "Hyphenation" folder; empty when missing or not UTF-8.
    static DKHyphenationPatterns load(const std::optional<ResourceBundle> &bundle, const QString &name);

    // Liang's algorithm: the 0-based character indices before which a hyphen may stand.
    QList<int> breakPositions(const QString &word) const;
};

// Hyphenation for languages other than German. The walk over a token asks for the last break
// before an index, in UTF-16 code units.
class HyphenationEngine
{
public:
    virtual ~HyphenationEngine() = default;
    virtual bool isAvailable(const QLocale &locale) const = 0;
    // A break location below index, or 0 or less when there is none.
    virtual qsizetype locationBefore(const QString &token, qsizetype index, const QLocale &locale) const = 0;
};

// The system's hyphenation dictionaries (libhyphen, /usr/share/hyphen/hyph_<lang>[_<REGION>].dic).
class SystemHyphenationEngine : public HyphenationEngine
{
public:
    explicit SystemHyphenationEngine(QString directory = QStringLiteral("/usr/share/hyphen"));
    ~SystemHyphenationEngine() override;

    bool isAvailable(const QLocale &locale) const override;
    qsizetype locationBefore(const QString &token, qsizetype index, const QLocale &locale) const override;

    static const SystemHyphenationEngine &shared();

private:
    struct Dictionaries;
    std::unique_ptr<Dictionaries> d;
};

class DKHyphenation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Level {
        Joints,    // the joints of compound words only
        Syllables, // every break the full set allows
        Automatic, // the joints, plus syllable breaks inside stretches of 11 characters or more
    };
    Q_ENUM(Level)

    // Where the patterns and the other-language engine come from; the default reads the kit's
    // "de-full" and "de-primary" once each, on first use.
    struct Sources
    {
        std::function<const DKHyphenationPatterns &()> full;
        std::function<const DKHyphenationPatterns &()> joints;
        const HyphenationEngine *engine = nullptr;
    };
    static const Sources &defaultSources();

    // The text with U+00AD inserted at the break positions; nothing else changes.
    static QString softHyphenated(const QString &text, const QLocale &locale, Level level);
    static QString softHyphenated(const QString &text, const QLocale &locale, Level level, const Sources &sources);

    // A display text: unchanged when not hyphenated, else German, level automatic. Qt breaks words
    // only at soft hyphens and never hyphenates by itself, so no further marking is needed.
    static QString text(const QString &text, bool hyphenated);

    using QObject::QObject;
    Q_INVOKABLE QString hyphenate(const QString &string, const QString &localeName,
                                  DesignKit::DKHyphenation::Level level) const
    {
        return softHyphenated(string, QLocale(localeName), level);
    }
    Q_INVOKABLE QString hyphenatedText(const QString &string, bool hyphenated) const { return text(string, hyphenated); }
};

} // namespace DesignKit
