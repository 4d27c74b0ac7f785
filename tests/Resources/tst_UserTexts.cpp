// The texts the user reads speak of this computer, never of the original platform's one: no string
// literal in the application's QML and C++ names "Mac" or "macOS", except the values the backend
// knows, listed below.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The string literals of a C++ or QML source: "…" (and '…', `…` in QML) with their escapes kept, C++
// raw strings, without comments.
QStringList stringLiterals(const QString &source, bool qml)
{
    // The scan makes one forward pass, and at the top of the loop i stands outside comments and
    // literals. Each branch consumes its token whole, which is why a quote in a comment opens no
    // literal and a // in a string opens no comment. An unclosed comment or raw string ends the
    // scan with the literals found so far.
    QStringList literals;
    const qsizetype n = source.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = source.at(i);
        if (c == u'/' && i + 1 < n && source.at(i + 1) == u'/') {
            i = source.indexOf(u'\n', i);
            if (i < 0)
                break;
            continue;
        }
        if (c == u'/' && i + 1 < n && source.at(i + 1) == u'*') {
            i = source.indexOf(u"*/"_s, i + 2);
            if (i < 0)
                break;
            i += 2;
            continue;
        }
        // The R must begin a token of its own or follow an encoding prefix such as u8, u, U or L;
        // an R that ends a longer identifier leaves its quote to the ordinary branch. This check
        // has to come before that branch, because a quote inside a raw string does not end it.
        if (!qml && c == u'R' && i + 1 < n && source.at(i + 1) == u'"'
            && (i == 0 || !(source.at(i - 1).isLetterOrNumber() || source.at(i - 1) == u'_')
                || source.at(i - 1) == u'8' || source.at(i - 1) == u'u' || source.at(i - 1) == u'U'
                || source.at(i - 1) == u'L')) {
            const qsizetype open = source.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            // The closing mark repeats the delimiter between the quote and the parenthesis. For
            // R"x(a)x" the delimiter is x, the mark sought is )x" and the literal stored is a.
            const QString close = u")"_s + source.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = source.indexOf(close, open + 1);
            if (end < 0)
                break;
            literals.append(source.mid(open + 1, end - open - 1));
            i = end + close.size();
            continue;
        }
        // Only the character that opened the literal closes it, so a QML text in double quotes may
        // hold an apostrophe. In C++ the single quote is left to the branch below.
        if (c == u'"' || (qml && (c == u'\'' || c == u'`'))) {
            QString literal;
            qsizetype j = i + 1;
            while (j < n && source.at(j) != c) {
                // A backslash takes the following character with it, so \" does not end the
                // literal. Both characters are kept, and a literal is therefore compared as it
                // stands in the source.
                if (source.at(j) == u'\\' && j + 1 < n)
                    literal += source.at(j++);
                literal += source.at(j++);
            }
            literals.append(literal);
            // With no closing quote j has reached n, and i passes the end of the source and stops
            // the loop.
            i = j + 1;
            continue;
        }
        if (c == u'\'') {
            // A C++ character literal or a digit separator: skip the quoted character.
            if (i + 2 < n && source.at(i + 1) == u'\\')
                i = source.indexOf(u'\'', i + 2) + 1;
            else if (i + 2 < n && source.at(i + 2) == u'\'')
                i += 3;
            else
                ++i;
            // A search that finds nothing returns -1, which the added 1 turns into 0; that is why
            // 0 is tested here and not a negative value.
            if (i <= 0)
                break;
            continue;
        }
        ++i;
    }
    return literals;
}

// The word boundaries make this match whole words in either case: "Dieser Macs" matches, while
// "macCard" and "Macht" do not.
const QRegularExpression platformWord(u"\\b(mac|macs|macos)\\b"_s, QRegularExpression::CaseInsensitiveOption);

// The wire values: what the backend knows this client by.
const struct
{
    // The path is relative to the source root, in the form noTextNamesTheMac() cuts it to.
    const char *file;
    const char *literal;
} allowed[] = {
    {"Morvane/Onboarding/OnboardingModel.cpp", "Mac"}, // the device name in the sign-in body
    {"Morvane/Backend/APIClient.cpp", "macos"},        // X-App-Platform
};

bool isAllowed(const QString &file, const QString &literal)
{
    // File and literal must both be equal, case included. "Mac" passes in OnboardingModel.cpp, but
    // a longer sentence with the word there, or the same literal in another file, counts as
    // offending.
    for (const auto &entry : allowed) {
        if (file == QLatin1String(entry.file) && literal == QLatin1String(entry.literal))
            return true;
    }
    return false;
}

} // namespace

// The first test proves the scanner and the word pattern on small sources; the second applies the
// same two to the source tree, so its result is worth no more than the rows of the first.
class TestUserTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void literalsAreFound_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("qml");
        // True when at least one literal of the source holds the word; the word in a comment or an
        // identifier must leave it false.
        QTest::addColumn<bool>("named");
        QTest::addRow("qml text") << u"Text { text: \"Morvane für den Mac\" }"_s << true << true;
        QTest::addRow("qml single quotes") << u"label: 'Dieser Macs'"_s << true << true;
        QTest::addRow("qml concatenation") << u"text: \"a \" + \"auf diesem Mac\""_s << true << true;
        QTest::addRow("c++ literal") << u"return u\"Bleibt der Mac frei.\"_s;"_s << false << true;
        // The escaped quotes must not end the literal early, or the word behind them would fall
        // outside it.
        QTest::addRow("escaped quote before") << u"auto t = \"\\\"x\\\" für macOS\";"_s << false << true;
        QTest::addRow("raw string") << u"auto t = R\"(am Mac)\";"_s << false << true;
        QTest::addRow("comment") << u"// a Mac comment\nText { text: \"Computer\" }"_s << true << false;
        QTest::addRow("block comment") << u"/* Mac */ auto t = \"x\";"_s << false << false;
        QTest::addRow("identifier") << u"objectName: \"macCard\"; MacLoginFrame {}"_s << true << false;
        QTest::addRow("other word") << u"u\"Macht ihr etwas zusammen?\"_s"_s << false << false;
        QTest::addRow("char literal") << u"if (c == '\"') return \"Computer\";"_s << false << false;
    }

    void literalsAreFound()
    {
        QFETCH(QString, source);
        QFETCH(bool, qml);
        QFETCH(bool, named);
        bool found = false;
        for (const QString &literal : stringLiterals(source, qml))
            found = found || platformWord.match(literal).hasMatch();
        QCOMPARE(found, named);
    }

    void noTextNamesTheMac()
    {
        QStringList offending;
        QStringList allowedSeen;
        for (const char *folder : {"Morvane", "DesignKit", "DesignTokens", "Platform", "AppUpdate"}) {
            // The slash at the end belongs to the root, so cutting root.size() characters leaves a
            // path without a leading slash, as the allow list has it.
            const QString root = QStringLiteral(MORVANE_SOURCE_DIR "/");
            QDirIterator it(root + QLatin1String(folder), {u"*.qml"_s, u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString file = path.mid(root.size());
                QFile source(path);
                // A file that cannot be opened fails the test instead of passing as one without
                // literals.
                QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(path));
                const QString text = QString::fromUtf8(source.readAll());
                for (const QString &literal : stringLiterals(text, path.endsWith(u".qml"_s))) {
                    if (!platformWord.match(literal).hasMatch())
                        continue;
                    // The file is noted rather than the literal, which is enough while the list
                    // holds one entry per file; a second entry for the same file would need the
                    // literal noted as well.
                    if (isAllowed(file, literal))
                        allowedSeen.append(file);
                    else
                        offending.append(file + u": \""_s + literal + u'"');
                }
            }
        }
        // The offenders are collected over all folders first, so one failing run lists them
        // together, a line for each.
        QVERIFY2(offending.isEmpty(), qPrintable(offending.join(u'\n')));
        // The allow list names only values that are still there.
        for (const auto &entry : allowed)
            QVERIFY2(allowedSeen.contains(QLatin1String(entry.file)), entry.file);
    }
};

QTEST_GUILESS_MAIN(TestUserTexts)
#include "tst_UserTexts.moc"
