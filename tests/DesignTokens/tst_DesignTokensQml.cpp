/*
 * Loads QML text in a real engine and reads the results back as properties, to prove that the
 * tokens arrive in QML with the right names, types and values. load() compiles the text and hands
 * over ownership of the object, or null after printing the errors. One test reads values and
 * functions, the other lets a curve run an animation to its end.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Registers the statically linked plugin, so that the import of DesignTokens in the snippets can
// be found.
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

// The tokens as QML sees them, loaded in the real engine.
class TestDesignTokensQml : public QObject
{
    Q_OBJECT

    std::unique_ptr<QObject> load(const QByteArray &qml)
    {
        QQmlComponent component(&m_engine);
        // The text has no file of its own; the URL serves as its base address and as the name in
        // error messages.
        component.setData(qml, QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning().noquote() << component.errorString();
        // May be null, so callers check it before reading properties.
        return object;
    }

    // Lives as long as the test object, so it outlasts the objects that the tests hold as local
    // variables.
    QQmlEngine m_engine;

private Q_SLOTS:
    void qualifiedImportReadsLikeTheTokenNames()
    {
        // The import is qualified because the module has a type called Number, which would
        // otherwise hide JavaScript's own; jsNumberIntact checks that. resolve() takes dark first,
        // then high contrast.
        const auto object = load(R"(
            import QtQuick
            import DesignTokens as DesignTokens
            QtObject {
                property color darkHighContrastText: DesignTokens.Palette.textPrimary.resolve(true, true)
                property color border: DesignTokens.Palette.borderDefault.resolve(false, true)
                property color alias: DesignTokens.Palette.surfaceStone.dark
                property color target: DesignTokens.Palette.surfaceMuted.dark
                property bool accentFixed: DesignTokens.Palette.accent.fixed
                property real space7: DesignTokens.Size.space7
                property real pressScale: DesignTokens.Number.motionPressScale
                property real base: DesignTokens.Duration.motionDurationBase
                property string ui: DesignTokens.Typography.uiFamily
                property int strong: DesignTokens.Typography.fontWeightStrong
                property int enterMs: DesignTokens.Motion.enter(0.3).durationMs
                property var curve: DesignTokens.Motion.standard(0.2).bezierCurve
                property bool jsNumberIntact: Number.isFinite(4)
            })");
        QVERIFY(object);
        const QColor text = object->property("darkHighContrastText").value<QColor>();
        QVERIFY(qAbs(text.redF() - 0.929) < 1e-3);
        // Compared as float, the type alphaF() returns. QCOMPARE is fuzzy for floats, which
        // absorbs QColor's rounding to 16 bits.
        QCOMPARE(object->property("border").value<QColor>().alphaF(), 0.55f);
        QCOMPARE(object->property("alias").value<QColor>(), object->property("target").value<QColor>());
        QCOMPARE(object->property("accentFixed").toBool(), true);
        QCOMPARE(object->property("space7").toDouble(), 16.0);
        QCOMPARE(object->property("pressScale").toDouble(), 0.97);
        QCOMPARE(object->property("base").toDouble(), 0.2);
        QCOMPARE(object->property("ui").toString(), QStringLiteral("CalSansUI-UIRegular"));
        QCOMPARE(object->property("strong").toInt(), 600);
        QCOMPARE(object->property("enterMs").toInt(), 300);
        // Two control points and the end point, each with x and y, make six numbers.
        QCOMPARE(object->property("curve").toList().size(), 6);
        QCOMPARE(object->property("jsNumberIntact").toBool(), true);
    }

    void easingDrivesAnAnimation()
    {
        const auto object = load(R"(
            import QtQuick
            import DesignTokens as DesignTokens
            Item {
                id: root
                property real value: 0
                property alias running: animation.running
                NumberAnimation on value {
                    id: animation
                    running: false
                    from: 0; to: 1
                    duration: DesignTokens.Motion.enter(0.05).durationMs
                    easing: DesignTokens.Motion.enter(0.05).easing
                }
            })");
        QVERIFY(object);
        // Goes through the alias to the animation, which was declared as not running.
        object->setProperty("running", true);
        // Runs the event loop until the 50 ms animation has stopped. If it had never started, this
        // would pass at once, and the final value of 1 below is what catches that.
        QTRY_COMPARE(object->property("running").toBool(), false);
        QCOMPARE(object->property("value").toDouble(), 1.0);
    }
};

QTEST_MAIN(TestDesignTokensQml)
#include "tst_DesignTokensQml.moc"
