/*
 * Exercises a settings store backed by a JSON file: kinds of values across a reopen, change
 * signals, creation on first write and the handling of an unreadable file. The tests share one
 * temporary folder and stay apart by using different file names. What a store wrote is checked
 * through a second store, through a plain JSON parse of the file, or both. The last test looks up
 * named suites under the standard paths' test mode.
 */
#include "Platform/SettingsStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Platform::SettingsStore;

// A settings suite in a real file of a temporary folder.
class TestSettingsStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A file that cannot be opened or parsed gives an empty object, so a missing key shows up as a
    // failed comparison against an undefined value.
    static QJsonObject fileObject(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

private Q_SLOTS:
    void valuesKeepTheirKindInTheFile_data()
    {
        QTest::addColumn<QVariant>("value");
        // The kind after a reopen may differ from the one stored: the int 7 comes back as
        // qlonglong, and a QStringList as a QVariantList.
        QTest::addColumn<QMetaType>("readBack");

        QTest::addRow("whole number") << QVariant(qint64(42)) << QMetaType::fromType<qlonglong>();
        QTest::addRow("int") << QVariant(7) << QMetaType::fromType<qlonglong>();
        QTest::addRow("fraction") << QVariant(280.5) << QMetaType::fromType<double>();
        QTest::addRow("boolean") << QVariant(true) << QMetaType::fromType<bool>();
        QTest::addRow("text of digits") << QVariant(u"12"_s) << QMetaType::fromType<QString>();
        QTest::addRow("list of texts") << QVariant(QStringList{u"a"_s, u"b"_s}) << QMetaType::fromType<QVariantList>();
    }

    void valuesKeepTheirKindInTheFile()
    {
        QFETCH(QVariant, value);
        QFETCH(QMetaType, readBack);
        // The row's tag becomes part of the file name, "whole number" giving
        // kinds-whole-number.json, so no row reads another's file.
        const QString file = path(u"kinds-%1.json"_s.arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
        {
            // The block ends this store before the next one opens the file, so the value can only
            // come from disk.
            SettingsStore store(file);
            store.setValue(u"key"_s, value);
        }
        SettingsStore reopened(file);
        const QVariant back = reopened.value(u"key"_s);
        QCOMPARE(back.metaType(), readBack);
        QCOMPARE(back.toString(), value.toString());
        // A list of two texts converts to an empty string on both sides above, so lists need their
        // own comparison of the elements.
        if (value.metaType() == QMetaType::fromType<QStringList>())
            QCOMPARE(back.toStringList(), value.toStringList());

        // The file itself is JSON with the value in its own kind: no "@Variant" or text form.
        const QJsonValue onDisk = fileObject(file).value(u"key"_s);
        // Kinds count here: the text "12" is not equal to the number 12.
        QCOMPARE(onDisk, QJsonValue::fromVariant(value));
    }

    void changeSignalsOnlyForChanges()
    {
        SettingsStore store(path(u"signals.json"_s));
        QSignalSpy changed(&store, &SettingsStore::valueChanged);

        store.setValue(u"onboardingDone"_s, true);
        store.setValue(u"onboardingDone"_s, true); // same value: no announcement
        store.setValue(u"onboardingDone"_s, false);
        store.remove(u"onboardingDone"_s);
        store.remove(u"onboardingDone"_s); // already gone
        store.remove(u"neverThere"_s);

        // The three are the set to true, the set to false and the first remove.
        QCOMPARE(changed.count(), 3);
        for (const auto &args : changed)
            QCOMPARE(args.at(0).toString(), u"onboardingDone"_s);
        QVERIFY(!store.contains(u"onboardingDone"_s));
        // The fallback is the opposite of the last stored value, so a leftover false would be
        // noticed.
        QCOMPARE(store.boolValue(u"onboardingDone"_s, true), true); // missing: the fallback
    }

    void missingFileStartsEmptyAndIsCreatedWithItsFolder()
    {
        const QString file = path(u"deeper/folder/suite.json"_s);
        SettingsStore store(file);
        QVERIFY(store.keys().isEmpty());
        // Opening and reading alone must not create the file; the first write does.
        QVERIFY(!QFile::exists(file));
        store.setValue(u"n"_s, 3);
        QVERIFY(QFile::exists(file));
    }

    void brokenFileIsMovedAsideNotOverwritten()
    {
        const QString file = path(u"broken.json"_s);
        const QByteArray broken = "{ this is not json";
        {
            // The block closes the file, so the bytes are on disk before the store reads them.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(broken);
        }
        // Has to be announced before the store is made; Qt Test also fails the test if the warning
        // does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"is not a JSON object"_s));
        SettingsStore store(file);
        QVERIFY(store.keys().isEmpty());
        store.setValue(u"n"_s, 1);

        QFile aside(file + u".broken"_s);
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), broken);
        QCOMPARE(fileObject(file).value(u"n"_s), QJsonValue(1));
    }

    void suitesLiveInTheConfigurationFolderOncePerName()
    {
        // Redirects the standard locations, so the user's own configuration stays untouched.
        QStandardPaths::setTestModeEnabled(true);
        SettingsStore &a = SettingsStore::suite(u"first"_s);
        // Addresses are compared: one name must give the same object, not just an equal one.
        QCOMPARE(&SettingsStore::suite(u"first"_s), &a);
        QVERIFY(&SettingsStore::suite(u"second"_s) != &a);
        QCOMPARE(a.filePath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                   + u"/Morvane/first.json"_s);
        QVERIFY(SettingsStore::standard().filePath().endsWith(u"/Morvane/" MORVANE_BUNDLE_ID ".json"_s));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_SettingsStore.moc"
