// Qt's own texts are German once its catalogue is installed: the standard buttons of a widget
// dialog and of a Qt Quick dialog, whose texts come from the same place.

#include "Platform/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs the slots in declaration order, and the missing-catalogue test has to stay first:
// once the German catalogue is on the application, no test takes it off again.
class TestQtTranslations : public QObject
{
    Q_OBJECT

    static QString widgetButton(QDialogButtonBox::StandardButton which)
    {
        // The box is built but not shown. It holds just the one button asked for, and the text is
        // returned by value, so it outlives the box.
        QDialogButtonBox box(which);
        return box.button(which)->text();
    }

private Q_SLOTS:
    void aMissingCatalogueChangesNothing()
    {
        QTemporaryDir empty;
        QVERIFY(!Platform::installQtTranslations(*qApp, empty.path()));
        // The ampersand marks the keyboard mnemonic and may or may not be there, so "&Cancel" and
        // "Cancel" both pass.
        QCOMPARE(widgetButton(QDialogButtonBox::Cancel).remove(u'&'), u"Cancel"_s);
    }

    void standardButtons_data()
    {
        QTest::addColumn<int>("button");
        // Pasted into QML source below, so it must be spelled like the key of the QML enum.
        QTest::addColumn<QByteArray>("quickButton");
        QTest::addColumn<QString>("text");
        QTest::addRow("cancel") << int(QDialogButtonBox::Cancel) << "Cancel"_ba << u"Abbrechen"_s;
        QTest::addRow("open") << int(QDialogButtonBox::Open) << "Open"_ba << u"Öffnen"_s;
        QTest::addRow("save") << int(QDialogButtonBox::Save) << "Save"_ba << u"Speichern"_s;
        QTest::addRow("close") << int(QDialogButtonBox::Close) << "Close"_ba << u"Schließen"_s;
    }

    void standardButtons()
    {
        QFETCH(int, button);
        QFETCH(QByteArray, quickButton);
        QFETCH(QString, text);
        // Static, so the catalogue is installed once and the later rows reuse the result.
        static const bool installed = Platform::installQtTranslations(*qApp);
        QVERIFY2(installed, "Qt's German catalogue (qt6-translations-l10n) is not installed");
        QCOMPARE(widgetButton(QDialogButtonBox::StandardButton(button)).remove(u'&'), text);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        const QByteArray which = "DialogButtonBox." + quickButton;
        component.setData("import QtQuick.Controls\n"
                          "DialogButtonBox { standardButtons: " + which + "\n"
                          "  function label() { return standardButton(" + which + ").text } }",
                          QUrl(u"qrc:/buttons.qml"_s));
        // Declared after the engine, so the created object is destroyed before the engine it
        // depends on.
        std::unique_ptr<QObject> box(component.create());
        QVERIFY2(box, qPrintable(component.errorString()));
        QVariant label;
        // An untyped QML function hands back a QVariant, so the return argument has to be one too.
        QVERIFY(QMetaObject::invokeMethod(box.get(), "label", Q_RETURN_ARG(QVariant, label)));
        QCOMPARE(label.toString().remove(u'&'), text);
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_QtTranslations.moc"
