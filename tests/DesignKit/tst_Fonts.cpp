/*
 * Checks how the kit's font files become usable faces: the manifest names them, a ResourceBundle
 * finds the files, registerFont() and registerFonts() load them, and fontResolves(),
 * faceWithPostScriptName() and hasFontFamily() look them up. Registration changes state for the
 * whole process, so the order of the tests matters. Early tests register a single face from a
 * temporary directory, registerAll() loads the rest, and the lookup tests after it count on those
 * faces being there.
 */
#include "DesignKit/Foundation/Fonts.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace DesignKit;

namespace {

// An unknown name gives a default-constructed entry, not a failure, so a misspelt name shows up
// only in the check that uses the entry.
FontManifestEntry entry(const QString &postScriptName)
{
    for (const FontManifestEntry &e : fontManifest()) {
        if (e.postScriptName == postScriptName)
            return e;
    }
    return {};
}

// QFile::copy() does not overwrite, so the target must not exist yet. A file copied out of Qt
// resources starts read-only, which is why the owner gets write permission afterwards.
bool copyFromBundle(const QString &resource, const QString &to)
{
    return QFile::copy(builtInBundleRoot() + QStringLiteral("/Fonts/") + resource + QStringLiteral(".ttf"), to)
        && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// Test functions run in order: the first ones see the kit's faces before registerFonts() ran.
class TestFonts : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void manifest()
    {
        const QList<FontManifestEntry> &m = fontManifest();
        QCOMPARE(m.size(), 9);
        QCOMPARE(m.first().extension, QStringLiteral("otf"));
        // The resource name and the PostScript name of a face can differ: files are found by the
        // first, faces are looked up by the second.
        QCOMPARE(m[5].resource, QStringLiteral("CalSansText-Light"));
        QCOMPARE(m[5].postScriptName, QStringLiteral("CalSansUI-TextLight"));
    }

    void bundleIsCompiledIn()
    {
        QVERIFY(bundle());
        QVERIFY(bundle()->path(QStringLiteral("CalSansUI-Regular"), QStringLiteral("ttf"), QStringLiteral("Fonts")));
        QVERIFY(bundle()->path(QStringLiteral("de-full"), QStringLiteral("pat"), QStringLiteral("Hyphenation")));
        // This face is absent from the bundle, which is why registerAll() accepts a message about
        // it.
        QVERIFY(!bundle()->path(QStringLiteral("Colaborate-Light"), QStringLiteral("otf"), QStringLiteral("Fonts")));
    }

    void faceAtTheBundleTopLevel()
    {
        QVERIFY(m_dir.isValid());
        // The file lies directly in the directory, without the Fonts folder, so the lookup has to
        // reach the top level. The directory is a member, so the file outlives this test along
        // with the face registered from it.
        QVERIFY(copyFromBundle(QStringLiteral("CalSansUI-Medium"), m_dir.filePath(QStringLiteral("CalSansUI-Medium.ttf"))));
        // Without this check a face that was there from the start would let the registration below
        // pass without proof that the file was read.
        QVERIFY(!fontResolves(QStringLiteral("CalSansUI-UIMedium"))); // not installed on the system

        const ResourceBundle top(m_dir.path());
        QCOMPARE(registerFont(entry(QStringLiteral("CalSansUI-UIMedium")), top), std::nullopt);
        QVERIFY(fontResolves(QStringLiteral("CalSansUI-UIMedium")));
        // Registered before: no error, no second copy.
        QCOMPARE(registerFont(entry(QStringLiteral("CalSansUI-UIMedium")), top), std::nullopt);

        const std::optional<FontFace> face = faceWithPostScriptName(QStringLiteral("CalSansUI-UIMedium"));
        QVERIFY(face);
        QFont font(face->family);
        font.setStyleName(face->styleName);
        QCOMPARE(QFontInfo(font).styleName(), QStringLiteral("UI Medium"));
    }

    void registrationFailures_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("postScriptName");
        QTest::addColumn<QString>("fileContent"); // empty: no file
        QTest::addColumn<QString>("message");
        QTest::addRow("missing file") << "Nope" << "Nope-Regular" << "" << "Nope.ttf is missing from the DesignKit bundle.";
        QTest::addRow("not a font") << "Broken" << "Broken-Regular" << "garbage"
                                    << "Broken.ttf could not be registered.";
        // The file is a real font and loads, but the entry gives its resource name as the
        // PostScript name, so only the final resolve check fails.
        QTest::addRow("another face inside") << "CalSansText-Regular" << "CalSansText-Regular" << "copy"
                                             << "CalSansText-Regular.ttf registered but CalSansText-Regular does not resolve.";
    }
    void registrationFailures()
    {
        QFETCH(QString, resource);
        QFETCH(QString, postScriptName);
        QFETCH(QString, fileContent);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Fonts")));
        const QString path = dir.filePath(QStringLiteral("Fonts/") + resource + QStringLiteral(".ttf"));
        if (fileContent == u"copy") {
            QVERIFY(copyFromBundle(resource, path));
        } else if (!fileContent.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileContent.toUtf8());
        }
        // The messages name the file as resource plus extension: "Nope" with "ttf" is reported as
        // "Nope.ttf".
        const FontManifestEntry e{resource, postScriptName, QStringLiteral("ttf")};
        QCOMPARE(registerFont(e, ResourceBundle(dir.path())), std::optional<QString>(message));
    }

    void noBundle()
    {
        QCOMPARE(registerFont(entry(QStringLiteral("CalSansUI-UIRegular")), std::nullopt),
                 std::optional<QString>(QStringLiteral("The DesignKit resource bundle is missing.")));
    }

    void registerAll()
    {
        const QStringList messages = registerFonts();
        // The Colaborate faces are not bundled; every CalSansUI face is usable.
        QStringList expected;
        // The expected list depends on the machine: a Colaborate face installed on the system
        // resolves and gives no message. With neither installed, two messages come, Light before
        // Regular.
        if (!fontResolves(QStringLiteral("Colaborate-Light")))
            expected.append(QStringLiteral("Colaborate-Light.otf is missing from the DesignKit bundle."));
        if (!fontResolves(QStringLiteral("Colaborate-Regular")))
            expected.append(QStringLiteral("Colaborate-Regular.ttf is missing from the DesignKit bundle."));
        QCOMPARE(messages, expected);
        // Skips the first two of the nine entries, which may stay unresolved, and requires the
        // other seven.
        for (const FontManifestEntry &e : fontManifest().mid(2))
            QVERIFY2(fontResolves(e.postScriptName), qPrintable(e.postScriptName));
        // A repeated call reports the same missing files again and adds no message for faces
        // already registered.
        QCOMPARE(registerFonts(), messages);
    }

    // Relies on registerAll() having run for the kit's names, and on the DejaVu fonts being
    // installed for the system row.
    void resolutionIsExact_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("resolves");
        QTest::addRow("PostScript name") << "CalSansUI-TextSemiBold" << true;
        QTest::addRow("differs in case") << "calsansui-textsemibold" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("family name") << "Cal Sans UI" << false;
        QTest::addRow("resource name") << "CalSansText-Light" << false;
        QTest::addRow("system face by PostScript name") << "DejaVuSans" << true;
        QTest::addRow("unknown") << "NoSuchFace-Regular" << false;
    }
    void resolutionIsExact()
    {
        QFETCH(QString, name);
        QFETCH(bool, resolves);
        QCOMPARE(fontResolves(name), resolves);
        QCOMPARE(fontResolves(name), resolves); // the cache answers the same
    }

    // Hits and misses alike answer from one index of the font sets; nothing walks them again until
    // a face is registered.
    void lookupsAnswerFromOneIndex()
    {
        registerFonts();
        QVERIFY(fontResolves(QStringLiteral("DejaVuSans")));
        // Taken after a first lookup, so that building the index is already counted and any later
        // rebuild shows as a difference.
        const quint64 built = fontGeneration();
        for (int i = 0; i < 50; ++i) {
            QVERIFY(fontResolves(QStringLiteral("CalSansUI-TextSemiBold")));
            QVERIFY(!fontResolves(QStringLiteral("NoSuchFace-Regular")));
            // A new name in every round, so an answer remembered per name cannot hide a walk
            // through the font sets.
            QVERIFY(!faceWithPostScriptName(QStringLiteral("NoSuchFace-%1").arg(i)));
            QVERIFY(!hasFontFamily(QStringLiteral("No Such Family")));
        }
        QCOMPARE(fontGeneration(), built);
    }

    void familyLookup()
    {
        QVERIFY(hasFontFamily(QStringLiteral("DejaVu Sans")));
        QVERIFY(hasFontFamily(QStringLiteral("Cal Sans")));
        QVERIFY(!hasFontFamily(QStringLiteral("dejavu sans")));
        QVERIFY(!hasFontFamily(QString()));
    }
};

// The font classes need a QGuiApplication, which this macro creates and the guiless one would not.
QTEST_MAIN(TestFonts)
#include "tst_Fonts.moc"
