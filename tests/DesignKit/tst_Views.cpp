/*
 * Loads each view of the kit from a small piece of QML and passes only if it loads without a
 * warning that mentions a .qml file. The table supplies the source text, and each row gets its own
 * harness. The warning filter is set in init(), because QTest drops it after each test function
 * and init() runs again before every row.
 */
#include "QmlHarness.h"

#include <QQmlExtensionPlugin>
#include <QRegularExpression>
#include <QTest>

// The QML module is linked in statically; without this line the linker may drop its plugin and the
// types would be unknown.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

class TestViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Any QML warning (a failed binding, a missing property) fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("\\.qml"))); }

    void everyViewLoads_data()
    {
        // The snippets carry no import lines, so QmlHarness::load() has to supply them.
        QTest::addColumn<QByteArray>("qml");
        QTest::addRow("button") << QByteArray("DKButton { text: 'Weiter' }");
        QTest::addRow("button pair") << QByteArray("DKButtonPair { DKButton { text: 'A' } DKButton { text: 'B' } }");
        QTest::addRow("banner") << QByteArray("DKBanner { width: 300; tone: DKTone.Info; title: 'T'; message: 'M' }");
        QTest::addRow("toast") << QByteArray("DKToast { title: 'T'; hasAction: true; actionLabel: 'A' }");
        // The host and the single toast sit in an Item with a fixed size, which gives them a
        // parent with real dimensions.
        QTest::addRow("toast host") << QByteArray("Item { width: 400; height: 300; DKToastHost { toasts: DKToastList {} } }");
        QTest::addRow("single toast") << QByteArray("Item { width: 400; height: 300; DKSingleToast { message: 'Hallo' } }");
        QTest::addRow("loading button") << QByteArray("DKLoadingButton { title: 'Senden'; isLoading: true }");
        QTest::addRow("stepper") << QByteArray("DKStepper { label: 'Anzahl' }");
        QTest::addRow("segmented") << QByteArray("DKSegmentedControl { label: 'L'; options: [{title: 'A', value: 1}, {title: 'B', value: 2}]; selection: 1 }");
        QTest::addRow("disclosure") << QByteArray("DKDisclosureGroup { title: 'Mehr'; Text { text: 'Inhalt' } }");
        QTest::addRow("filter chip") << QByteArray("DKFilterChip { label: 'Offen'; detail: '3' }");
        QTest::addRow("chip row") << QByteArray("DKChipRow { width: 300; DKFilterChip { label: 'A' } DKFilterChip { label: 'B' } }");
        // The umlauts go into the QByteArray as they are stored, so this source must stay UTF-8.
        QTest::addRow("loading mark") << QByteArray("DKLoadingMark { label: 'Lädt'; progress: 0.5; caption: 'Gleich' }");
        QTest::addRow("text field") << QByteArray("DKTextField { text: 'x' }");
        QTest::addRow("text area") << QByteArray("DKTextArea { text: 'x' }");
        QTest::addRow("toggle") << QByteArray("DKToggle { text: 'Ton'; isOn: true }");
        QTest::addRow("checkbox") << QByteArray("DKCheckbox { text: 'Merken' }");
        QTest::addRow("slider") << QByteArray("DKSlider { label: 'Lautstärke'; from: 0; to: 10; value: 4 }");
        QTest::addRow("progress") << QByteArray("DKProgressBar { width: 200; label: 'Hochladen'; fraction: 0.4 }");
    }

    void everyViewLoads()
    {
        QFETCH(QByteArray, qml);
        // A new harness per row keeps one view's state from reaching the next.
        QmlHarness harness;
        QVERIFY(harness.load(qml));
    }
};

QTEST_MAIN(TestViews)
#include "tst_Views.moc"
