/*
 * Inserts soft hyphens where words may break and leaves the other characters as they are. A text
 * is cut into whitespace runs and tokens; tokens such as web addresses or numbers pass through,
 * German ones go through two Liang pattern sets, and the rest go to a dictionary engine built on
 * libhyphen. Pattern breaks count grapheme clusters while engine breaks count UTF-16 units, so
 * each kind has its own insertion code. Pattern sets and dictionaries load on first use and are
 * then kept, the dictionaries behind a mutex. When either cannot be loaded, the words stay
 * unhyphenated.
 */
#include "DesignKit/Text/Hyphenation.h"

#include <QFile>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>

#include <hyphen.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace DesignKit {

namespace {

constexpr QChar softHyphen(0x00AD);

// User-perceived characters (extended grapheme clusters).
QStringList graphemes(const QString &text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        // Joined together, the pieces give the text back exactly, which the callers rely on when
        // they rebuild it.
        if (end > start)
            result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

// The first code point stands for the whole cluster in the tests below, so a letter followed by
// combining marks still counts as a letter. Empty input gives 0, an unpaired surrogate its own
// code unit.
char32_t firstScalar(const QString &character)
{
    if (character.isEmpty())
        return 0;
    if (character.size() > 1 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    return character[0].unicode();
}

bool isSingleScalar(const QString &character)
{
    return character.size() == 1 || (character.size() == 2 && character[0].isHighSurrogate());
}

bool isLetter(const QString &character)
{
    return QChar::isLetter(firstScalar(character));
}

bool isWhitespace(const QString &character)
{
    return u_isUWhiteSpace(UChar32(firstScalar(character)));
}

// Digits, fractions and numerals of any script.
bool isNumeric(const QString &character)
{
    return u_getIntPropertyValue(UChar32(firstScalar(character)), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// True for 0, 1, 2 and so on in any script, such as a superscript two; false for a fraction such
// as one half (0.5), and for a digit that carries a combining mark, since that is more than one
// scalar.
bool hasWholeNumberValue(const QString &character)
{
    if (!isSingleScalar(character))
        return false;
    const double value = u_getNumericValue(UChar32(firstScalar(character)));
    return value != U_NO_NUMERIC_VALUE && std::isfinite(value) && value >= 0 && value == std::floor(value);
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// Moves a joint that the full set lacks one character to the left if the full set breaks there.
// With full = [2, 4], the joint 5 becomes 4; the joint 8 has no neighbour at 7 and stays. Two
// joints that land on the same place, such as 4 and 5, are merged; comparing with the last result
// is enough because the positions ascend.
QList<int> snap(const QList<int> &positions, const QList<int> &full)
{
    QList<int> result;
    for (const int p : positions) {
        int value = p;
        if (!full.contains(p) && full.contains(p - 1))
            value = p - 1;
        if (result.isEmpty() || result.constLast() != value)
            result.append(value);
    }
    return result;
}

QString hyphenateWord(const QString &word, DKHyphenation::Level level, const DKHyphenation::Sources &sources)
{
    if (word.isEmpty())
        return word;
    const QStringList characters = graphemes(word);
    const int n = int(characters.size());
    // Fetched for the Joints level too, because snap needs the full set to align the joints.
    const QList<int> full = sources.full().breakPositions(word);
    QList<int> breaks;
    switch (level) {
    case DKHyphenation::Level::Syllables:
        breaks = full;
        break;
    case DKHyphenation::Level::Joints:
        breaks = snap(sources.joints().breakPositions(word), full);
        break;
    case DKHyphenation::Level::Automatic: {
        const QList<int> joints = snap(sources.joints().breakPositions(word), full);
        // The joints plus both word ends bound the stretches. In a word of 20 characters with a
        // joint at 8 and full = [3, 8, 12, 16], the stretch 0 to 8 is too short and gains nothing,
        // while 8 to 20 is 12 long and gains 12 and 16, giving 8, 12, 16. Without joints the whole
        // word is one stretch.
        QList<int> bounds = joints;
        bounds.prepend(0);
        bounds.append(n);
        breaks = joints;
        for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
            const int t = bounds[i];
            const int u = bounds[i + 1];
            if (u - t < 11)
                continue;
            for (const int f : full) {
                if (t < f && f < u)
                    breaks.append(f);
            }
        }
        // Syllable breaks were appended after the joints, so sorting has to come first:
        // std::unique removes only neighbouring duplicates.
        std::sort(breaks.begin(), breaks.end());
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        break;
    }
    }
    if (breaks.isEmpty())
        return word;
    QString result;
    result.reserve(word.size() + breaks.size());
    // Break positions are cluster indices, so the word is rebuilt cluster by cluster; using them
    // as offsets into the string would go wrong once a cluster takes more than one code unit.
    for (int k = 0; k < n; ++k) {
        if (breaks.contains(k))
            result += softHyphen;
        result += characters[k];
    }
    return result;
}

QString germanToken(const QString &token, DKHyphenation::Level level, const DKHyphenation::Sources &sources)
{
    // Hard hyphens stay where they are; each piece is hyphenated by itself.
    const QStringList pieces = token.split(u'-');
    QStringList result;
    result.reserve(pieces.size());
    for (const QString &piece : pieces) {
        QString out;
        QString word;
        // Letters collect in word until another character ends the run, so quotes, brackets or
        // apostrophes inside a token split it into words that are hyphenated separately.
        for (const QString &character : graphemes(piece)) {
            if (isLetter(character)) {
                word += character;
                continue;
            }
            out += hyphenateWord(word, level, sources);
            out += character;
            word.clear();
        }
        // The last run of letters has no character after it to flush it; an empty word comes back
        // empty.
        out += hyphenateWord(word, level, sources);
        result.append(out);
    }
    return result.join(u'-');
}

// Collects the breaks from the end of the token to its start by asking the engine for the last
// break before the previous one.
QString platformToken(const QString &token, const QLocale &locale, const HyphenationEngine *engine)
{
    if (!engine || !engine->isAvailable(locale))
        return token;
    QList<qsizetype> locations; // descending
    qsizetype index = token.size();
    for (;;) {
        const qsizetype location = engine->locationBefore(token, index, locale);
        // Each accepted location is smaller than the one before, so the loop ends whatever the
        // engine returns.
        if (location <= 0 || location >= index)
            break;
        locations.append(location);
        index = location;
    }
    QString result = token;
    // Inserting from the back keeps the smaller locations valid, as an insertion only shifts what
    // follows it.
    for (const qsizetype location : locations) {
        // Never split a surrogate pair: the character it encodes would be lost.
        if (result[location - 1].isHighSurrogate() && result[location].isLowSurrogate())
            continue;
        result.insert(location, softHyphen);
    }
    return result;
}

QString hyphenateToken(const QString &token, const QLocale &locale, DKHyphenation::Level level,
                       const DKHyphenation::Sources &sources)
{
    // Counted in UTF-16 units, like the same limit in softHyphenated.
    if (token.size() < 6)
        return token;
    // Existing soft hyphens are taken as the wanted breaks, so a second pass adds none to such a
    // token. Mail and web addresses must stay free of extra characters.
    if (token.contains(softHyphen) || token.contains(u'@') || token.contains(u"://")
        || token.toLower().startsWith(u"www."))
        return token;
    const QStringList characters = graphemes(token);
    if (std::any_of(characters.begin(), characters.end(), isNumeric))
        return token;
    // Compares the language alone, so German of any territory uses the patterns and never reaches
    // the engine.
    if (QLocale::languageToCode(locale.language()) == u"de")
        return germanToken(token, level, sources);
    return platformToken(token, locale, sources.engine);
}

} // namespace

// For "a1b" the letters are "ab" and the values [0, 1, 0]: a digit overwrites the value of the gap
// before the next letter, and each letter opens a new gap of 0. If two lines have the same
// letters, the later one wins.
DKHyphenationPatterns DKHyphenationPatterns::parse(QStringView text)
{
    DKHyphenationPatterns set;
    qsizetype start = 0;
    const qsizetype length = text.size();
    while (start < length) {
        qsizetype end = start;
        while (end < length && !isLineBreak(text[end]))
            ++end;
        // A CR LF pair counts as two breaks with an empty line between them, which is skipped
        // below.
        const QString line = text.mid(start, end - start).toString();
        start = end + 1;
        if (line.isEmpty())
            continue;

        QString letters;
        int letterCount = 0;
        QList<quint8> values{0};
        for (const QString &character : graphemes(line)) {
            if (character.size() == 1 && character[0] >= u'0' && character[0] <= u'9') {
                values.last() = quint8(character[0].unicode() - u'0');
                continue;
            }
            if (hasWholeNumberValue(character))
                continue;
            letters += character;
            ++letterCount;
            values.append(0);
        }
        if (letterCount == 0)
            continue;
        // Normalized to form C to match the words in breakPositions. Case is kept while words are
        // lowercased, so patterns have to be in lower case to match.
        set.patterns.insert(letters.normalized(QString::NormalizationForm_C), values);
        set.longestPattern = std::max(set.longestPattern, letterCount);
    }
    return set;
}

// An empty set is a valid result: its longestPattern of 0 makes breakPositions return no breaks.
DKHyphenationPatterns DKHyphenationPatterns::load(const std::optional<ResourceBundle> &bundle, const QString &name)
{
    if (!bundle)
        return {};
    const std::optional<QString> path = bundle->path(name, QStringLiteral("pat"), QStringLiteral("Hyphenation"));
    if (!path)
        return {};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works lazily; storing the result as a QString runs it here, before hasError is
    // asked.
    const QString text = decoder(file.readAll());
    if (decoder.hasError())
        return {};
    return parse(text);
}

QList<int> DKHyphenationPatterns::breakPositions(const QString &word) const
{
    const QStringList characters = graphemes(word);
    const int n = int(characters.size());
    const QStringList lowered = graphemes(word.toLower().normalized(QString::NormalizationForm_C));
    // Lowercasing could change the number of clusters, and the positions would then no longer fit
    // the original word. Words under four characters cannot keep two on each side of a break.
    if (lowered.size() != characters.size() || n < 4 || longestPattern < 1)
        return {};

    // The dots mark the word's ends, so a pattern starting or ending with "." matches only there.
    QStringList s;
    s.reserve(n + 2);
    s.append(QStringLiteral("."));
    s.append(lowered);
    s.append(QStringLiteral("."));
    // v[k] is the gap before s[k], with one more gap after the last dot. The largest value of the
    // matching patterns wins in each gap. For "abab", s is ".abab." and the pattern "b1a" matches
    // at i = 2, setting v[3] to 1; a pattern ".ab2" would raise it to 2.
    QList<int> v(n + 3, 0);
    for (int i = 0; i <= n + 1; ++i) {
        QString key;
        // Pattern lengths stop at the end of s and at the longest known pattern, beyond which no
        // lookup can succeed.
        const int longest = std::min(n + 2 - i, longestPattern);
        for (int length = 1; length <= longest; ++length) {
            key += s[i + length - 1];
            const auto found = patterns.constFind(key);
            if (found == patterns.constEnd())
                continue;
            const QList<quint8> &values = *found;
            for (qsizetype j = 0; j < values.size() && i + j < v.size(); ++j)
                v[i + j] = std::max(v[i + j], int(values[j]));
        }
    }
    QList<int> positions;
    // Odd values allow a break and even ones forbid it. The leading dot shifts the gaps by one, so
    // v[3] = 1 in "abab" gives position 2, "ab-ab". The bounds keep at least two characters before
    // and after each break.
    for (int k = 3; k <= n - 1; ++k) {
        if (v[k] % 2 == 1)
            positions.append(k - 1);
    }
    return positions;
}

// ---- System dictionaries -------------------------------------------------------------------

struct SystemHyphenationEngine::Dictionaries
{
    QString directory;
    // Guards loaded and is also held while a dictionary is in use, so one engine can serve several
    // threads.
    QMutex mutex;
    std::map<QString, HyphenDict *> loaded; // by path; null when it could not be loaded

    ~Dictionaries()
    {
        for (auto &[path, dict] : loaded) {
            if (dict)
                hnj_hyphen_free(dict);
        }
    }

    // Tries the file for language and territory first, then the one for the language: en_GB looks
    // for hyph_en_GB.dic, then hyph_en.dic. Returns an empty path for the C locale and when
    // neither file exists.
    QString pathFor(const QLocale &locale) const
    {
        const QString language = QLocale::languageToCode(locale.language());
        if (language.isEmpty() || language == u"C")
            return {};
        const QString territory = QLocale::territoryToCode(locale.territory());
        QStringList candidates;
        if (!territory.isEmpty())
            candidates.append(directory + QStringLiteral("/hyph_") + language + u'_' + territory + QStringLiteral(".dic"));
        candidates.append(directory + QStringLiteral("/hyph_") + language + QStringLiteral(".dic"));
        for (const QString &candidate : candidates) {
            if (QFile::exists(candidate))
                return candidate;
        }
        return {};
    }

    // Called with the mutex held.
    HyphenDict *dictionary(const QLocale &locale)
    {
        const QString path = pathFor(locale);
        if (path.isEmpty())
            return nullptr;
        auto found = loaded.find(path);
        // A failed load is stored as null as well, so a broken file is not read again on each
        // call. The map owns the dictionaries, and the pointers stay valid as long as the engine
        // lives.
        if (found == loaded.end())
            found = loaded.emplace(path, hnj_hyphen_load(QFile::encodeName(path).constData())).first;
        return found->second;
    }
};

SystemHyphenationEngine::SystemHyphenationEngine(QString directory)
    : d(std::make_unique<Dictionaries>())
{
    d->directory = std::move(directory);
}

// Defined here because unique_ptr needs the complete Dictionaries type to delete it.
SystemHyphenationEngine::~SystemHyphenationEngine() = default;

const SystemHyphenationEngine &SystemHyphenationEngine::shared()
{
    static const SystemHyphenationEngine engine;
    return engine;
}

// Loads the dictionary if needed. True does not promise breaks: locationBefore also requires an
// encoding it can produce.
bool SystemHyphenationEngine::isAvailable(const QLocale &locale) const
{
    QMutexLocker lock(&d->mutex);
    return d->dictionary(locale) != nullptr;
}

// Nothing is kept between calls: each one goes over the whole token and returns the largest break
// below index, in UTF-16 units of the token, or -1.
qsizetype SystemHyphenationEngine::locationBefore(const QString &token, qsizetype index, const QLocale &locale) const
{
    QMutexLocker lock(&d->mutex);
    HyphenDict *dict = d->dictionary(locale);
    if (!dict)
        return -1;
    const bool utf8 = dict->utf8 != 0;
    if (!utf8 && qstrcmp(dict->cset, "ISO8859-1") != 0)
        return -1;

    qsizetype best = -1;
    // Each run of letters (with their marks) is one word for the dictionary.
    auto scalarAt = [&](qsizetype at, qsizetype *width) {
        if (token.at(at).isHighSurrogate() && at + 1 < token.size() && token.at(at + 1).isLowSurrogate()) {
            *width = 2;
            return QChar::surrogateToUcs4(token.at(at), token.at(at + 1));
        }
        *width = 1;
        return char32_t(token.at(at).unicode());
    };
    auto isWordScalar = [](char32_t c) { return QChar::isLetter(c) || QChar::isMark(c); };
    qsizetype pos = 0;
    while (pos < token.size()) {
        qsizetype width = 1;
        if (!isWordScalar(scalarAt(pos, &width))) {
            pos += width;
            continue;
        }
        qsizetype end = pos;
        while (end < token.size() && isWordScalar(scalarAt(end, &width)))
            end += width;
        const QString word = token.mid(pos, end - pos);
        const QString lowered = word.toLower();
        // Breaks are found in the lowercased word but applied to the original, so both need the
        // same number of units.
        if (lowered.size() == word.size() && word.size() >= 2) {
            // Byte offset of each UTF-16 unit's start in the encoded word, to map breaks back.
            QByteArray bytes;
            std::map<qsizetype, qsizetype> byteToUnit;
            bool encodable = true;
            for (qsizetype i = 0; i < lowered.size(); ++i) {
                const bool pair = lowered[i].isHighSurrogate() && i + 1 < lowered.size() && lowered[i + 1].isLowSurrogate();
                const QString unit = lowered.mid(i, pair ? 2 : 1);
                // In UTF-8, "für" starts its characters at bytes 0, 1 and 3, which map to units 0,
                // 1 and 2. Byte 2 has no entry because it lies inside the "ü".
                byteToUnit[bytes.size()] = i;
                if (utf8) {
                    bytes += unit.toUtf8();
                } else if (unit.size() == 1 && unit[0].unicode() <= 0xFF) {
                    // The first 256 code points equal the ISO 8859-1 bytes. A single character
                    // beyond them leaves the whole run without breaks.
                    bytes += char(unit[0].unicode());
                } else {
                    encodable = false;
                    break;
                }
                if (pair)
                    ++i;
            }
            if (encodable && !bytes.isEmpty()) {
                // libhyphen needs five bytes more than the word's length in this buffer.
                QByteArray hyphens(bytes.size() + 5, '0');
                char **rep = nullptr;
                int *repPos = nullptr;
                int *cut = nullptr;
                // The dictionary's own minimum distances from the word's ends apply, or 2 where it
                // sets none; the same pair is passed for the parts of compounds.
                const int left = dict->lhmin > 0 ? dict->lhmin : 2;
                const int right = dict->rhmin > 0 ? dict->rhmin : 2;
                if (hnj_hyphen_hyphenate3(dict, bytes.constData(), int(bytes.size()), hyphens.data(), nullptr, &rep,
                                          &repPos, &cut, left, right, left, right)
                    == 0) {
                    for (qsizetype b = 0; b + 1 < bytes.size(); ++b) {
                        // The entries are digit characters, and since '0' is an even code, the
                        // lowest bit tells whether the digit is odd. An odd digit at b means a
                        // break after byte b, hence the lookup of b + 1.
                        if (!(hyphens[b] & 1) || (rep && rep[b]))
                            continue; // no break, or a non-standard one that changes letters
                        const auto next = byteToUnit.find(b + 1);
                        if (next == byteToUnit.end())
                            continue; // inside an encoded character
                        const qsizetype location = pos + next->second;
                        if (location < index && location > best)
                            best = location;
                    }
                }
                // libhyphen allocates these arrays and leaves them to the caller, so they are
                // freed whether or not the call succeeded.
                if (rep) {
                    for (qsizetype b = 0; b < bytes.size(); ++b)
                        free(rep[b]);
                    free(rep);
                }
                free(repPos);
                free(cut);
            }
        }
        pos = end;
    }
    return best;
}

// ---- Entry points ---------------------------------------------------------------------------

const DKHyphenation::Sources &DKHyphenation::defaultSources()
{
    static const Sources sources{
        [] () -> const DKHyphenationPatterns & {
            // Loaded when a German word first asks for it, so text in other languages does not
            // read the file. A failed load is kept as an empty set and not tried again. The static
            // also keeps the returned reference valid.
            static const DKHyphenationPatterns full = DKHyphenationPatterns::load(bundle(), QStringLiteral("de-full"));
            return full;
        },
        [] () -> const DKHyphenationPatterns & {
            static const DKHyphenationPatterns joints =
                DKHyphenationPatterns::load(bundle(), QStringLiteral("de-primary"));
            return joints;
        },
        &SystemHyphenationEngine::shared(),
    };
    return sources;
}

QString DKHyphenation::softHyphenated(const QString &text, const QLocale &locale, Level level)
{
    return softHyphenated(text, locale, level, defaultSources());
}

QString DKHyphenation::softHyphenated(const QString &text, const QLocale &locale, Level level, const Sources &sources)
{
    // No token in so short a text could reach the minimum length in hyphenateToken.
    if (text.size() < 6)
        return text;
    QString result;
    result.reserve(text.size() + text.size() / 4);
    QString run;
    bool runIsWhitespace = false;
    // Ends the current run: whitespace is copied as it is, a token goes through hyphenateToken.
    // Clearing run makes a repeated call harmless.
    auto flush = [&] {
        if (run.isEmpty())
            return;
        result += runIsWhitespace ? run : hyphenateToken(run, locale, level, sources);
        run.clear();
    };
    for (const QString &character : graphemes(text)) {
        const bool whitespace = isWhitespace(character);
        // Has to flush before runIsWhitespace changes, since flush uses it to tell what kind of
        // run is ending.
        if (!run.isEmpty() && whitespace != runIsWhitespace)
            flush();
        runIsWhitespace = whitespace;
        run += character;
    }
    flush();
    return result;
}

QString DKHyphenation::text(const QString &text, bool hyphenated)
{
    if (!hyphenated)
        return text;
    return softHyphenated(text, QLocale(QLocale::German, QLocale::Germany), Level::Automatic);
}

} // namespace DesignKit
