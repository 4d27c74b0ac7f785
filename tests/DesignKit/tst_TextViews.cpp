#include "DesignKit/DesignKit.h"
#include "DesignTokens/Palette.h"
#include "DesignKit/Foundation/Typography.h"

#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

// The kit's text views in the real QML engine, drawn offscreen.
class TestTextViews : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    QQuickWindow m_window;

    std::unique_ptr<QQuickItem> load(const QByteArray &qml)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport DesignKit\n" + qml, QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
        if (!item) {
            qWarning().noquote() << component.errorString();
            return item;
        }
        item->setParentItem(m_window.contentItem());
        return item;
    }

    // Pixels that differ from the first one: the picture is not blank.
    static int inkedPixels(QQuickItem *item)
    {
        const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage();
        if (!grab)
            return -1;
        QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(5000))
            return -1;
        const QImage image = grab->image();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        }
        return inked;
    }

private Q_SLOTS:
    void initTestCase()
    {
        DesignKit::initialize(m_engine);
        m_window.resize(800, 600);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    void textInARole()
    {
        const auto item = load(R"(
            DKText {
                role: DKTypography.Section
                text: "Wochenübersicht"
            })");
        QVERIFY(item);
        const QFont font = item->property("font").value<QFont>();
        QCOMPARE(font.pixelSize(), 26);
        QCOMPARE(font.styleName(), QStringLiteral("Text Medium"));
        QCOMPARE(item->property("lineHeight").toDouble(), 32.5);
        QCOMPARE(item->height(), 32.5);
        QCOMPARE(item->property("color").value<QColor>().rgba(),
                 DesignTokens::Palette::textPrimary.resolve(DesignTokens::Appearance{}).rgba());
        QVERIFY(inkedPixels(item.get()) > 50);
    }

    void toneAndAppearance()
    {
        const auto item = load(R"(
            DKText {
                role: DKTypography.Small
                tone: DKTextTone.Negative
                dark: true
                highContrast: true
                text: "Das hat nicht geklappt."
            })");
        QVERIFY(item);
        QCOMPARE(item->property("color").value<QColor>().rgba(),
                 DesignTokens::Palette::semanticDangerText.resolve(DesignTokens::Appearance{true, true}).rgba());
        item->setProperty("tone", QVariant());
        QCOMPARE(item->property("color").value<QColor>().rgba(),
                 DesignTokens::Palette::textTertiary.resolve(DesignTokens::Appearance{true, true}).rgba());
    }

    void restylesOncePerBatch()
    {
        const auto item = load(R"(
            Item {
                property real scale: 1
                property color ink: "black"
                DKEnvironment.typeScale: scale
                DKText { objectName: "text"; text: "Heute"; tone: DKTextTone.Custom; customColor: parent.ink }
            })");
        QVERIFY(item);
        auto *text = item->findChild<QQuickItem *>(QStringLiteral("text"));
        auto *modifier = qobject_cast<DesignKit::DKTypographyModifier *>(text->property("modifier").value<QObject *>());
        QVERIFY(modifier);
        // Seventeen settings at construction: styled once.
        QCOMPARE(modifier->restyleCount(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(modifier->restyleCount(), 1);

        // A batch: the environment's scale, then the text's role and weight.
        item->setProperty("scale", 2);
        text->setProperty("role", int(DesignKit::DKTypography::Title));
        text->setProperty("strong", true);
        QCoreApplication::processEvents();
        QCOMPARE(modifier->restyleCount(), 2);
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 40);

        // A colour fade restyles nothing.
        for (int step = 1; step <= 20; ++step) {
            item->setProperty("ink", QColor::fromRgbF(0, 0, 0, float(step) / 20));
            QCoreApplication::processEvents();
        }
        QCOMPARE(modifier->restyleCount(), 2);
        QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::black));
    }

    void familyOverrideFromQml()
    {
        const auto item = load(R"(
            DKText {
                role: DKTypography.Body
                textFamily: "DejaVu Sans"
                text: "Heute"
            })");
        QVERIFY(item);
        QCOMPARE(QFontInfo(item->property("font").value<QFont>()).family(), QStringLiteral("DejaVu Sans"));
    }

    void offsetMovesGlyphsNotSize()
    {
        const auto plain = load(R"(Text { text: "Heute"; font.pixelSize: 15; lineHeightMode: Text.FixedHeight; lineHeight: 22.5 })");
        const auto styled = load(R"(DKText { role: DKTypography.Body; textFamily: "DejaVu Sans"; text: "Heute" })");
        QVERIFY(plain && styled);
        QCOMPARE(styled->height(), 22.5);
        const double offset = styled->property("modifier").value<QObject *>()->property("offset").toDouble();
        QVERIFY(offset != 0);
        QVERIFY(qAbs(styled->baselineOffset() - offset - plain->baselineOffset()) < 1.0);
    }

    void balancedHeading()
    {
        const auto item = load(R"(
            DKBalancedHeading {
                width: 420
                text: "Jeden Werktag zuerst dein Pack, dann der Rest des Tages"
                font.family: "DejaVu Sans"
                font.pixelSize: 24
                lineHeight: 30
                color: "black"
            })");
        QVERIFY(item);
        QCOMPARE(item->property("lineCount").toInt(), 2);
        const double balanced = item->property("balancedWidth").toDouble();
        QVERIFY(balanced < 400);
        QVERIFY(balanced >= 210);
        QCOMPARE(item->height(), 60.0);
        QVERIFY(inkedPixels(item.get()) > 100);
    }

    void balancedHeadingHyphenatesLongWords()
    {
        const auto item = load(R"(
            DKBalancedHeading {
                width: 150
                text: "Benachrichtigungseinstellungen"
                font.family: "DejaVu Sans"
                font.pixelSize: 24
            })");
        QVERIFY(item);
        QVERIFY(item->property("form").toInt() != 0);
        QCOMPARE(item->property("balancedWidth").toDouble(), 150.0);
        QVERIFY(item->property("lineCount").toInt() >= 2);
        const QQuickItem *candidate = item->childItems().value(0);
        QVERIFY(candidate);
        QVERIFY(candidate->property("text").toString().contains(QChar(0x00AD)));
        QVERIFY(candidate->property("contentWidth").toDouble() <= 150 + 1);
    }

    void unsizedHeadingTakesItsOwnWidth()
    {
        const auto item = load(R"(
            DKBalancedHeading {
                text: "Drei Sachen. Ein Tag."
                font.family: "DejaVu Sans"
                font.pixelSize: 20
            })");
        QVERIFY(item);
        QCOMPARE(item->property("lineCount").toInt(), 1);
        QVERIFY(item->width() > 100);
        QCOMPARE(item->property("balancedWidth").toDouble(), item->width());
    }

    void hyphenationFromQml()
    {
        const auto item = load(R"(
            Item {
                property string automatic: DKHyphenation.hyphenatedText("Benachrichtigungen", true)
                property string plain: DKHyphenation.hyphenatedText("Benachrichtigungen", false)
                property string joints: DKHyphenation.hyphenate("Bundesverfassungsgericht", "de_AT", DKHyphenation.Joints)
            })");
        QVERIFY(item);
        QCOMPARE(item->property("automatic").toString().count(QChar(0x00AD)), 4);
        QCOMPARE(item->property("plain").toString(), QStringLiteral("Benachrichtigungen"));
        QCOMPARE(item->property("joints").toString().count(QChar(0x00AD)), 4);
    }
};

QTEST_MAIN(TestTextViews)
#include "tst_TextViews.moc"
