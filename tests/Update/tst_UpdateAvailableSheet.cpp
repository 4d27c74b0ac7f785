/*
 * Opens the real UpdateAvailableSheet in a window and checks its texts, layout, colours,
 * scrolling, buttons and accessibility. The Sheet helper loads a small QML host around it, waits
 * until it is open and its height has settled, and then finds parts by object name. The host logs
 * URL openings and the start of closing in one list, so their order can be compared.
 * UpdateSheetTexts is tested directly as well, and then serves as the expected value for what the
 * sheet shows. Positions are checked relative to neighbouring items, since text heights depend on
 * the fonts at hand.
 */
#include "tests/support/SpokenDialog.h"
#include "Morvane/Brand/Brand.h"
#include "Morvane/Update/UpdateSheetTexts.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Static QML plugins are linked and registered only when named like this; the sheet and the
// modules it builds on would otherwise fail to import.
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_UpdatePlugin)

using namespace Qt::StringLiterals;
using AppUpdate::StoreRelease;
using Morvane::UpdateSheetTexts;

namespace {

// Starts from the preview release so that the fields not set here, such as the store URL, hold
// usable values. An empty optional for notes means no notes at all, which differs from notes that
// hold only blank lines.
StoreRelease release(std::optional<QString> notes, bool withDate = true)
{
    StoreRelease r = StoreRelease::preview();
    r.version = u"1.5"_s;
    r.notes = std::move(notes);
    if (!withDate)
        r.releaseDate.reset();
    return r;
}

// The text counts from 1 while the row names count from 0: manyNotes(40) ends with "Nummer 40",
// which the sheet shows in the row note39.
QString manyNotes(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(u"• Verbesserung Nummer "_s + QString::number(i));
    return lines.join(u'\n');
}

// The sheet opened over a window under the offscreen platform. The host records what the sheet
// asked the desktop to open and when it began to close, in order.
QQuickItem *itemNamed(QQuickItem *root, const QString &name);

class Sheet
{
public:
    // Returns false instead of asserting, so callers wrap it in QVERIFY and stop there. item(),
    // number() and events() go through sheet and host, which are null until this has succeeded.
    bool show(const StoreRelease &offered, QSize size = QSize(800, 700), int colorScheme = int(Brand::ColorScheme::Light))
    {
        engine.addImportPath(u"qrc:/qt/qml"_s); // where the modules of static libraries live
        QQmlComponent component(&engine);
        // Both required properties must be supplied at creation, or the host is not created. The
        // "close" entry is written when hiding begins, not when it is over, so it can be read
        // while the sheet is still on screen.
        component.setData(R"(import QtQuick
import Morvane.Update
Item {
    id: host
    required property storeRelease release
    required property int scheme
    property list<string> events
    anchors.fill: parent
    UpdateAvailableSheet {
        objectName: "sheet"
        release: host.release
        colorScheme: host.scheme
        openURL: url => host.events.push("open " + url)
        onAboutToHide: host.events.push("close")
    }
})"_ba,
                          QUrl(u"qrc:/sheet-test.qml"_s));
        host.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"release"_s, QVariant::fromValue(offered)}, {u"scheme"_s, colorScheme}})));
        if (!host) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        window.resize(size);
        window.setColor(Qt::gray);
        // This sets only the visual parent, which places the host in the window. Ownership stays
        // with the unique_ptr.
        host->setParentItem(window.contentItem());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        // Found among the QObject children, because a popup is not an item in the host's item
        // tree. The lookups in item() therefore start from the sheet's own contentItem.
        sheet = host->findChild<QObject *>(u"sheet"_s);
        if (!sheet || !QMetaObject::invokeMethod(sheet, "open"))
            return false;
        // The property opened turns true only once any opening transition has finished, so later
        // measurements do not catch the sheet in motion.
        if (!QTest::qWaitFor([this] { return sheet->property("opened").toBool(); }))
            return false;
        // The notes list makes its rows as it lays out, a frame at a time: draw until the sheet
        // keeps its height.
        for (qreal last = -1; number("height") != last;) {
            last = number("height");
            (void)window.grabWindow();
        }
        return true;
    }

    // Gives null when no item has the name, which the tests use to show that a row does not exist.
    // The other helpers dereference the result, so they need a name that is present.
    QQuickItem *item(const QString &name) const { return itemNamed(sheet->property("contentItem").value<QQuickItem *>(), name); }
    qreal number(const char *name) const { return sheet->property(name).toReal(); }
    // Measured in the coordinates of the item's parent, so it can be compared only with the y of a
    // sibling.
    qreal bottom(const QString &name) const { return item(name)->y() + item(name)->height(); }
    QStringList events() const { return host->property("events").toStringList(); }
    // The colour of the sheet's face just inside its top edge.
    QColor faceColour(const QImage &image) const
    {
        // Taken halfway across and 8 below the top, which is inside the 24 margin above the
        // heading, so no text can colour the pixel.
        const QPointF at = item(u"content"_s)->mapToScene(QPointF(item(u"content"_s)->width() / 2, 8));
        return image.pixelColor(at.toPoint());
    }

    void click(const QString &name)
    {
        QQuickItem *button = item(name);
        // The click is sent to the window at the button's centre and delivered from there, so it
        // reaches the button only if it is in view and not covered.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    }

    // A frame as drawn now, saved under MORVANE_UPDATE_RENDER_DIR when that is set.
    QImage frame(const QString &name)
    {
        const QImage image = window.grabWindow();
        const QString dir = qEnvironmentVariable("MORVANE_UPDATE_RENDER_DIR");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            image.save(dir + u'/' + name + u".png"_s);
        return image;
    }

    // The order of these members is the order of safety at destruction: the host goes first, then
    // the window it is shown in, then the engine that created it.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> host;
    QObject *sheet = nullptr;
};

// Searched through the item tree: a Repeater's rows are items of the list, not its QObject children.
QQuickItem *itemNamed(QQuickItem *root, const QString &name)
{
    // Depth first, with the root itself included, and the first match wins. Names repeated in each
    // row, such as noteText, have to be searched from their own row.
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

QList<QQuickItem *> textItems(QQuickItem *root)
{
    QList<QQuickItem *> result;
    for (QQuickItem *child : root->childItems()) {
        // Goes by the class name in the meta-object, which also matches types derived from Text,
        // and descends into matches too. The root itself is not tested.
        if (child->inherits("QQuickText"))
            result.append(child);
        result.append(textItems(child));
    }
    return result;
}

} // namespace

class TestUpdateAvailableSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A QML warning from the sheet is a fault (a wrong binding, a missing type).
        QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_s));
    }

    void texts()
    {
        const StoreRelease preview = StoreRelease::preview();
        QCOMPARE(UpdateSheetTexts::versionLine(preview), u"Version 99.0"_s);
        // One instant, two calendar days: Kiritimati is 14 hours ahead of UTC and Berlin 2 in
        // October. The date line must convert to the given zone and not simply print the stored
        // date.
        QCOMPARE(UpdateSheetTexts::dateLine(preview, QTimeZone("Europe/Berlin")), u"14. Oktober 2026"_s);
        QCOMPARE(UpdateSheetTexts::dateLine(preview, QTimeZone("Pacific/Kiritimati")), u"15. Oktober 2026"_s);
        QCOMPARE(UpdateSheetTexts::dateLine(release(std::nullopt, false)), QString());
        QCOMPARE(UpdateSheetTexts::headingSummary(release(std::nullopt, false)), u"Version 1.5, Update verfügbar"_s);
        QCOMPARE(UpdateSheetTexts::title(), u"Update verfügbar"_s);
        QCOMPARE(UpdateSheetTexts::updateButton(), u"Aktualisieren"_s);
        QCOMPARE(UpdateSheetTexts::closeButton(), u"Schließen"_s);
    }

    void thePreviewReleaseAtItsOwnHeight()
    {
        Sheet s;
        QVERIFY(s.show(StoreRelease::preview()));
        QCOMPARE(s.item(u"version"_s)->property("text").toString(), u"Version 99.0"_s);
        QCOMPARE(s.item(u"title"_s)->property("text").toString(), u"Update verfügbar"_s);
        // No zone is passed, so the expected text uses the same default as the sheet and the test
        // holds on a machine in any time zone.
        QCOMPARE(s.item(u"date"_s)->property("text").toString(), UpdateSheetTexts::dateLine(StoreRelease::preview()));
        QVERIFY(s.item(u"date"_s)->isVisible());
        QCOMPARE(itemNamed(s.item(u"note0"_s), u"noteText"_s)->property("text").toString(),
                 u"Neue Suche mit Vorschlägen"_s);
        QVERIFY(s.item(u"note2"_s));
        QVERIFY(!s.item(u"note3"_s));

        // 24 around, 24 above the notes, 32 above the buttons; the sheet is as high as that.
        QCOMPARE(s.item(u"heading"_s)->y(), 24.0);
        QCOMPARE(s.item(u"notes"_s)->y(), s.bottom(u"heading"_s) + 24);
        // The list is exactly as high as its content, so nothing is cut off and no scrolling is
        // needed. The sheet then gets the full height it asks for in sheetHeight.
        QCOMPARE(s.item(u"notes"_s)->height(), s.item(u"notes"_s)->property("contentHeight").toReal());
        QCOMPARE(s.item(u"buttons"_s)->y(), s.bottom(u"notes"_s) + 32);
        QCOMPARE(s.number("height"), s.number("sheetHeight"));
        QCOMPARE(s.number("height"), s.bottom(u"buttons"_s) + 24);
        QVERIFY(!s.item(u"notes"_s)->property("scrolls").toBool());
        QCOMPARE(s.item(u"updateButton"_s)->height() >= 56, true);

        const QImage image = s.frame(u"update-sheet-preview"_s);
        QCOMPARE(s.faceColour(image), Brand::colors(Brand::ColorScheme::Light).bg);
    }

    void thePreviewInTheDark()
    {
        Sheet s;
        QVERIFY(s.show(StoreRelease::preview(), QSize(800, 700), int(Brand::ColorScheme::Dark)));
        const QImage image = s.frame(u"update-sheet-dark"_s);
        QCOMPARE(s.faceColour(image), Brand::colors(Brand::ColorScheme::Dark).bg);
    }

    void noNotesNoNotesArea_data()
    {
        QTest::addColumn<std::optional<QString>>("notes");
        QTest::addRow("no notes") << std::optional<QString>();
        // The lines are a lone "•", an empty one, " - " and a lone "*". None leaves any text once
        // its bullet is removed, so the result must match having no notes.
        QTest::addRow("only blank lines and lone bullets") << std::optional<QString>(u"•\n\n - \n*"_s);
    }

    void noNotesNoNotesArea()
    {
        QFETCH(std::optional<QString>, notes);
        Sheet s;
        QVERIFY(s.show(release(notes)));
        // The notes area is hidden but still exists, so item() does not return null here. Its
        // height and the 24 above it no longer count: the buttons follow the heading with the
        // usual 32.
        QVERIFY(!s.item(u"notes"_s)->isVisible());
        QCOMPARE(s.item(u"buttons"_s)->y(), s.bottom(u"heading"_s) + 32);
        QCOMPARE(s.number("height"), s.bottom(u"buttons"_s) + 24);
        s.frame(u"update-sheet-no-notes"_s);
    }

    void withoutADateTheHeadingHasTwoLines()
    {
        Sheet s;
        QVERIFY(s.show(release(u"• Eins"_s, false)));
        QVERIFY(!s.item(u"date"_s)->isVisible());
        // Only the version, a gap of 4 and the title remain; the hidden date must take its own
        // spacing with it.
        QCOMPARE(s.item(u"heading"_s)->height(), s.item(u"version"_s)->height() + 4 + s.item(u"title"_s)->height());
    }

    void manyNotesWithRoomShowEveryNote()
    {
        Sheet s;
        QVERIFY(s.show(release(manyNotes(12)), QSize(800, 1200)));
        QCOMPARE(s.number("height"), s.number("sheetHeight"));
        QCOMPARE(s.item(u"notes"_s)->height(), s.item(u"notes"_s)->property("contentHeight").toReal());
        QVERIFY(!s.item(u"notes"_s)->property("scrolls").toBool());
    }

    void manyNotesWithLittleRoomScrollBetweenHeadingAndButtons()
    {
        Sheet s;
        QVERIFY(s.show(release(manyNotes(40)), QSize(600, 520)));
        // The window is 520 high and the sheet leaves 32 of it free, so it stops at 488.
        // sheetHeight still reports the larger height the sheet would like to have.
        QCOMPARE(s.number("height"), 520.0 - 32);
        QVERIFY(s.number("sheetHeight") > s.number("height"));
        QQuickItem *notes = s.item(u"notes"_s);
        QVERIFY(notes->property("scrolls").toBool());
        QVERIFY(notes->height() > 0);
        QVERIFY(notes->height() < s.item(u"notes"_s)->property("contentHeight").toReal());
        QCOMPARE(s.item(u"heading"_s)->y(), 24.0);
        // The spacing around the notes stays as it is in a tall window; the list alone gives up
        // height.
        QCOMPARE(s.item(u"buttons"_s)->y(), s.bottom(u"notes"_s) + 32);
        QCOMPARE(s.bottom(u"buttons"_s) + 24, s.number("height")); // the buttons stay in view
        QCOMPARE(s.item(u"notesScrollBar"_s)->isVisible(), true);
        s.frame(u"update-sheet-many-notes"_s);

        // Scrolled to its end, the last note shows above the buttons.
        QVERIFY(QMetaObject::invokeMethod(notes, "positionViewAtEnd"));
        // Row 39 is the fortieth and last. The list makes rows only near the visible part, so the
        // row can be looked up reliably only after the jump to the end.
        QQuickItem *last = s.item(u"note39"_s);
        QVERIFY(last);
        // The row's lower edge, mapped into the list, meets the list's own lower edge: the last
        // note is neither cut off nor followed by a gap.
        QCOMPARE(last->mapToItem(notes, QPointF(0, last->height())).y(), notes->height());
        s.frame(u"update-sheet-many-notes-end"_s);
    }

    void aFloodOfNotesMakesOnlyTheRowsInView()
    {
        Sheet s;
        QVERIFY(s.show(release(manyNotes(30000)), QSize(600, 520)));
        // Counts the rows that exist right now under the list's moving content item. The name
        // prefix leaves out helper items that the view may keep there.
        const auto rows = [&] {
            int made = 0;
            for (QQuickItem *child : s.item(u"notes"_s)->property("contentItem").value<QQuickItem *>()->childItems())
                made += child->objectName().startsWith(u"note"_s) ? 1 : 0;
            return made;
        };
        // The limit of 100 is loose on purpose: the exact number depends on row height and on how
        // far the list prepares rows ahead, but it must not grow with the 30000 notes.
        QVERIFY2(rows() < 100, qPrintable(QString::number(rows())));
        QCOMPARE(s.number("height"), 520.0 - 32);
        QVERIFY(QMetaObject::invokeMethod(s.item(u"notes"_s), "positionViewAtEnd"));
        QVERIFY(s.item(u"note29999"_s));
        QVERIFY2(rows() < 100, qPrintable(QString::number(rows())));
        QCOMPARE(s.bottom(u"buttons"_s) + 24, s.number("height"));
    }

    void aLongNoteWrapsUnderItselfOnTheBulletsBaseline()
    {
        Sheet s;
        QVERIFY(s.show(release(u"• Ein sehr langer Hinweis, der über mehrere Zeilen läuft, weil er so viel über die neue "
                               u"Version erzählt, dass eine Zeile für ihn nicht reicht."_s),
                       QSize(420, 700)));
        QQuickItem *row = s.item(u"note0"_s);
        auto *bullet = itemNamed(row, u"bullet"_s);
        auto *text = itemNamed(row, u"noteText"_s);
        QVERIFY(text->property("lineCount").toInt() > 1);
        // The text column starts 8 after the bullet and runs to the row's edge, so wrapped lines
        // stay clear of the bullet. Baselines are compared, not tops, because the two items may
        // differ in height.
        QCOMPARE(text->x(), bullet->width() + 8);
        QCOMPARE(text->x() + text->width(), row->width());
        QCOMPARE(bullet->y() + bullet->baselineOffset(), text->y() + text->baselineOffset());
        s.frame(u"update-sheet-long-note"_s);
    }

    void updateOpensTheStorePageThenCloses()
    {
        Sheet s;
        QVERIFY(s.show(StoreRelease::preview()));
        s.click(u"updateButton"_s);
        // The order matters as much as the content: the page is requested first, and only then
        // does the sheet start to close.
        QCOMPARE(s.events(), (QStringList{u"open "_s + StoreRelease::preview().storeURL.toString(), u"close"_s}));
        // The sheet may stay visible while a closing transition runs, so its disappearance is
        // awaited rather than checked at once.
        QVERIFY(QTest::qWaitFor([&] { return !s.sheet->property("visible").toBool(); }));
    }

    void closeOnlyCloses()
    {
        Sheet s;
        QVERIFY(s.show(StoreRelease::preview()));
        s.click(u"closeButton"_s);
        QCOMPARE(s.events(), QStringList{u"close"_s});
        QVERIFY(QTest::qWaitFor([&] { return !s.sheet->property("visible").toBool(); }));
    }

    void escapeCloses()
    {
        Sheet s;
        QVERIFY(s.show(StoreRelease::preview()));
        // The key goes to the window, not to the sheet, so this also shows that the open sheet
        // receives the keyboard.
        QTest::keyClick(&s.window, Qt::Key_Escape);
        QCOMPARE(s.events(), QStringList{u"close"_s});
    }

    void storeTextIsDrawnAsPlainText()
    {
        const QString hostile = u"<b>Fett</b> <a href=\"https://example.org\">Link</a> <img src=\"x\"> &amp;"_s;
        StoreRelease offered = release(u"• "_s + hostile);
        offered.version = u"<i>2.0</i>"_s;
        Sheet s;
        QVERIFY(s.show(offered));
        const auto texts = textItems(s.item(u"content"_s));
        // Guards the loop below, which would pass without checking anything if no text items were
        // found.
        QVERIFY(texts.size() >= 5);
        // The format has to be checked by itself: the text property returns the raw string
        // whichever format is set, so the comparisons below would hold even if the tags were
        // rendered.
        for (QQuickItem *text : texts)
            QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(itemNamed(s.item(u"note0"_s), u"noteText"_s)->property("text").toString(), hostile);
        QCOMPARE(s.item(u"version"_s)->property("text").toString(), u"Version <i>2.0</i>"_s);
        s.frame(u"update-sheet-hostile"_s);
    }

    void assistiveTechnologiesReadHeadingAndNotesAsOneItemEach()
    {
        Sheet s;
        QVERIFY(s.show(StoreRelease::preview()));
        QAccessibleInterface *heading = QAccessible::queryAccessibleInterface(s.item(u"heading"_s));
        QVERIFY(heading);
        QCOMPARE(heading->role(), QAccessible::Heading);
        QCOMPARE(heading->text(QAccessible::Name), UpdateSheetTexts::headingSummary(StoreRelease::preview()));
        // No children means that version, title and date are not read a second time after the
        // summary.
        QCOMPARE(heading->childCount(), 0);

        QAccessibleInterface *note = QAccessible::queryAccessibleInterface(s.item(u"note1"_s));
        QVERIFY(note);
        QCOMPARE(note->role(), QAccessible::StaticText);
        QCOMPARE(note->text(QAccessible::Name), u"Schnellerer Start"_s);
        QCOMPARE(note->childCount(), 0); // the bullet is not read
    }

    // A reader that comes up while the sheet is open hears it as a dialog with its title.
    void aReaderHearsTheSheetAsADialog()
    {
        Sheet s;
        QVERIFY(s.show(StoreRelease::preview()));
        QAccessible::setActive(true);
        // The active flag belongs to the whole process. The guard resets it even when the
        // comparison below fails and returns early, so later tests do not run with accessibility
        // switched on.
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QTRY_COMPARE(spokenDialogAround(s.item(u"heading"_s)), u"Update verfügbar"_s);
    }
};

QTEST_MAIN(TestUpdateAvailableSheet)
#include "tst_UpdateAvailableSheet.moc"
