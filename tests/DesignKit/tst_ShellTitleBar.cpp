/*
 * Checks how a title bar setting is read from the desktop, using a fake portal on the session bus
 * and a small shell script that plays gsettings. The reading cases build a preference, wait for
 * its readFinished signal and then compare the parsed setting, and where it matters the action
 * derived from it. The script records its arguments in a file beside itself, so a case can prove
 * which key was asked for, or that the program was not run at all. A last group feeds the output
 * parser directly. Without a session bus the whole class is skipped, the parser cases included.
 */
#include "DesignKit/Shell/TitleBarPreference.h"

#include "FakePortal.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace DesignKit;
using namespace Qt::StringLiterals;

using Setting = std::optional<QString>;
// The data tables carry these types in their columns, which QTest stores by meta type. An empty
// optional means no usable value; that differs from an optional holding an empty string.
Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(DesignKit::DKAppShellMetrics::DoubleClickAction)

class TestShellTitleBar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A stand-in for gsettings that prints `output` and exits with `code`.
    QString fakeGSettings(const QByteArray &output, int code = 0)
    {
        // The counter gives each script its own path, so the arguments file of one script is not
        // mistaken for that of another: the first call makes gsettings-1, which writes
        // gsettings-1.args.
        static int n = 0;
        const QString path = m_dir.filePath(u"gsettings-%1"_s.arg(++n));
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly))
            return {};
        script.write("#!/bin/sh\n");
        // The arguments it was called with, for the test to look at.
        script.write("echo \"$@\" > \"$0.args\"\n");
        // The output lands inside double quotes in the script, so single quotes in it are printed
        // as they are: 'minimize' comes out with its quotes and a newline, as gsettings prints a
        // string. A double quote, dollar sign or backslash in the output would be read by the
        // shell instead.
        script.write("printf '%s\\n' \"" + output + "\"\n");
        script.write("exit " + QByteArray::number(code) + "\n");
        // Closing writes the buffered text out before the script is run, and Linux refuses to
        // execute a file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // A preference that has finished its first read.
    static std::unique_ptr<DKTitleBarPreference> readFrom(const QString &service, const QString &gsettings)
    {
        // The spy is connected after the constructor has returned, so this relies on the first
        // read finishing later, from the event loop. A timeout only warns; the caller's own
        // comparisons then decide the case.
        auto preference = std::make_unique<DKTitleBarPreference>(QDBusConnection::sessionBus(), service, gsettings);
        QSignalSpy read(preference.get(), &DKTitleBarPreference::readFinished);
        if (!read.wait())
            qWarning() << "the first read did not finish";
        return preference;
    }

private Q_SLOTS:
    // A skip here skips all the test functions, so the cases need no check of their own for the
    // bus.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs a session bus (scripts/test runs one)");
    }

    void readFromThePortal_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<DKAppShellMetrics::DoubleClickAction>("action");
        QTest::addRow("minimize") << QVariant(u"minimize"_s) << Setting(u"minimize"_s) << DKAppShellMetrics::Minimize;
        QTest::addRow("none") << QVariant(u"none"_s) << Setting(u"none"_s) << DKAppShellMetrics::None;
        QTest::addRow("toggle-maximize") << QVariant(u"toggle-maximize"_s) << Setting(u"toggle-maximize"_s)
                                         << DKAppShellMetrics::Zoom;
        // An invalid QVariant tells the test to leave the key out of the portal. This row and the
        // next both expect no setting and the fallback action, Zoom.
        QTest::addRow("not set") << QVariant() << Setting() << DKAppShellMetrics::Zoom;
        QTest::addRow("not a string") << QVariant(3) << Setting() << DKAppShellMetrics::Zoom;
    }
    void readFromThePortal()
    {
        QFETCH(QVariant, value);
        FakePortal portal;
        if (value.isValid())
            portal.set(DKTitleBarPreference::group, DKTitleBarPreference::key, value);
        // A neighbouring key is served in each row, so the group has content even when the wanted
        // key is absent, and a reader that took the wrong entry would show "close:".
        portal.set(DKTitleBarPreference::group, u"button-layout"_s, u"close:"_s);
        QVERIFY(portal.start());
        // gsettings is never asked while the portal answers.
        const QString gsettings = fakeGSettings("'minimize'");
        auto preference = readFrom(portal.name(), gsettings);
        QTEST(preference->setting(), "setting");
        QTEST(preference->action(), "action");
        // The script creates this file as soon as it runs, so its absence proves the portal's
        // answer was enough, even in the rows where that answer is unusable.
        QVERIFY(!QFile::exists(gsettings + u".args"_s));
    }

    void followsTheDesktopAsItChanges()
    {
        FakePortal portal;
        portal.set(DKTitleBarPreference::group, DKTitleBarPreference::key, u"toggle-maximize"_s);
        QVERIFY(portal.start());
        auto preference = readFrom(portal.name(), fakeGSettings(""));
        // Attached after the first read, so the count covers later changes alone.
        QSignalSpy changed(preference.get(), &DKTitleBarPreference::changed);
        portal.change(DKTitleBarPreference::group, DKTitleBarPreference::key, u"minimize"_s);
        QVERIFY(changed.wait());
        QCOMPARE(preference->action(), DKAppShellMetrics::Minimize);
        // Another key of the group is no change.
        portal.change(DKTitleBarPreference::group, u"button-layout"_s, u"close:"_s);
        // Sent after the button-layout change. Had that one raised the signal, the wait would end
        // on it with the action still Minimize, or the count would reach 3.
        portal.change(DKTitleBarPreference::group, DKTitleBarPreference::key, u"none"_s);
        QVERIFY(changed.wait());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(preference->action(), DKAppShellMetrics::None);
    }

    void withoutAPortalGSettingsIsAsked_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<Setting>("setting");
        QTest::addRow("minimize") << "'minimize'"_ba << 0 << Setting(u"minimize"_s);
        QTest::addRow("none") << "'none'"_ba << 0 << Setting(u"none"_s);
        // The exit code is 1 here, while the next row exits with 0 but prints a number without
        // quotes; both must end as no setting.
        QTest::addRow("no such schema") << "No such schema"_ba << 1 << Setting();
        QTest::addRow("not a string") << "3"_ba << 0 << Setting();
    }
    void withoutAPortalGSettingsIsAsked()
    {
        QFETCH(QByteArray, output);
        QFETCH(int, exitCode);
        const QString gsettings = fakeGSettings(output, exitCode);
        // A name nobody owns on the bus: no portal.
        auto preference = readFrom(u"app.morvane.test.NoPortal%1"_s.arg(QCoreApplication::applicationPid()), gsettings);
        QTEST(preference->setting(), "setting");
        QFile args(gsettings + u".args"_s);
        QVERIFY(args.open(QIODevice::ReadOnly));
        // Trimming removes the newline that echo adds in the script. The check pins the schema and
        // key passed on the command line.
        QCOMPARE(args.readAll().trimmed(), "get org.gnome.desktop.wm.preferences action-double-click-titlebar"_ba);
    }

    void withNeitherTheTitleBarMaximises()
    {
        auto preference = readFrom(u"app.morvane.test.NoPortal%1"_s.arg(QCoreApplication::applicationPid()),
                                   m_dir.filePath(u"no-such-program"_s));
        // Neither source gives a value: the bus name has no owner and the program does not exist.
        // The setting stays empty, and the action still has a usable default.
        QCOMPARE(preference->setting(), std::nullopt);
        QCOMPARE(preference->action(), DKAppShellMetrics::Zoom);
    }

    // The same reads for where the window buttons sit: its own key, through the portal and its changes,
    // else through gsettings.
    void theButtonLayoutIsReadAndFollowed()
    {
        FakePortal portal;
        // Both keys are served with different values, so a preference that ignored the key it was
        // given would read "minimize" and fail.
        portal.set(DKTitleBarPreference::group, DKTitleBarPreference::key, u"minimize"_s);
        portal.set(DKTitleBarPreference::group, DKTitleBarPreference::buttonLayoutKey, u"close,minimize:"_s);
        QVERIFY(portal.start());
        DKTitleBarPreference preference(QDBusConnection::sessionBus(), portal.name(), fakeGSettings(""), nullptr,
                                        DKTitleBarPreference::buttonLayoutKey);
        QSignalSpy read(&preference, &DKTitleBarPreference::readFinished);
        QVERIFY(read.wait());
        QCOMPARE(preference.setting(), Setting(u"close,minimize:"_s));
        QSignalSpy changed(&preference, &DKTitleBarPreference::changed);
        // The other key changes first; a count of 1 after the second change shows it was filtered
        // out.
        portal.change(DKTitleBarPreference::group, DKTitleBarPreference::key, u"none"_s);
        portal.change(DKTitleBarPreference::group, DKTitleBarPreference::buttonLayoutKey, u"appmenu:close"_s);
        QVERIFY(changed.wait());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(preference.setting(), Setting(u"appmenu:close"_s));

        const QString gsettings = fakeGSettings("'appmenu:minimize,close'");
        DKTitleBarPreference withoutPortal(QDBusConnection::sessionBus(),
                                           u"app.morvane.test.NoPortal%1"_s.arg(QCoreApplication::applicationPid()),
                                           gsettings, nullptr, DKTitleBarPreference::buttonLayoutKey);
        QSignalSpy readByGSettings(&withoutPortal, &DKTitleBarPreference::readFinished);
        QVERIFY(readByGSettings.wait());
        QCOMPARE(withoutPortal.setting(), Setting(u"appmenu:minimize,close"_s));
        QFile args(gsettings + u".args"_s);
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(args.readAll().trimmed(), "get org.gnome.desktop.wm.preferences button-layout"_ba);
    }

    void gsettingsOutput_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<Setting>("setting");
        QTest::addRow("quoted") << "'minimize'\n"_ba << Setting(u"minimize"_s);
        QTest::addRow("blanks around") << "  'none'  \n"_ba << Setting(u"none"_s);
        // Two quotes with nothing between them are a valid, empty value, not a missing one.
        QTest::addRow("empty string") << "''"_ba << Setting(QString());
        QTest::addRow("unquoted") << "minimize"_ba << Setting();
        QTest::addRow("double quotes") << "\"minimize\""_ba << Setting();
        // The parser does not unescape: a backslash inside the quotes makes the whole text
        // unusable.
        QTest::addRow("an escape inside") << "'mini\\'mize'"_ba << Setting();
        QTest::addRow("nothing") << ""_ba << Setting();
        // A lone quote must not be taken as both the opening and the closing one.
        QTest::addRow("one quote") << "'"_ba << Setting();
    }
    void gsettingsOutput()
    {
        QFETCH(QByteArray, output);
        QTEST(DKTitleBarPreference::parseGSettingsString(output), "setting");
    }
};

QTEST_GUILESS_MAIN(TestShellTitleBar)
#include "tst_ShellTitleBar.moc"
