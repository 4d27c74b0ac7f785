/*
 * Checks how DKAppearance turns desktop settings into colour scheme, contrast, motion and text
 * scale. The settings come from a FakePortal on the session bus: a test fills it, starts it,
 * builds an appearance on its service name through readFrom() and compares once the first read is
 * over. Later changes travel over the bus as well, so tests wait for them with signal spies. Other
 * cases cover a missing, late or malformed portal, overrides set in the program, and a connection
 * that does not exist.
 */
#include "DesignKit/Foundation/Appearance.h"

#include "FakePortal.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {

// The two groups the tests fill. The first carries colour scheme, contrast and reduced motion, the
// second GNOME's animation switch and text scale.
const QString kAppearance = u"org.freedesktop.appearance"_s;
const QString kGnome = u"org.gnome.desktop.interface"_s;

// The member defaults are the values an appearance has when no setting is usable, so Expected{}
// reads as "everything at its default".
struct Expected
{
    DKAppearance::ColorScheme colorScheme = DKAppearance::Light;
    bool highContrast = false;
    bool reduceMotion = false;
    double textScale = 1;
};

using Settings = QList<std::tuple<QString, QString, QVariant>>;

} // namespace

// Lets the data table keep an Expected in a QVariant. It stands outside the unnamed namespace
// because the macro specialises a template of Qt's own.
Q_DECLARE_METATYPE(Expected)

class TestAppearance : public QObject
{
    Q_OBJECT

    static void compare(const DKAppearance &a, const Expected &e)
    {
        // A failing QCOMPARE returns from this helper alone: the test is marked as failed, but the
        // caller carries on with its next line.
        QCOMPARE(a.colorScheme(), e.colorScheme);
        QCOMPARE(a.highContrast(), e.highContrast);
        QCOMPARE(a.reduceMotion(), e.reduceMotion);
        QCOMPARE(a.textScale(), e.textScale);
        // No desktop setting exists for these on Linux.
        QCOMPARE(a.boldText(), false);
        QCOMPARE(a.reduceTransparency(), false);
    }

    // An appearance reading from `portal` once its first read has finished.
    static std::unique_ptr<DKAppearance> readFrom(const QString &service)
    {
        // The spy can be attached only after the constructor has run, so a readFinished emitted
        // inside the constructor would be missed. The read has to end in the event loop that
        // wait() runs.
        auto appearance = std::make_unique<DKAppearance>(QDBusConnection::sessionBus(), service);
        QSignalSpy read(appearance.get(), &DKAppearance::readFinished);
        // A timeout is only reported. The test goes on with the values held at that moment, and
        // its own checks decide whether it passes.
        if (!read.wait())
            qWarning() << "the first read did not finish";
        return appearance;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping here, in initTestCase(), skips all test functions of the class, including the
        // one that needs no bus.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs the private session bus of scripts/test");
    }

    void readsThePortal_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<Expected>("expected");
        // The u suffix matters: these travel as unsigned D-Bus integers. For the colour scheme 1
        // is dark, 2 is light and 0 is no preference.
        const QVariant one = 1u, two = 2u, zero = 0u;
        QTest::addRow("nothing set") << Settings{} << Expected{};
        QTest::addRow("dark, high contrast")
            << Settings{{kAppearance, u"color-scheme"_s, one}, {kAppearance, u"contrast"_s, one}}
            << Expected{DKAppearance::Dark, true, false, 1};
        QTest::addRow("prefer light") << Settings{{kAppearance, u"color-scheme"_s, two}} << Expected{};
        QTest::addRow("no preference is light") << Settings{{kAppearance, u"color-scheme"_s, zero}} << Expected{};
        QTest::addRow("reduced motion") << Settings{{kAppearance, u"reduced-motion"_s, one}}
                                        << Expected{DKAppearance::Light, false, true, 1};
        // GNOME's key has the opposite sense: animations false means reduced motion true.
        QTest::addRow("GNOME animations off") << Settings{{kGnome, u"enable-animations"_s, false}}
                                              << Expected{DKAppearance::Light, false, true, 1};
        // Here the portal says 0 (motion allowed) while GNOME says animations off. Motion stays
        // allowed, so GNOME's key counts just where the portal's is missing.
        QTest::addRow("the portal's motion key wins over GNOME's")
            << Settings{{kAppearance, u"reduced-motion"_s, zero}, {kGnome, u"enable-animations"_s, false}}
            << Expected{};
        QTest::addRow("GNOME text scale") << Settings{{kGnome, u"text-scaling-factor"_s, 1.25}}
                                          << Expected{DKAppearance::Light, false, false, 1.25};
        // A QDBusVariant inside the value arrives as a variant within a variant. The reader has to
        // unwrap it down to the 1 to find dark.
        QTest::addRow("a value wrapped once more")
            << Settings{{kAppearance, u"color-scheme"_s, QVariant::fromValue(QDBusVariant(one))}}
            << Expected{DKAppearance::Dark, false, false, 1};
        // One bad value per key: text for a number, 7 for the contrast, text for a boolean, a
        // negative scale. Each must leave its own setting at the default.
        QTest::addRow("unusable values keep the defaults")
            << Settings{{kAppearance, u"color-scheme"_s, u"dark"_s},
                        {kAppearance, u"contrast"_s, 7u},
                        {kGnome, u"enable-animations"_s, u"no"_s},
                        {kGnome, u"text-scaling-factor"_s, -1.5}}
            << Expected{};
        // NaN needs a row of its own: comparisons such as NaN <= 0 are false, so a test for
        // negative values alone would let it through.
        QTest::addRow("a text scale that is not a number")
            << Settings{{kGnome, u"text-scaling-factor"_s, std::numeric_limits<double>::quiet_NaN()}} << Expected{};
        // The key is right but the group is not, so matching on the key name alone would wrongly
        // give dark here.
        QTest::addRow("other groups are not read")
            << Settings{{u"org.example.appearance"_s, u"color-scheme"_s, one}} << Expected{};
    }
    void readsThePortal()
    {
        QFETCH(Settings, settings);
        QFETCH(Expected, expected);
        FakePortal portal;
        for (const auto &[group, key, value] : settings)
            portal.set(group, key, value);
        // The values go in before the service starts, so the very first read already finds them.
        QVERIFY(portal.start());
        auto appearance = readFrom(portal.name());
        QVERIFY(appearance->portalAvailable());
        compare(*appearance, expected);
    }

    void followsChanges()
    {
        FakePortal portal;
        portal.set(kGnome, u"text-scaling-factor"_s, 1.0);
        QVERIFY(portal.start());
        auto appearance = readFrom(portal.name());
        QSignalSpy scheme(appearance.get(), &DKAppearance::colorSchemeChanged);
        QSignalSpy scale(appearance.get(), &DKAppearance::textScaleChanged);
        QSignalSpy motion(appearance.get(), &DKAppearance::reduceMotionChanged);

        portal.change(kAppearance, u"color-scheme"_s, 1u);
        // wait() notices only emissions during the wait. This works because the change comes in
        // through the event loop and not inside portal.change().
        QVERIFY(scheme.wait());
        QCOMPARE(appearance->colorScheme(), DKAppearance::Dark);

        // Unchanged values and keys we do not follow announce nothing; the next real change arrives alone.
        portal.change(kAppearance, u"color-scheme"_s, 1u);
        portal.change(kAppearance, u"accent-color"_s, 3u);
        // Sent last as a marker. D-Bus keeps the order of one connection's messages, so once the
        // motion signal is here the two changes before it have been dealt with, and a scheme count
        // still at 1 shows they were silent.
        portal.change(kGnome, u"enable-animations"_s, false);
        QVERIFY(motion.wait());
        QCOMPARE(scheme.count(), 1);
        QCOMPARE(appearance->reduceMotion(), true);

        portal.change(kGnome, u"text-scaling-factor"_s, 1.5);
        QVERIFY(scale.wait());
        QCOMPARE(appearance->textScale(), 1.5);

        // A broken value later falls back to the default, it does not stick to the old one.
        portal.change(kGnome, u"text-scaling-factor"_s, u"big"_s);
        // Falling back from 1.5 to 1.0 is itself a change of value, so it is signalled like any
        // other.
        QVERIFY(scale.wait());
        QCOMPARE(appearance->textScale(), 1.0);
    }

    void withoutPortalTheDefaultsHold()
    {
        FakePortal absent; // never started: nobody owns its name
        auto appearance = readFrom(absent.name());
        QVERIFY(!appearance->portalAvailable());
        compare(*appearance, Expected{});
    }

    void aPortalThatStartsLaterIsRead()
    {
        FakePortal portal;
        portal.set(kAppearance, u"color-scheme"_s, 1u);
        auto appearance = readFrom(portal.name());
        // The portal already holds dark, but nobody owns its name yet, so the first read finds
        // nothing and the default stays.
        QCOMPARE(appearance->colorScheme(), DKAppearance::Light);

        // Attached before the service starts, so that the change caused by its appearing is
        // caught.
        QSignalSpy scheme(appearance.get(), &DKAppearance::colorSchemeChanged);
        QVERIFY(portal.start());
        QVERIFY(scheme.wait());
        QCOMPARE(appearance->colorScheme(), DKAppearance::Dark);
        QVERIFY(appearance->portalAvailable());
    }

    void aMalformedReplyKeepsTheDefaults()
    {
        FakePortal portal;
        // A valid dark value: if the appearance still says light in the end, the malformed reply
        // was really left aside.
        portal.set(kAppearance, u"color-scheme"_s, 1u);
        portal.replyMalformed();
        QVERIFY(portal.start());
        // Has to be announced before the read that triggers it, and the test fails if the warning
        // never comes. The signature is that of a map from group to a map from key to value.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"signature.*instead of a\\{sa\\{sv\\}\\}"_s));
        auto appearance = readFrom(portal.name());
        compare(*appearance, Expected{});
    }

    void overridesWinOverThePortal()
    {
        FakePortal portal;
        portal.set(kAppearance, u"color-scheme"_s, 1u);
        QVERIFY(portal.start());
        auto appearance = readFrom(portal.name());
        QSignalSpy scheme(appearance.get(), &DKAppearance::colorSchemeChanged);
        QSignalSpy contrast(appearance.get(), &DKAppearance::highContrastChanged);

        // The portal said dark, so this override changes the visible value. That is the one scheme
        // signal counted below.
        appearance->setOverride(DKAppearance::Setting::colorScheme, DKAppearance::Light);
        appearance->setOverride(DKAppearance::Setting::boldText, true);
        appearance->setOverride(DKAppearance::Setting::reduceTransparency, true);
        QCOMPARE(appearance->colorScheme(), DKAppearance::Light);
        QCOMPARE(appearance->boldText(), true);
        QCOMPARE(appearance->reduceTransparency(), true);
        QCOMPARE(scheme.count(), 1);

        // The portal goes on for what is not overridden, and stays silent for what is.
        portal.change(kAppearance, u"color-scheme"_s, 2u);
        portal.change(kAppearance, u"contrast"_s, 1u);
        // The contrast change is the marker here: it was sent after the colour scheme, so when it
        // arrives the overridden scheme has had its chance to signal.
        QVERIFY(contrast.wait());
        QCOMPARE(scheme.count(), 1);

        // Puts the portal back to dark underneath the light override. Left at 2 it would be light
        // too, and taking the override away would prove nothing.
        portal.change(kAppearance, u"color-scheme"_s, 1u);
        portal.change(kAppearance, u"contrast"_s, 0u);
        QVERIFY(contrast.wait());
        QCOMPARE(scheme.count(), 1);
        // An empty value removes this one override. What shows then is the portal's latest value,
        // so changes must be kept up to date while they are hidden.
        appearance->setOverride(DKAppearance::Setting::colorScheme, {});
        QCOMPARE(appearance->colorScheme(), DKAppearance::Dark);
        // Drops the remaining overrides together; bold text has no desktop setting and goes back
        // to false.
        appearance->clearOverrides();
        QCOMPARE(appearance->boldText(), false);

        // An infinite scale is refused with a warning, and the scale stays at 1.0, since this
        // portal never gave one.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"text scale override"_s));
        appearance->setOverride(DKAppearance::Setting::textScale, std::numeric_limits<double>::infinity());
        QCOMPARE(appearance->textScale(), 1.0);
    }

    void withoutABusTheDefaultsHold()
    {
        // A connection under an unknown name is simply not connected. Nothing is waited for here,
        // so the defaults must hold as soon as the constructor returns.
        DKAppearance appearance(QDBusConnection(u"no such connection"_s), DKAppearance::portalService);
        compare(appearance, Expected{});
        QVERIFY(!appearance.portalAvailable());
    }
};

// A core application is enough: the tests need an event loop for D-Bus but no windows.
QTEST_GUILESS_MAIN(TestAppearance)
#include "tst_Appearance.moc"
