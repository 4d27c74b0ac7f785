/*
 * Checks how soft hyphens get into text, from parsing pattern lines to the finished string. German
 * text is broken by two pattern sets, a full one for syllables and one for joints, while other
 * locales go to a HyphenationEngine. Most tests go through Fixture, which supplies small pattern
 * sets and a fake engine, so expectations can be worked out by hand. The later tests use the kit's
 * own patterns and the system's dictionaries. In expectations a "|" stands for a soft hyphen.
 */
#include "DesignKit/Text/Hyphenation.h"

#include <QTest>

using namespace DesignKit;
using Level = DKHyphenation::Level;

// Lets Level travel through QVariant, as QTest columns and QFETCH need. The macro has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(DesignKit::DKHyphenation::Level)

namespace {

const QChar shy(0x00AD);

// Soft hyphens shown as "|", so expectations stay readable.
QString shown(QString text)
{
    return text.replace(shy, u'|');
}

// The reverse of shown(), for input that already holds soft hyphens. Every "|" is converted, so
// the text cannot contain a real one.
QString hidden(QString text)
{
    return text.replace(u'|', shy);
}

// A break before every letter: only the word-edge rules (two characters before the first break
// and after the last) limit it.
DKHyphenationPatterns everywhere()
{
    QString text;
    // Each line is a 1 followed by one letter. "1c" parses to the key "c" with the values {1, 0}:
    // the odd value before the letter allows a break there. With all letters covered, "abcdef"
    // becomes "ab|c|d|ef".
    for (const QChar c : QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüß"))
        text += u'1' + QString(c) + u'\n';
    return DKHyphenationPatterns::parse(text);
}

// An engine for other languages that answers from a fixed list of break locations and records
// what it was asked.
class FakeEngine : public HyphenationEngine
{
public:
    QList<qsizetype> breaks;
    bool available = true;
    // Mutable because locationBefore() is const in the interface. It keeps the order of the
    // questions, which platformRoute() compares.
    mutable QList<qsizetype> asked;

    bool isAvailable(const QLocale &) const override { return available; }
    // Returns the largest break strictly below index, or -1 if there is none. With breaks {2, 6},
    // index 11 gives 6, 6 gives 2 and 2 gives -1. Being strict is what lets a walk that feeds each
    // answer back in come to an end.
    qsizetype locationBefore(const QString &, qsizetype index, const QLocale &) const override
    {
        asked.append(index);
        qsizetype best = -1;
        // Looks at the whole list, so the breaks need not be sorted.
        for (const qsizetype b : breaks) {
            if (b < index)
                best = std::max(best, b);
        }
        return best;
    }
};

// Holds the pattern sets and the engine for one run, and counts how often each set is asked for.
// The sets start empty; a test fills those it needs before calling run().
struct Fixture
{
    DKHyphenationPatterns full;
    DKHyphenationPatterns joints;
    FakeEngine engine;
    int fullLoads = 0;
    int jointLoads = 0;

    // The lambdas capture this and return references to the members, and the engine is passed by
    // address, so the result must not be used after the fixture is gone or has been moved.
    DKHyphenation::Sources sources()
    {
        return {[this]() -> const DKHyphenationPatterns & {
                    ++fullLoads;
                    return full;
                },
                [this]() -> const DKHyphenationPatterns & {
                    ++jointLoads;
                    return joints;
                },
                &engine};
    }
    // Uses a German locale unless told otherwise, so by default the pattern sets answer and not
    // the engine.
    QString run(const QString &text, Level level, const QString &locale = QStringLiteral("de_DE"))
    {
        return shown(DKHyphenation::softHyphenated(text, QLocale(locale), level, sources()));
    }
};

} // namespace

class TestHyphenation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // There is one value more than the key has letters: entry 0 is the gap before the first
    // letter, the last entry the gap after the last. "a1b" has the letters "ab" and therefore the
    // values {0, 1, 0}.
    void parsePatterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<quint8>>("values");

        QTest::addRow("one value per gap") << "a1b" << "ab" << QList<quint8>{0, 1, 0};
        QTest::addRow("values at the edges") << "2ab3" << "ab" << QList<quint8>{2, 0, 3};
        QTest::addRow("word edge dot is a letter") << ".ab4c" << ".abc" << QList<quint8>{0, 0, 0, 4, 0};
        QTest::addRow("later digit in a gap replaces") << "a12b" << "ab" << QList<quint8>{0, 2, 0};
        QTest::addRow("later line replaces") << "a1b\na3b" << "ab" << QList<quint8>{0, 3, 0};
        QTest::addRow("blanks are letters, lines are not trimmed") << "a1b " << "ab " << QList<quint8>{0, 1, 0, 0};
        // Digits other than ASCII ones are dropped altogether: they neither set a value nor enter
        // the key. Only the 1 that follows counts here.
        QTest::addRow("Arabic-Indic digit is no value") << QStringLiteral("a\u06631b") << "ab" << QList<quint8>{0, 1, 0};
        QTest::addRow("superscript three is no value") << QStringLiteral("a\u00B3b") << "ab" << QList<quint8>{0, 0, 0};
        QTest::addRow("circled digit is no value") << QStringLiteral("a\u2460b1") << "ab" << QList<quint8>{0, 0, 1};
        QTest::addRow("fullwidth digit is no value") << QStringLiteral("\uFF19ab") << "ab" << QList<quint8>{0, 0, 0};
        // Unlike the digits above, the fraction stays in the key, so the 1 belongs to the gap
        // after two letters.
        QTest::addRow("a fraction is a letter") << QStringLiteral("a\u00BD1") << QStringLiteral("a\u00BD") << QList<quint8>{0, 0, 1};
        // The key is composed before it is stored: "u" and the combining mark become one letter,
        // which leaves two letters and three values.
        QTest::addRow("umlaut composed or not") << QStringLiteral("u\u03081b") << QStringLiteral("\u00FCb") << QList<quint8>{0, 1, 0};
    }
    void parsePatterns()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QList<quint8>, values);
        const DKHyphenationPatterns set = DKHyphenationPatterns::parse(text);
        QCOMPARE(set.patterns.size(), 1);
        QVERIFY2(set.patterns.contains(key), qPrintable(set.patterns.keys().join(u',')));
        QCOMPARE(set.patterns.value(key), values);
        // The length counts letters of the key, including a word-edge dot: ".ab4c" has five values
        // and length 4.
        QCOMPARE(set.longestPattern, int(values.size() - 1));
    }

    void parseLines()
    {
        // Every newline form ends a line; empty lines and lines of digits only are skipped.
        const QString text = QStringLiteral("a1b\r\nc1d\re1f\u000Bg1h\u000Ci1j\u0085k1l\u2028m1n\u2029o1p\n\n123\n.q1rst");
        const DKHyphenationPatterns set = DKHyphenationPatterns::parse(text);
        QCOMPARE(set.patterns.size(), 9);
        // Eight keys have two letters; ".qrst" has five with its dot and sets the length.
        QCOMPARE(set.longestPattern, 5);
        QVERIFY(set.patterns.contains(QStringLiteral(".qrst")));
        QCOMPARE(DKHyphenationPatterns::parse(QString()).longestPattern, 0);
    }

    void hostilePatternTextIsHarmless()
    {
        // A null character, a run of digits too long for a 32-bit integer, a noncharacter and
        // combining characters without a base letter; the next line adds unpaired surrogates.
        QString junk = QStringLiteral("\u0000x1\n99999999999\n\uFFFF\u200D\u0301\n");
        junk += QChar(char16_t(0xD800)) + QStringLiteral("a1b") + QChar(char16_t(0xDFFF)) + u'\n';
        // The large step scatters the characters over many scripts, yet gives the same text on
        // every run. The modulus keeps them at or below U+D01F, short of the surrogates: i = 1
        // gives 0x20 + 7919, which is U+1F0F.
        for (int i = 0; i < 300; ++i)
            junk += QChar(char16_t(0x20 + (i * 7919) % 0xD000));
        const DKHyphenationPatterns set = DKHyphenationPatterns::parse(junk);
        QVERIFY(set.longestPattern > 0);
        Fixture f;
        f.full = set;
        f.joints = set;
        // Where the breaks fall is left open. What must hold is that removing the soft hyphens
        // gives back the original word.
        QCOMPARE(f.run(QStringLiteral("Morgenroutine"), Level::Syllables).remove(u'|'), QStringLiteral("Morgenroutine"));
    }

    void wordRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("short text unchanged") << "abcde" << "abcde";
        // Two surrogate pairs and one letter: three characters, but five code units, and it is
        // left alone just like the five letters above.
        QTest::addRow("five code units, another script") << QStringLiteral("\U0001D4D0\U0001D4D1a") << QStringLiteral("\U0001D4D0\U0001D4D1a");
        // The minimum length applies to the token between blanks: "abcd" is too short here, though
        // it could be split as "ab|cd".
        QTest::addRow("short token among long") << "abcdefg abc abcd" << "ab|c|d|e|fg abc abcd";
        QTest::addRow("three letters between punctuation") << "abcdef/abc" << "ab|c|d|ef/abc";
        // The whole token has nine characters and passes the minimum, so each four-letter word
        // inside it is broken. Two letters must stay on either side, which leaves only the middle.
        QTest::addRow("four letters break only in the middle") << "abcd/abcd" << "ab|cd/ab|cd";
        QTest::addRow("capitals match lower-case patterns") << "Abcdef" << "Ab|c|d|ef";
        QTest::addRow("hard hyphen splits, stays") << "abcd-efgh" << "ab|cd-ef|gh";
        QTest::addRow("empty pieces around hyphens kept") << "-abcd--ef-" << "-ab|cd--ef-";
        QTest::addRow("slash ends a word") << "abcd/efgh" << "ab|cd/ef|gh";
        QTest::addRow("apostrophe ends a word") << "abcd'efgh" << "ab|cd'ef|gh";
        QTest::addRow("whitespace runs pass unchanged") << QStringLiteral("abcd \t\n\u00A0 efgh") << QStringLiteral("abcd \t\n\u00A0 efgh");
        // A token that already holds a soft hyphen keeps just its own; the next token is treated
        // as usual.
        QTest::addRow("soft hyphen present") << QStringLiteral("ab\u00ADcdef ghijkl") << QStringLiteral("ab|cdef gh|i|j|kl");
        // From here to the digits, one feature exempts the whole token: an at sign, a scheme, a
        // leading www or a number character. The letters in these tokens would otherwise be
        // broken.
        QTest::addRow("at sign") << "abc@defgh.de" << "abc@defgh.de";
        QTest::addRow("scheme") << "https://abcdefgh" << "https://abcdefgh";
        QTest::addRow("www in capitals") << "WWW.abcdefgh" << "WWW.abcdefgh";
        QTest::addRow("digit") << "abcdef1" << "abcdef1";
        QTest::addRow("fraction") << QStringLiteral("abcdef\u00BD") << QStringLiteral("abcdef\u00BD");
        QTest::addRow("Arabic-Indic digit") << QStringLiteral("abcdef\u0663") << QStringLiteral("abcdef\u0663");
        // "e" + U+0301 is one character, "é", which the set has no pattern for.
        QTest::addRow("a combining mark makes another character")
            << QStringLiteral("a\u0308bcde\u0301f") << QStringLiteral("a\u0308b|c|de\u0301f");
        // Matching sees five composed letters and breaks before the third and the fourth. The
        // second of these lies at code unit 4 of the decomposed text, not 3, so positions have to
        // be mapped back or the mark would be cut from its letter.
        QTest::addRow("decomposed umlaut matches the composed pattern")
            << QStringLiteral("aba\u0308cd") << QStringLiteral("ab|a\u0308|cd");
    }
    void wordRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Fixture f;
        f.full = everywhere();
        QCOMPARE(f.run(text, Level::Syllables), expected);
    }

    void levels_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("joints");
        QTest::addColumn<QString>("word");
        QTest::addColumn<Level>("level");
        QTest::addColumn<QString>("expected");

        // In "Hausboot" the pattern u1s breaks at 3, s1b at 4 and o1o at 6. The rows below combine
        // these three positions.
        const QString full = QStringLiteral("s1b\nu1s\no1o");
        QTest::addRow("syllables use the full set only") << full << "" << "Hausboot" << Level::Syllables << "Hau|s|bo|ot";
        QTest::addRow("joints on a full-set break") << full << "s1b" << "Hausboot" << Level::Joints << "Haus|boot";
        // The joint lies at 4 and the full set breaks only at 3, so the joint moves back by one.
        QTest::addRow("joint snaps one back onto a full break") << "u1s" << "s1b" << "Hausboot" << Level::Joints << "Hau|sboot";
        // The only full break is at 6, two away from the joint at 4 and after it, so the joint
        // stays.
        QTest::addRow("joint without full break nearby stays") << "o1o" << "s1b" << "Hausboot" << Level::Joints << "Haus|boot";
        // The joints at 3 and 4 both end up at 3, where a single soft hyphen must come out, not
        // two.
        QTest::addRow("two joints snapping together give one") << "u1s" << "u1s\ns1b" << "Hausboot" << Level::Joints << "Hau|sboot";
        QTest::addRow("empty joint set: joints insert nothing") << full << "" << "Hausboot" << Level::Joints << "Hausboot";
        QTest::addRow("empty full set: joints unsnapped") << "" << "s1b" << "Hausboot" << Level::Joints << "Haus|boot";
        QTest::addRow("empty full set: syllables nothing") << "" << "s1b" << "Hausboot" << Level::Syllables << "Hausboot";
        // In this word and the next, "1e" allows breaks at 4 and 8. Only the length differs: a
        // stretch of 10 characters stays whole, one of 11 is filled with syllables.
        QTest::addRow("automatic, no joints, 10 characters: nothing")
            << "1e" << "" << "abcdefghej" << Level::Automatic << "abcdefghej";
        QTest::addRow("automatic, no joints, 11 characters: all syllables")
            << "1e" << "" << "abcdefghejk" << Level::Automatic << "abcd|efgh|ejk";
        // Joint after "kurz" (4): the stretch 0-4 is short, the stretch 4-17 long enough.
        QTest::addRow("automatic fills long stretches only")
            << "1e\nz1b" << "z1b" << "kurzbeendetebende" << Level::Automatic << "kurz|b|e|end|et|eb|ende";
        // The word has 11 letters, but the joint at 4 cuts it into stretches of 4 and 7. The limit
        // applies to each stretch, not to the word, so the breaks before "e" are not used.
        QTest::addRow("automatic keeps short stretches whole")
            << "1e\nz1b" << "z1b" << "kurzbeendet" << Level::Automatic << "kurz|beendet";
    }
    void levels()
    {
        QFETCH(QString, full);
        QFETCH(QString, joints);
        QFETCH(QString, word);
        QFETCH(Level, level);
        QFETCH(QString, expected);
        Fixture f;
        f.full = DKHyphenationPatterns::parse(full);
        f.joints = DKHyphenationPatterns::parse(joints);
        QCOMPARE(f.run(word, level), expected);
    }

    void jointSetNotConsultedForSyllables()
    {
        Fixture f;
        f.full = everywhere();
        f.run(QStringLiteral("abcdef"), Level::Syllables);
        // Syllables must manage without the joint set, so that it is not loaded for nothing; the
        // Joints run below shows that the counter does work.
        QCOMPARE(f.jointLoads, 0);
        QVERIFY(f.fullLoads > 0);
        f.run(QStringLiteral("abcdef"), Level::Joints);
        QVERIFY(f.jointLoads > 0);
    }

    void routes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("german");
        QTest::addRow("de_DE") << "de_DE" << true;
        QTest::addRow("de_AT") << "de_AT" << true;
        QTest::addRow("de_CH") << "de_CH" << true;
        QTest::addRow("bare de") << "de" << true;
        QTest::addRow("English") << "en_US" << false;
        QTest::addRow("no language") << "C" << false;
    }
    void routes()
    {
        QFETCH(QString, locale);
        QFETCH(bool, german);
        Fixture f;
        f.full = everywhere();
        // The engine offers a single break at 3 while the patterns break before every letter, so
        // the result alone tells which of the two answered.
        f.engine.breaks = {3};
        const QString result = f.run(QStringLiteral("abcdefg"), Level::Syllables, locale);
        QCOMPARE(result, german ? QStringLiteral("ab|c|d|e|fg") : QStringLiteral("abc|defg"));
        // The engine must be asked exactly when the language is not German; the "C" locale goes to
        // the engine too.
        QCOMPARE(f.engine.asked.isEmpty(), german);
    }

    void platformRoute_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QList<qsizetype>>("breaks");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<qsizetype>>("asked");
        // The walk starts at the token's length, 11, and asks again from each break it gets: 11
        // gives 6, 6 gives 2, and 2 gives -1, which ends it.
        QTest::addRow("walks backwards") << "hyphenation" << QList<qsizetype>{2, 6} << "hy|phen|ation" << QList<qsizetype>{11, 6, 2};
        QTest::addRow("none") << "hyphenation" << QList<qsizetype>{} << "hyphenation" << QList<qsizetype>{11};
        // A break at 0 would put a soft hyphen before the word. It is not inserted and ends the
        // walk just as -1 does.
        QTest::addRow("zero stops") << "hyphenation" << QList<qsizetype>{0} << "hyphenation" << QList<qsizetype>{11};
        // A break inside a surrogate pair would leave two broken halves: it is skipped, the
        // walk goes on below it.
        QTest::addRow("never inside a surrogate pair")
            << QStringLiteral("ab\U0001F600cdef") << QList<qsizetype>{1, 3, 5} << QStringLiteral("a|b\U0001F600c|def")
            << QList<qsizetype>{8, 5, 3, 1};
    }
    void platformRoute()
    {
        QFETCH(QString, token);
        QFETCH(QList<qsizetype>, breaks);
        QFETCH(QString, expected);
        QFETCH(QList<qsizetype>, asked);
        Fixture f;
        f.engine.breaks = breaks;
        const QString result = f.run(token, Level::Automatic, QStringLiteral("en_US"));
        QCOMPARE(result, expected);
        QCOMPARE(f.engine.asked, asked);
        // Looks for a high surrogate whose low half no longer follows it, which is what a soft
        // hyphen inside a pair would leave behind.
        for (qsizetype i = 0; i + 1 < result.size(); ++i)
            QVERIFY(!(result[i].isHighSurrogate() && !result[i + 1].isLowSurrogate()));
    }

    void platformRouteUnavailable()
    {
        Fixture f;
        f.engine.available = false;
        f.engine.breaks = {2};
        QCOMPARE(f.run(QStringLiteral("hyphenation"), Level::Automatic, QStringLiteral("en_US")), QStringLiteral("hyphenation"));
        // Availability is settled first: an engine without a dictionary is not asked for
        // positions, even though this one has a break to offer.
        QVERIFY(f.engine.asked.isEmpty());
    }

    void systemDictionaries()
    {
        // The system's English dictionary (hyphen-en-us); a language without one is left alone.
        const SystemHyphenationEngine &engine = SystemHyphenationEngine::shared();
        // The dictionary belongs to the system, not to the kit, so its absence skips the test and
        // does not fail it.
        if (!engine.isAvailable(QLocale(QStringLiteral("en_US"))))
            QSKIP("no English hyphenation dictionary installed");
        QCOMPARE(shown(DKHyphenation::softHyphenated(QStringLiteral("hyphenation, typography"), QLocale(QStringLiteral("en_US")),
                                                     Level::Automatic)),
                 QStringLiteral("hy|phen|ation, ty|pog|ra|phy"));
        QVERIFY(!engine.isAvailable(QLocale(QLocale::C)));
        // QLocale falls back to the "C" locale for a language it does not know, so no dictionary
        // applies and the word comes back unchanged.
        QCOMPARE(DKHyphenation::softHyphenated(QStringLiteral("Wielowyrazowy"), QLocale(QStringLiteral("xx_XX")), Level::Automatic),
                 QStringLiteral("Wielowyrazowy"));
    }

    void germanWordsWithTheKitPatterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Level>("level");
        QTest::addColumn<QString>("expected");
        QTest::addRow("joints") << "Bundesverfassungsgericht" << Level::Joints << "Bundes|ver|fassungs|ge|richt";
        QTest::addRow("syllables") << "Silbentrennung" << Level::Syllables << "Sil|ben|tren|nung";
        // "Benach" has 6 letters and stays whole; the 12 letters after it exceed the limit of 10
        // and are split into syllables.
        QTest::addRow("automatic, long stretch gets syllables")
            << "Benachrichtigungen" << Level::Automatic << "Benach|rich|ti|gun|gen";
        // The parts have 6 and 9 letters, both within the limit, so only the joint between them is
        // used.
        QTest::addRow("automatic, short stretches kept") << "Kinderbetreuung" << Level::Automatic << "Kinder|betreuung";
        QTest::addRow("umlaut") << QStringLiteral("Wochenübersicht") << Level::Joints << QStringLiteral("Wochen|über|sicht");
        QTest::addRow("sentence") << QStringLiteral("Einstellungen für die Morgenroutine") << Level::Syllables
                                  << QStringLiteral("Ein|stel|lun|gen für die Mor|gen|rou|ti|ne");
    }
    void germanWordsWithTheKitPatterns()
    {
        QFETCH(QString, text);
        QFETCH(Level, level);
        QFETCH(QString, expected);
        QCOMPARE(shown(DKHyphenation::softHyphenated(text, QLocale(QStringLiteral("de_DE")), level)), expected);
    }

    void displayText()
    {
        const QString text = QStringLiteral("Benachrichtigungen");
        QCOMPARE(DKHyphenation::text(text, false), text);
        // text() is given neither locale nor level, and still has to match the German result of
        // Level::Automatic above.
        QCOMPARE(shown(DKHyphenation::text(text, true)), QStringLiteral("Benach|rich|ti|gun|gen"));
        // Switched off means untouched: soft hyphens already in the text are not stripped.
        QCOMPARE(DKHyphenation::text(hidden(QStringLiteral("Be|nach")), false), hidden(QStringLiteral("Be|nach")));
    }
};

// Runs without an application object, so the code under test must not come to depend on one.
QTEST_APPLESS_MAIN(TestHyphenation)
#include "tst_Hyphenation.moc"
