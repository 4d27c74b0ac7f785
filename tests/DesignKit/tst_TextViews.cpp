/*
 * Loads small QML snippets that use the kit's text types and checks what the running engine makes
 * of them: fonts, colours, line heights, wrapping, hyphenation and what a screen reader is told.
 * One engine and one shown window serve all the slots; initTestCase() prepares both before the
 * first snippet is loaded. Each test gets its item from load(), which places it in the window, and
 * then reads properties by name or asks for the accessibility interface. inkedPixels() adds a
 * check that something was really painted. The item is destroyed at the end of its slot.
 */
#include "DesignKit/DesignKit.h"
#include "DesignTokens/Palette.h"
#include "DesignKit/Foundation/Typography.h"
#include "DesignKit/Foundation/TypographyModifier.h"

#include <QAccessible>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked plugin is dropped by the linker unless something refers to it. These macros
// make that reference; without it the imports in load() could not be resolved.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

// The kit's text views in the real QML engine, drawn offscreen.
class TestTextViews : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    // Declared after the engine and so destroyed before it. Items need a shown window before they
    // can be grabbed as an image.
    QQuickWindow m_window;

    std::unique_ptr<QQuickItem> load(const QByteArray &qml)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport QtQuick.Templates as T\nimport DesignKit\n" + qml, QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
        // QVERIFY cannot be used in a function that returns a value, so a failure is logged and
        // passed on as null, and the callers verify the pointer.
        if (!item) {
            qWarning().noquote() << component.errorString();
            return item;
        }
        // The parent item gives a place in the scene but no ownership; the unique_ptr still
        // deletes the item.
        item->setParentItem(m_window.contentItem());
        return item;
    }

    // Pixels that differ from the first one: the picture is not blank.
    static int inkedPixels(QQuickItem *item)
    {
        // The grab is only requested here and is delivered after a later frame, hence the wait for
        // ready. A failed or late grab returns -1, which fails the callers' lower limits.
        const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage();
        if (!grab)
            return -1;
        QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(5000))
            return -1;
        const QImage image = grab->image();
        int inked = 0;
        // Counts each pixel that is not fully transparent, faint edges of glyphs included. An item
        // that filled its own background would count in full, text or not.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        }
        return inked;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the first load(), since all the snippets run in this engine.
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
        // 32.5 is 1.25 times the 26 pixels of the font. The item is exactly as high, so one line
        // of text adds no leading of its own.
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
        // The expected colour is resolved with both flags of the appearance set, matching dark and
        // highContrast in the snippet.
        QCOMPARE(item->property("color").value<QColor>().rgba(),
                 DesignTokens::Palette::semanticDangerText.resolve(DesignTokens::Appearance{true, true}).rgba());
        // Writing an invalid QVariant resets the property. With no tone set, this small text takes
        // the tertiary colour, where the section text above had the primary one.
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
        // A null modifier must stop the test here, as the counter is read through it from now on.
        QVERIFY(modifier);
        // Seventeen settings at construction: styled once.
        QCOMPARE(modifier->restyleCount(), 1);
        // Lets any restyle still queued from construction run. The count must stay at 1, or the
        // batch below would start from a wrong base.
        QCoreApplication::processEvents();
        QCOMPARE(modifier->restyleCount(), 1);

        // A batch: the environment's scale, then the text's role and weight.
        item->setProperty("scale", 2);
        // setProperty() takes a QVariant, so the enum value is handed over as an int.
        text->setProperty("role", int(DesignKit::DKTypography::Title));
        text->setProperty("strong", true);
        // The three changes above are gathered and applied once control returns to the event loop:
        // one restyle, not three.
        QCoreApplication::processEvents();
        QCOMPARE(modifier->restyleCount(), 2);
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 40);

        // A colour fade restyles nothing.
        for (int step = 1; step <= 20; ++step) {
            // The alpha climbs from 0.05 to 1 in twenty steps, ending at opaque black. Events run
            // after each step, so a restyle per colour would bring the count to 22 instead of 2.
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
        // QFont would only echo the requested family; QFontInfo names the one actually found. The
        // test therefore needs DejaVu Sans on the machine.
        QCOMPARE(QFontInfo(item->property("font").value<QFont>()).family(), QStringLiteral("DejaVu Sans"));
    }

    void offsetMovesGlyphsNotSize()
    {
        // The yardstick: an ordinary Text with the same words and a fixed line height of 22.5, but
        // without the kit's offset.
        const auto plain = load(R"(Text { text: "Heute"; font.pixelSize: 15; lineHeightMode: Text.FixedHeight; lineHeight: 22.5 })");
        const auto styled = load(R"(DKText { role: DKTypography.Body; textFamily: "DejaVu Sans"; text: "Heute" })");
        QVERIFY(plain && styled);
        QCOMPARE(styled->height(), 22.5);
        const double offset = styled->property("modifier").value<QObject *>()->property("offset").toDouble();
        // With an offset of zero the comparison below would say nothing about the shift.
        QVERIFY(offset != 0);
        // Taking the offset away from the styled baseline must lead back to the plain one. Less
        // than a pixel of difference is allowed.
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
        // Balancing has to narrow the lines clearly below the 420 available. Text too long for one
        // such line needs about half of it, 210, on the longer of two lines, which gives the lower
        // limit.
        QVERIFY(balanced < 400);
        QVERIFY(balanced >= 210);
        // Two lines of 30 each.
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
        // A single word has no blank to break at, so nothing is narrowed and the full 150 is kept.
        QCOMPARE(item->property("balancedWidth").toDouble(), 150.0);
        QVERIFY(item->property("lineCount").toInt() >= 2);
        // The test relies on the first child being the item that shows the text. value(0) gives
        // null for an empty list, where at(0) would assert.
        const QQuickItem *candidate = item->childItems().value(0);
        QVERIFY(candidate);
        // U+00AD is the soft hyphen, which shows only where a line breaks at it. The text shown
        // must carry it, though the text passed in has none.
        QVERIFY(candidate->property("text").toString().contains(QChar(0x00AD)));
        // One pixel of slack for rounding in the text layout.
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
        // With no width given, the heading must size itself to its single line; a width of 0 would
        // pass the comparison below if the balanced width were 0 too.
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
        // The hyphens are invisible in the string, so they are counted by code point. With false
        // as the second argument the word comes back unchanged.
        QCOMPARE(item->property("automatic").toString().count(QChar(0x00AD)), 4);
        QCOMPARE(item->property("plain").toString(), QStringLiteral("Benachrichtigungen"));
        QCOMPARE(item->property("joints").toString().count(QChar(0x00AD)), 4);
    }
    // A text is heard only through DKSpoken: with its role, its words without markup as the name,
    // and the name following the text. A plain Text stays out of the tree (decorative).
    void spokenText_data()
    {
        QTest::addColumn<QByteArray>("qml");
        // Roles are stored as int, and spokenText() casts the interface's role the same way before
        // comparing.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addRow("plain text") << QByteArray(R"(Text { text: "Krank seit Montag"; DKSpoken.role: Accessible.StaticText })")
                                    << int(QAccessible::StaticText) << u"Krank seit Montag"_qs;
        // Tags vanish and &amp; becomes a plain ampersand. The next row holds the counterpart:
        // with PlainText the tags are part of the words and must be spoken.
        QTest::addRow("styled text loses its markup")
            << QByteArray(R"(Text { textFormat: Text.StyledText; text: "Bester Tag: <b>Dienstag</b> &amp; mehr"; DKSpoken.role: Accessible.StaticText })")
            << int(QAccessible::StaticText) << u"Bester Tag: Dienstag & mehr"_qs;
        QTest::addRow("plain text keeps what looks like markup")
            << QByteArray(R"(Text { textFormat: Text.PlainText; text: "<b>Pack</b>"; DKSpoken.role: Accessible.StaticText })")
            << int(QAccessible::StaticText) << u"<b>Pack</b>"_qs;
        QTest::addRow("a heading") << QByteArray(R"(Text { text: "Deine Woche"; DKSpoken.role: Accessible.Heading })")
                                   << int(QAccessible::Heading) << u"Deine Woche"_qs;
        QTest::addRow("a kit text") << QByteArray(R"(DKText { text: "Gespeichert"; DKSpoken.role: Accessible.StaticText })")
                                    << int(QAccessible::StaticText) << u"Gespeichert"_qs;
    }

    void spokenText()
    {
        QFETCH(QByteArray, qml);
        QFETCH(int, role);
        QFETCH(QString, name);
        const auto item = load(qml);
        QVERIFY(item);
        // The interface belongs to Qt's accessibility cache and must not be deleted here. It is
        // valid only as long as the item lives.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item.get());
        QVERIFY(accessible);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void spokenTextFollowsItsText()
    {
        const auto item = load(R"(Text { text: "alt"; DKSpoken.role: Accessible.StaticText })");
        QVERIFY(item);
        item->setProperty("text", u"neu"_qs);
        // Asked for only after the change, so a name fixed when the item was created would still
        // read "alt".
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), u"neu"_qs);
    }

    // A popup's dialog keeps its name, also when assistive technology comes up after it opened.
    void dialogKeepsItsName()
    {
        const auto item = load(R"(
            Item {
                width: 300; height: 300
                property alias popup: popup
                T.Popup { id: popup; width: 100; height: 100; DKSpokenDialog.name: "Wieder fit?"; Text { text: "Inhalt" } }
            })");
        QVERIFY(item);
        auto *popup = item->property("popup").value<QObject *>();
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        // opened turns true only after the popup's enter transition, so it is polled rather than
        // read once.
        QTRY_VERIFY(popup->property("opened").toBool());
        QAccessible::setActive(true);
        // A failing QVERIFY or QCOMPARE returns from the slot at once. The guard switches
        // accessibility off on that path too, so the later tests are not affected.
        const auto restore = qScopeGuard([] { QAccessible::setActive(false); });
        // A Popup is no item itself. The parent of its content item is the one that stands in the
        // scene and carries the dialog role.
        auto *dialog = popup->property("contentItem").value<QQuickItem *>()->parentItem();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        // Polled, because the name may arrive only after accessibility has been switched on and
        // events have run.
        QTRY_COMPARE(accessible->text(QAccessible::Name), u"Wieder fit?"_qs);
    }

    void textWithoutSpokenStaysSilent()
    {
        const auto item = load(R"(
            Column {
                Accessible.role: Accessible.Grouping
                Accessible.name: "Zeile"
                Text { text: "✓" }
                Text { text: "Pack"; DKSpoken.role: Accessible.StaticText }
            })");
        QVERIFY(item);
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(item.get());
        QVERIFY(row);
        // Two texts in the column but one accessible child: the check mark has no DKSpoken role
        // and is left out.
        QCOMPARE(row->childCount(), 1);
        QCOMPARE(row->child(0)->text(QAccessible::Name), u"Pack"_qs);
    }
};

// Fonts, windows and accessibility need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestTextViews)
#include "tst_TextViews.moc"
