/*
 * Checks how values set on one object reach the objects below it, through QML attached properties
 * and through the C++ Environment calls. A typical test loads a small QML tree, finds objects by
 * objectName, changes a setter, a parent or the appearance service, then compares what a reader
 * sees and how many change signals it got. A fresh KitQml serves each test, while the DKAppearance
 * instance outlives them all, so its overrides are cleared before and after each one. The "Test"
 * QML module must be registered before the first load, because every load imports it. The last
 * group covers the value types themselves: tap targets, font family records and refused input.
 */
#include "DesignKit/Foundation/EnvironmentValues.h"

#include "KitQml.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// A statically linked QML plugin has to be referenced by name, or the linker may drop it and its
// QML types would not be found at run time.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {

// A subsystem's own key, reached through its own attached type (the way the application adds its keys).
const EnvironmentKey<QColor> &tintKey()
{
    // One static instance gives every caller the same key and so the same id, which
    // environmentValueChanged compares against. Red is what a reader gets when nothing above it
    // sets a tint.
    static const EnvironmentKey<QColor> key("tint", QColor(Qt::red));
    return key;
}

} // namespace

// Only the typed property lives here; finding the nearest setter, storing and clearing values are
// left to the base class through read, write and reset. Another key would need the same set:
// accessors, a reset and a change signal.
class TestEnvironmentAttached : public EnvironmentAttached
{
    Q_OBJECT
    QML_ATTACHED(TestEnvironmentAttached)
    Q_PROPERTY(QColor tint READ tint WRITE setTint RESET resetTint NOTIFY tintChanged)
public:
    using EnvironmentAttached::EnvironmentAttached;
    // The QML engine calls this once for an object and keeps the result for later uses. Passing
    // the object as parent ties the attached object's lifetime to it.
    static TestEnvironmentAttached *qmlAttachedProperties(QObject *o) { return new TestEnvironmentAttached(o); }
    QColor tint() const { return read(tintKey()); }
    void setTint(const QColor &c) { write(tintKey(), c); }
    // Having a RESET method is what lets QML assign undefined to the property, which then removes
    // the object's own value and lets the inherited one show again.
    void resetTint() { reset(tintKey()); }
Q_SIGNALS:
    void tintChanged();

protected:
    // The hook receives only a key's id, so it has to pick out its own. Without the test, a change
    // of some other key would also emit tintChanged and re-evaluate tint bindings for nothing.
    void environmentValueChanged(int key) override
    {
        if (key == tintKey().id())
            Q_EMIT tintChanged();
    }
};

class TestEnvironment : public QObject
{
    Q_OBJECT

    std::unique_ptr<KitQml> m_qml;

    // The extra import makes TestEnvironment usable in any body. The caller owns the returned root
    // and should hold it in a local, so that the tree goes before cleanup() destroys the engine.
    std::unique_ptr<QObject> load(const QByteArray &body) { return m_qml->load(body, "import Test"); }

    template<typename T = QObject>
    static T *child(QObject *root, const char *name)
    {
        return KitQml::find<T>(root, name);
    }

    // Passing true creates the attached object if the QML has not used one on this object yet.
    // Where a binding already reads DKEnvironment, the same object comes back, so a spy on it sees
    // the signals that drive the binding.
    static DKEnvironment *attached(QObject *object)
    {
        return qobject_cast<DKEnvironment *>(qmlAttachedPropertiesObject<DKEnvironment>(object, true));
    }

    // These two read through the C++ call rather than an attached property, so nearestSetterWins
    // can query objects whose QML never mentions DKEnvironment.
    static DKDensity::Value density(QObject *o) { return Environment::value(o, dkDensityKey()); }
    static double typeScale(QObject *o) { return Environment::value(o, dkTypeScaleKey()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Uncreatable because the type is only meant to be attached: TestEnvironment.tint works,
        // TestEnvironment {} is an error. Registration is process-wide, so once for the whole run
        // is enough.
        qmlRegisterUncreatableType<TestEnvironmentAttached>("Test", 1, 0, "TestEnvironment", QStringLiteral("attached"));
    }

    void init()
    {
        // A new engine keeps one test's QML state out of the next, and clearing the overrides
        // removes any that an earlier failed test left behind when it returned early.
        m_qml = std::make_unique<KitQml>();
        DKAppearance::instance()->clearOverrides();
    }

    void cleanup()
    {
        // The engine goes first, so that clearing the overrides afterwards has no QML from this
        // test left to notify.
        m_qml.reset();
        DKAppearance::instance()->clearOverrides();
    }

    // No object in this tree sets anything, so each property must show its key's default. The font
    // record is checked twice: as a C++ value, and in QML, where a field that is absent must read
    // as undefined rather than as an empty string.
    void defaultsWithoutAnySetter()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    property int density: DKEnvironment.density
    property real typeScale: DKEnvironment.typeScale
    property dkFontFamilies fontFamilies: DKEnvironment.fontFamilies
    property bool haptics: DKEnvironment.haptics
    property dkShellPalette shellPalette: DKEnvironment.shellPalette
    property int colorScheme: DKEnvironment.colorScheme
    property bool highContrast: DKEnvironment.highContrast
    property bool reduceMotion: DKEnvironment.reduceMotion
    property real textScale: DKEnvironment.textScale
    property bool boldText: DKEnvironment.boldText
    property bool reduceTransparency: DKEnvironment.reduceTransparency
    property bool familiesAbsent: fontFamilies.content === undefined && fontFamilies.uiRegular === undefined
        && fontFamilies.uiMedium === undefined && fontFamilies.textLight === undefined
        && fontFamilies.text === undefined && fontFamilies.ui === undefined
}
)");
        QVERIFY(root);
        QCOMPARE(root->property("density").toInt(), int(DKDensity::Standard));
        QCOMPARE(root->property("typeScale").toDouble(), 1.0);
        QCOMPARE(root->property("fontFamilies").value<DKFontFamilies>(), DKFontFamilies());
        QVERIFY(root->property("familiesAbsent").toBool());
        QCOMPARE(root->property("haptics").toBool(), false);
        QCOMPARE(root->property("shellPalette").value<DKShellPalette>(), DKShellPalette::standard());
        // The desktop values come from the appearance service (no portal on the test bus: its defaults).
        DKAppearance *appearance = DKAppearance::instance();
        QCOMPARE(root->property("colorScheme").toInt(), int(appearance->colorScheme()));
        QCOMPARE(root->property("highContrast").toBool(), appearance->highContrast());
        QCOMPARE(root->property("reduceMotion").toBool(), appearance->reduceMotion());
        QCOMPARE(root->property("textScale").toDouble(), appearance->textScale());
        QCOMPARE(root->property("boldText").toBool(), false);
        QCOMPARE(root->property("reduceTransparency").toBool(), false);
    }

    // Each key is resolved on its own. For "sibling" the parent sets only typeScale, giving 1.2,
    // and the search for density goes on up to "outer", giving Child. For "leaf" and "timer" a
    // nearer density setter hides the outer one, while 1.2 still comes from above it. "apart" has
    // no setter among its ancestors, so it gets both defaults.
    void nearestSetterWins_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("density");
        QTest::addColumn<double>("typeScale");
        QTest::addRow("the setter itself") << "outer" << int(DKDensity::Child) << 1.0;
        QTest::addRow("below two setters") << "sibling" << int(DKDensity::Child) << 1.2;
        QTest::addRow("below a nearer setter") << "leaf" << int(DKDensity::Standard) << 1.2;
        QTest::addRow("a non-visual object") << "timer" << int(DKDensity::Standard) << 1.2;
        QTest::addRow("outside the tree") << "apart" << int(DKDensity::Standard) << 1.0;
    }
    void nearestSetterWins()
    {
        QFETCH(QString, object);
        QFETCH(int, density);
        QFETCH(double, typeScale);
        const int expectedDensity = density;
        const double expectedScale = typeScale;
        std::unique_ptr<QObject> root = load(R"(
Item {
    Item {
        objectName: "outer"
        DKEnvironment.density: DKDensity.Child
        Item {
            DKEnvironment.typeScale: 1.2
            Item {
                DKEnvironment.density: DKDensity.Standard
                Item { Item { objectName: "leaf" } }
                Timer { objectName: "timer" }
            }
            Item { objectName: "sibling" }
        }
    }
    Item { objectName: "apart" }
}
)");
        QVERIFY(root);
        // The lookup is by plain QObject because the "timer" row names an object that is not an
        // item.
        QObject *o = child(root.get(), object.toLatin1().constData());
        QVERIFY(o);
        // The fetched locals density and typeScale hide the static helpers of the same names here,
        // hence the class qualifier.
        QCOMPARE(int(TestEnvironment::density(o)), expectedDensity);
        QCOMPARE(TestEnvironment::typeScale(o), expectedScale);
    }

    void changesReachReadersBelowOnly()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    id: root
    property bool childMode: false
    DKEnvironment.density: root.childMode ? DKDensity.Child : DKDensity.Standard
    Item {
        Item { objectName: "reader"; property int seen: DKEnvironment.density }
    }
    Item {
        DKEnvironment.density: DKDensity.Standard
        Item { objectName: "shadowed"; property int seen: DKEnvironment.density }
    }
}
)");
        QVERIFY(root);
        QObject *reader = child(root.get(), "reader");
        QObject *shadowed = child(root.get(), "shadowed");
        // The spies start after loading, so their counts cover only the changes made below and not
        // the first resolution.
        QSignalSpy readerSpy(attached(reader), &DKEnvironment::densityChanged);
        QSignalSpy shadowedSpy(attached(shadowed), &DKEnvironment::densityChanged);

        // The root's binding turns Child, which reaches "reader" as one signal. "shadowed" has a
        // nearer setter holding Standard, so its value does not change and it must get no signal
        // at all.
        root->setProperty("childMode", true);
        QCOMPARE(reader->property("seen").toInt(), int(DKDensity::Child));
        QCOMPARE(readerSpy.count(), 1);
        QCOMPARE(shadowed->property("seen").toInt(), int(DKDensity::Standard));
        QCOMPARE(shadowedSpy.count(), 0);

        root->setProperty("childMode", false);
        QCOMPARE(reader->property("seen").toInt(), int(DKDensity::Standard));
        QCOMPARE(readerSpy.count(), 2);
    }

    void settingAnEqualValueIsNoChange()
    {
        // The content field is bound to root.family, so each change of that string builds a new
        // record and sets it on the root.
        std::unique_ptr<QObject> root = load(R"(
Item {
    id: root
    property string family: "Nunito"
    DKEnvironment.fontFamilies: DKFontFamilies.create({content: root.family, text: "Nunito", ui: "Nunito"})
    Item {
        objectName: "middle"
        Item { objectName: "reader"; property string ui: DKEnvironment.fontFamilies.ui }
    }
}
)");
        QVERIFY(root);
        QObject *reader = child(root.get(), "reader");
        QCOMPARE(reader->property("ui").toString(), QStringLiteral("Nunito"));
        QSignalSpy spy(attached(reader), &DKEnvironment::fontFamiliesChanged);

        // A new record with all six fields equal.
        root->setProperty("family", QStringLiteral("Nun"));
        // Two real changes, "Nunito" to "Nun" and back, give two signals even though the end value
        // is the starting one. The record set from C++ just after equals the current one, so the
        // count must stay at 2.
        root->setProperty("family", QStringLiteral("Nunito"));
        QCOMPARE(spy.count(), 2);
        attached(root.get())->setFontFamilies(DKFontFamilies(u"Nunito"_s, {}, {}, {}, u"Nunito"_s, u"Nunito"_s));
        QCOMPARE(spy.count(), 2);
        // Setting below, the value it already inherits, changes nothing either.
        attached(child(root.get(), "middle"))->setFontFamilies(attached(reader)->fontFamilies());
        // "middle" now holds a value of its own, but the reader sees the same record as before.
        // The signal reports a change of the value seen, not of the object it comes from.
        QCOMPARE(spy.count(), 2);
    }

    void reparentingReResolves()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    Item {
        objectName: "a"
        DKEnvironment.density: DKDensity.Child
        Item {
            objectName: "middle"
            Item {
                objectName: "moved"
                Item { objectName: "below"; property int seen: DKEnvironment.density }
            }
        }
    }
    Item { objectName: "b"; DKEnvironment.typeScale: 2 }
}
)");
        QVERIFY(root);
        auto *moved = child<QQuickItem>(root.get(), "moved");
        auto *middle = child<QQuickItem>(root.get(), "middle");
        auto *a = child<QQuickItem>(root.get(), "a");
        auto *b = child<QQuickItem>(root.get(), "b");
        QObject *below = child(root.get(), "below");
        QCOMPARE(below->property("seen").toInt(), int(DKDensity::Child));
        // Watches "below", which is never moved itself: each step reparents one of its ancestors,
        // and the new values have to travel down to it.
        QSignalSpy spy(attached(below), &DKEnvironment::densityChanged);

        // This changes the visual parent only; the QObject parent stays "middle". Items must
        // therefore be resolved along parentItem, or "below" would still find Child through "a".
        // Under "b" nothing sets density, so it falls back to Standard, while typeScale becomes 2.
        moved->setParentItem(b);
        QCOMPARE(below->property("seen").toInt(), int(DKDensity::Standard));
        QCOMPARE(typeScale(below), 2.0);
        QCOMPARE(spy.count(), 1);

        // Moving an ancestor that sets nothing re-resolves everything below it too.
        moved->setParentItem(middle);
        QCOMPARE(below->property("seen").toInt(), int(DKDensity::Child));
        middle->setParentItem(b);
        QCOMPARE(below->property("seen").toInt(), int(DKDensity::Standard));
        middle->setParentItem(a);
        QCOMPARE(below->property("seen").toInt(), int(DKDensity::Child));
        // One signal for each move that altered the density: Child to Standard, to Child, to
        // Standard, to Child. A count above 4 would mean readers were also notified without a
        // change.
        QCOMPARE(spy.count(), 4);
    }

    void aSetterAddedAboveResolvedReadersReachesThem()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    DKEnvironment.typeScale: 1.5
    Item {
        objectName: "middle"
        Item { Item { objectName: "reader"; property real seen: DKEnvironment.typeScale } }
    }
}
)");
        QVERIFY(root);
        QObject *middle = child(root.get(), "middle");
        QObject *reader = child(root.get(), "reader");
        QCOMPARE(reader->property("seen").toDouble(), 1.5);
        QSignalSpy spy(attached(reader), &DKEnvironment::typeScaleChanged);

        // The reader already resolved to the root's 1.5, with "middle" holding no value then. A
        // new setter in between has to displace that result, also across the plain item that
        // separates them: 1.5, then 3.0, then 1.5 again after the reset, hence two signals.
        Environment::setValue(middle, dkTypeScaleKey(), 3.0);
        QCOMPARE(reader->property("seen").toDouble(), 3.0);
        Environment::resetValue(middle, dkTypeScaleKey());
        QCOMPARE(reader->property("seen").toDouble(), 1.5);
        QCOMPARE(spy.count(), 2);
    }

    void undefinedResetsToTheInheritedValue()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    id: root
    property bool own: true
    DKEnvironment.haptics: true
    Item {
        objectName: "setter"
        DKEnvironment.haptics: root.own ? false : undefined
        Item { objectName: "reader"; property bool seen: DKEnvironment.haptics }
    }
}
)");
        QVERIFY(root);
        QObject *reader = child(root.get(), "reader");
        QCOMPARE(reader->property("seen").toBool(), false);
        // The binding now yields undefined, which calls the property's reset. The reader must then
        // see true from the root; since the default is false, a true here can only be inherited.
        root->setProperty("own", false);
        QCOMPARE(reader->property("seen").toBool(), true);
        // Confirms that the value was removed, and not merely overwritten with a copy of the
        // inherited one.
        QVERIFY(!Environment::isSet(child(root.get(), "setter"), dkHapticsKey()));
    }

    void popupsTakeTheirOwnValuesThenTheirParents()
    {
        // The values are chosen to tell the sources apart: typeScale is 2 on the opener and 3 on
        // the popup, haptics is true on the window and false on the opener, and density is set on
        // the opener but not on the popup.
        std::unique_ptr<QObject> root = load(R"(
Window {
    width: 200; height: 200
    DKEnvironment.haptics: true
    Item {
        objectName: "opener"
        anchors.fill: parent
        DKEnvironment.haptics: false
        DKEnvironment.density: DKDensity.Child
        DKEnvironment.typeScale: 2
        Popup {
            objectName: "popup"
            DKEnvironment.typeScale: 3
            contentItem: Item {
                Item {
                    objectName: "deep"
                    property real scale: DKEnvironment.typeScale
                    property int density: DKEnvironment.density
                    property bool haptics: DKEnvironment.haptics
                }
            }
        }
        Popup {
            objectName: "plain"
            Item { objectName: "plainContent"; property real scale: DKEnvironment.typeScale }
        }
    }
    Item { objectName: "elsewhere"; DKEnvironment.density: DKDensity.Standard }
}
)");
        QVERIFY(root);
        QObject *popup = child(root.get(), "popup");
        // The popups must be open, because only then is their content placed in the window's
        // overlay. From there the visual parents lead to the window and bypass the opener, which
        // is the route the lookup must not take.
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        QVERIFY(QMetaObject::invokeMethod(child(root.get(), "plain"), "open"));
        QObject *deep = child(root.get(), "deep");
        // Waits until the content has joined the window, so the comparisons run against the
        // overlay arrangement and not the one before opening.
        QTRY_VERIFY(qobject_cast<QQuickItem *>(deep)->window() != nullptr);

        QCOMPARE(deep->property("scale").toDouble(), 3.0);                   // set on the popup
        QCOMPARE(deep->property("density").toInt(), int(DKDensity::Child)); // from the popup's parent item
        QCOMPARE(deep->property("haptics").toBool(), false);                // not the window's, via the overlay
        // This popup sets nothing itself, so its content gets the 2 of the opener.
        QCOMPARE(child(root.get(), "plainContent")->property("scale").toDouble(), 2.0);

        // With a new parent item, density comes from "elsewhere". That item sets no haptics, so
        // the search goes on to the window and finds true instead of the opener's false.
        popup->setProperty("parent", QVariant::fromValue(child<QQuickItem>(root.get(), "elsewhere")));
        QCOMPARE(deep->property("density").toInt(), int(DKDensity::Standard));
        QCOMPARE(deep->property("haptics").toBool(), true);
    }

    void nonVisualObjectsFollowTheirOwner()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    id: root
    property bool calm: true
    DKEnvironment.reduceMotion: root.calm
    Item {
        objectName: "mover"
        Behavior on x { DKAnimation { objectName: "animation"; kind: DKTransitionKind.Detail } }
    }
}
)");
        QVERIFY(root);
        child(root.get(), "mover")->setProperty("x", 10); // a behaviour builds its animation when first needed
        QObject *animation = child(root.get(), "animation");
        QVERIFY(animation);
        // The animation is no item, yet it has to find reduceMotion on the root by way of the
        // behaviour and "mover". With reduced motion on, this kind lasts 150 ms; without it, 300
        // ms. The second check uses the same object, so the duration must follow the change
        // without a rebuild.
        QCOMPARE(animation->property("duration").toInt(), 150);
        root->setProperty("calm", false);
        QCOMPARE(animation->property("duration").toInt(), 300);
    }

    void theAppearanceIsTheDefaultAndFollowsChanges()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    Item { objectName: "follower"; property bool seen: DKEnvironment.reduceMotion }
    Item {
        DKEnvironment.reduceMotion: false
        Item { objectName: "pinned"; property bool seen: DKEnvironment.reduceMotion }
    }
}
)");
        QVERIFY(root);
        QObject *follower = child(root.get(), "follower");
        QObject *pinned = child(root.get(), "pinned");
        // Only "follower" may react, as no object above it sets the key. "pinned" sits below a
        // setter whose false equals the default, which shows that a value set explicitly shields
        // its readers even when it looks redundant.
        DKAppearance::instance()->setOverride(DKAppearance::Setting::reduceMotion, true);
        QCOMPARE(follower->property("seen").toBool(), true);
        QCOMPARE(pinned->property("seen").toBool(), false);
        // An empty value removes the override rather than setting false, so the follower returns
        // to whatever the service reports by itself.
        DKAppearance::instance()->setOverride(DKAppearance::Setting::reduceMotion, {});
        QCOMPARE(follower->property("seen").toBool(), false);
    }

    void destroyingPartsOfTheTreeIsSafe()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    Item { objectName: "keeper"; DKEnvironment.density: DKDensity.Child }
    Item {
        objectName: "doomed"
        DKEnvironment.typeScale: 2
        Item {
            objectName: "survivor"
            Item { objectName: "reader"; property real seen: DKEnvironment.typeScale; property int d: DKEnvironment.density }
        }
        Item { Item { property real seen: DKEnvironment.typeScale } }
    }
}
)");
        QVERIFY(root);
        auto *survivor = child<QQuickItem>(root.get(), "survivor");
        QObject *reader = child(root.get(), "reader");
        QObject *doomed = child(root.get(), "doomed");
        QPointer<QObject> watch(doomed);
        // Both parents have to change. The QObject parent decides ownership, and left as it was,
        // deleting "doomed" would delete "survivor" too; the item parent decides where values are
        // looked up.
        survivor->setParent(child(root.get(), "keeper"));
        survivor->setParentItem(child<QQuickItem>(root.get(), "keeper"));
        // Density now comes from "keeper", and typeScale drops from 2 to the default 1.0, since
        // "keeper" does not set it.
        QCOMPARE(reader->property("d").toInt(), int(DKDensity::Child));
        QCOMPARE(reader->property("seen").toDouble(), 1.0);
        // Deletes a setter together with a reader still below it, while the moved reader lives on.
        // Events are then processed so that anything queued by the deletion runs before the value
        // is read again.
        delete doomed;
        QVERIFY(!watch);
        QCoreApplication::processEvents();
        QCOMPARE(reader->property("seen").toDouble(), 1.0);

        // The whole tree at once, readers and setters mixed.
        root.reset();
        QCoreApplication::processEvents();
    }

    void anOwnKeyShareTheMechanism()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    TestEnvironment.tint: "blue"
    DKEnvironment.density: DKDensity.Child
    Item {
        objectName: "reader"
        property color tint: TestEnvironment.tint
        property int density: DKEnvironment.density
    }
    Item { objectName: "moved" }
}
)");
        QVERIFY(root);
        QObject *reader = child(root.get(), "reader");
        QCOMPARE(reader->property("tint").value<QColor>(), QColor(Qt::blue));
        QCOMPARE(reader->property("density").toInt(), int(DKDensity::Child));
        // An item without a parent has no setters above it, so it shows the key's default. Moving
        // the reader under it must turn the tint from blue to red through the same re-resolution
        // the kit's own keys use.
        auto *free = new QQuickItem;
        QCOMPARE(Environment::value(free, tintKey()), QColor(Qt::red));
        qobject_cast<QQuickItem *>(reader)->setParentItem(free);
        QCOMPARE(reader->property("tint").value<QColor>(), QColor(Qt::red));
        // The reader goes back before the temporary item is deleted. It was never owned by that
        // item, as setParentItem leaves the QObject parent alone, so it survives and reads blue
        // again.
        qobject_cast<QQuickItem *>(reader)->setParentItem(qobject_cast<QQuickItem *>(root.get()));
        delete free;
        QCOMPARE(reader->property("tint").value<QColor>(), QColor(Qt::blue));
    }

    // ---- kit values ---------------------------------------------------------------------------------

    void minimumTapTarget()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    property real standard: DKDensity.minimumTapTarget(DKDensity.Standard)
    property real child: DKDensity.minimumTapTarget(DKDensity.Child)
}
)");
        QVERIFY(root);
        // The density is passed as an argument here, so the results do not depend on any
        // environment value. Both sizes are fixed expectations: changing them in the kit means
        // changing them here.
        QCOMPARE(root->property("standard").toDouble(), 44.0);
        QCOMPARE(root->property("child").toDouble(), 64.0);
    }

    void fontFamiliesRecord_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariantList>("fields"); // content, uiRegular, uiMedium, textLight, text, ui
        // An invalid QVariant stands for an absent field. It differs from a QVariant holding an
        // empty string, which is valid, and the last row relies on that difference.
        const QVariant absent;
        QTest::addRow("only ui") << "DKFontFamilies.create({ui: \"Inter\"})"
                                 << QVariantList{absent, absent, absent, absent, absent, u"Inter"_s};
        QTest::addRow("the application's")
            << "DKFontFamilies.create({content: \"Nunito\", text: \"Nunito\", ui: \"Nunito\"})"
            << QVariantList{u"Nunito"_s, absent, absent, absent, u"Nunito"_s, u"Nunito"_s};
        QTest::addRow("null is absent") << "DKFontFamilies.create({textLight: null, uiMedium: \"M\"})"
                                        << QVariantList{absent, absent, u"M"_s, absent, absent, absent};
        QTest::addRow("an empty string is present") << "DKFontFamilies.create({content: \"\"})"
                                                    << QVariantList{u""_s, absent, absent, absent, absent, absent};
    }
    void fontFamiliesRecord()
    {
        QFETCH(QString, expression);
        QFETCH(QVariantList, fields);
        // The expression is spliced into QML source, so create() receives a real JavaScript
        // object, with missing keys and null just as application code would pass them.
        std::unique_ptr<QObject> root = load("Item { property dkFontFamilies value: " + expression.toUtf8() + " }");
        QVERIFY(root);
        const auto families = root->property("value").value<DKFontFamilies>();
        // Must list the fields in the same order as the "fields" column, because the loop pairs
        // them by index.
        const QList<DKFontFamilies::Field> got{families.content, families.uiRegular, families.uiMedium,
                                               families.textLight, families.text, families.ui};
        for (qsizetype i = 0; i < got.size(); ++i) {
            const QVariant expected = fields.at(i);
            QCOMPARE(got.at(i).has_value(), expected.isValid());
            // An absent field has no text to compare, and dereferencing it would be invalid.
            // Presence has already been compared above.
            if (expected.isValid())
                QCOMPARE(*got.at(i), expected.toString());
        }
    }

    void fontFamiliesEquality()
    {
        // Records built separately must be equal when all their fields are;
        // settingAnEqualValueIsNoChange depends on this to see no signal for a rebuilt record.
        const DKFontFamilies app(u"Nunito"_s, {}, {}, {}, u"Nunito"_s, u"Nunito"_s);
        QCOMPARE(app, DKFontFamilies(u"Nunito"_s, {}, {}, {}, u"Nunito"_s, u"Nunito"_s));
        QVERIFY(app != DKFontFamilies(u"Nunito"_s, u""_s, {}, {}, u"Nunito"_s, u"Nunito"_s)); // absent is not ""
        QVERIFY(app != DKFontFamilies(u"nunito"_s, {}, {}, {}, u"Nunito"_s, u"Nunito"_s));   // exact text
    }

    void fontFamiliesRefusesUnknownFields()
    {
        // The exception is caught in QML and its message stored in a property, since an uncaught
        // one would end up as a warning that C++ could not inspect here.
        std::unique_ptr<QObject> root = load(R"(
Item {
    property string error
    Component.onCompleted: {
        try { DKFontFamilies.create({uiBold: "X"}) } catch (e) { error = e.message }
    }
}
)");
        QVERIFY(root);
        QVERIFY(root->property("error").toString().contains(u"uiBold"));
    }

    void nonFiniteTypeScaleIsRefused()
    {
        std::unique_ptr<QObject> root = load(R"(
Item {
    DKEnvironment.typeScale: 1.2
    Item { objectName: "setter"; Item { objectName: "reader"; property real seen: DKEnvironment.typeScale } }
}
)");
        QVERIFY(root);
        // Has to come before the call that warns. It also makes the warning mandatory: the test
        // fails if the message never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"typeScale must be a finite number"_s));
        // The refused NaN must leave "setter" without a usable value of its own, so the reader
        // keeps the root's 1.2 rather than NaN or the default 1.0.
        attached(child(root.get(), "setter"))->setTypeScale(qQNaN());
        QCOMPARE(child(root.get(), "reader")->property("seen").toDouble(), 1.2);
    }
};

// The Q_OBJECT classes are declared in a source file instead of a header, so the moc output has to
// be included after them for their meta-objects to be defined.
QTEST_MAIN(TestEnvironment)
#include "tst_Environment.moc"
