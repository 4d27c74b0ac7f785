#include "Morvane/Settings/SettingsModel.h"
#include "Platform/SettingsStore.h"
#include "tests/Backend/ClientHarness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace std::chrono_literals;

using OptionalText = std::optional<QString>;
// Makes the optional usable as a column of test data. An empty optional stands for no notice at
// all, which is different from a notice with an empty text.
Q_DECLARE_METATYPE(OptionalText)

namespace {

const QString path = u"/api/v1/settings"_s;

// Each value but eveningReminder differs from the model's initial one, so a load shows in the
// other six fields, while the evening switch proves that an unchanged value stays silent.
const QByteArray stored = R"({"morningAt":"07:05","eveningAt":"21:30","email":"anna@example.org",)"
                          R"("morningReminder":false,"eveningReminder":true,"focusReminder":false,"focusAt":"12:15"})";


// A body that is not a JSON object gives an empty object, which then fails the comparison with the
// expected keys.
QJsonObject body(const FakeBackend::Request &request) { return QJsonDocument::fromJson(request.body).object(); }

// A model over a real client, a settings suite in a temporary folder and a launch-at-login
// switch that the test sets up.
struct Fixture
{
    // Without an address the harness uses its own choice; the tests for a missing connection pass
    // one where nothing is expected to listen.
    explicit Fixture(std::optional<QUrl> baseURL = std::nullopt) : net(baseURL)
    {
        QCoro::waitFor(net.store->save(u"token-1"_s));
        // Both functions capture this fixture by its address, so it must stay where it was built
        // and not be copied or moved.
        model = std::make_unique<SettingsModel>(&net.client, store, LaunchAtLoginControl{[this](bool on) {
                                                                                              calls.append(on);
                                                                                              // When the system refuses, the state stays as it was
                                                                                              // and the refusal is returned, but the attempt has
                                                                                              // already been noted in calls.
                                                                                              if (systemAccepts)
                                                                                                  enabled = on;
                                                                                              return systemAccepts;
                                                                                          },
                                                                                          [this] { return enabled; }});
    }

    ClientHarness net;
    QTemporaryDir dir;
    // The file lies in the temporary folder, so the folder has to be declared before the store.
    Platform::SettingsStore store{dir.path() + u"/standard.json"_s};
    // What the system reports, as distinct from what the model was last told to set.
    bool enabled = false;
    bool systemAccepts = true;
    QList<bool> calls;
    // Declared last and therefore destroyed first, while the client, the store and the switch it
    // uses still exist. The tests may also reset it early.
    std::unique_ptr<SettingsModel> model;
};

// Every notification of the model, by signal.
struct Spies
{
    // Counting begins here, so a test creates the spies after its preparations. The signals for
    // the typed texts, sounds and launch at login are not included; tests that need one of those
    // watch it with a spy of their own.
    explicit Spies(SettingsModel *m)
        : morning(m, &SettingsModel::morningChanged), evening(m, &SettingsModel::eveningChanged),
          morningOn(m, &SettingsModel::morningOnChanged), eveningOn(m, &SettingsModel::eveningOnChanged),
          focusOn(m, &SettingsModel::focusOnChanged), focus(m, &SettingsModel::focusChanged), email(m, &SettingsModel::emailChanged),
          isLoaded(m, &SettingsModel::isLoadedChanged), isSaving(m, &SettingsModel::isSavingChanged),
          savedNote(m, &SettingsModel::savedNoteChanged), errorMessage(m, &SettingsModel::errorMessageChanged)
    {
    }
    int total() const
    {
        // Tests compare this sum to prove that nothing else was announced. A signal added to the
        // model goes unnoticed by them until it has a spy and a place in this sum.
        return int(morning.count() + evening.count() + morningOn.count() + eveningOn.count() + focusOn.count() + focus.count()
                   + email.count() + isLoaded.count() + isSaving.count() + savedNote.count() + errorMessage.count());
    }
    QSignalSpy morning, evening, morningOn, eveningOn, focusOn, focus, email, isLoaded, isSaving, savedNote, errorMessage;
};

} // namespace

// Each test that needs a model builds its own Fixture, so neither replies nor stored settings pass
// from one test to the next.
class TestSettingsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("expected");

        QTest::addRow("hour and minute") << u"07:05"_s << QTime(7, 5);
        // A missing minute counts as 0.
        QTest::addRow("hour alone") << u"7"_s << QTime(7, 0);
        QTest::addRow("single digits") << u"7:5"_s << QTime(7, 5);
        // There are two fallbacks. A text without a readable hour gives 08:00 whatever the default
        // is; the rows from 24:00 on have a time that is out of range and give the default.
        QTest::addRow("empty") << QString() << QTime(8, 0);
        QTest::addRow("letters") << u"ab:cd"_s << QTime(8, 0);
        QTest::addRow("seconds ignored") << u"08:00:30"_s << QTime(8, 0);
        // Dropping the empty pieces of "::9::15" leaves 9 and 15, which are read as hour and
        // minute.
        QTest::addRow("empty pieces dropped") << u"::9::15"_s << QTime(9, 15);
        // A QTime has no date and no time zone, so an hour the clocks skip is an ordinary time
        // here.
        QTest::addRow("a time the clocks skip in spring") << u"02:30"_s << QTime(2, 30);
        // Out of range: the field's default (here 18:00), never the current time.
        QTest::addRow("24:00") << u"24:00"_s << QTime(18, 0);
        QTest::addRow("25:00") << u"25:00"_s << QTime(18, 0);
        QTest::addRow("07:60") << u"07:60"_s << QTime(18, 0);
        // The sign belongs to the hour, which is then below 0 and gives the default, not 01:30.
        QTest::addRow("-1:30") << u"-1:30"_s << QTime(18, 0);
        // The blank is not trimmed away: the result is the default of 18:00, neither 07:30 nor the
        // 08:00 that letters give.
        QTest::addRow("a blank before the hour") << u" 7:30"_s << QTime(18, 0);
    }

    void parseTime()
    {
        QFETCH(QString, text);
        QFETCH(QTime, expected);
        // The default passed is 18:00 so that it can be told from the fixed 08:00 for an
        // unreadable text.
        QCOMPARE(SettingsModel::parseTime(text, QTime(18, 0)), expected);
    }

    void formatTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");

        QTest::addRow("three past nine") << QTime(9, 3) << u"09:03"_s;
        QTest::addRow("a minute before midnight") << QTime(23, 59) << u"23:59"_s;
        // The seconds are cut off and not rounded: 09:03:59 stays 09:03.
        QTest::addRow("seconds dropped") << QTime(9, 3, 59) << u"09:03"_s;
        // An invalid time still yields a well-formed text, so the result can be sent or shown
        // without a check.
        QTest::addRow("invalid") << QTime() << u"00:00"_s;
    }

    void formatTime()
    {
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        QCOMPARE(SettingsModel::formatTime(time), expected);
    }

    // Wall-clock times: 02:30, which the clocks skip in spring, comes back from a save as it was
    // loaded, and an out-of-range value loads as the field's default.
    void timesTravelAsTheyStand()
    {
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(200, R"({"morningAt":"02:30","eveningAt":"24:00","email":"",)"
                                                               R"("focusAt":"13:60"})"));
        // The defaults belong to the fields: 24:00 in the evening field becomes 18:00, and 13:60
        // in the focus field becomes 13:00.
        QCoro::waitFor(f.model->load());
        QCOMPARE(f.model->morning(), QTime(2, 30));
        QCOMPARE(f.model->evening(), QTime(18, 0));
        QCOMPARE(f.model->focus(), QTime(13, 0));
        QCOMPARE(f.model->body().morningAt, u"02:30"_s);
        // A value replaced on loading is also what the next save would send; the server's 24:00
        // does not come back.
        QCOMPARE(f.model->body().eveningAt, u"18:00"_s);
        QCOMPARE(f.model->body().focusAt, std::optional(u"13:00"_s));
    }

    void initialValues()
    {
        // No load has run here; these are the values the screen starts with and keeps while the
        // first load fails.
        Fixture f;
        const SettingsModel &m = *f.model;
        QCOMPARE(m.morning(), QTime(8, 0));
        QCOMPARE(m.evening(), QTime(18, 0));
        QCOMPARE(m.focus(), QTime(13, 0));
        QVERIFY(m.morningOn() && m.eveningOn() && m.focusOn());
        QCOMPARE(m.email(), QString());
        QVERIFY(!m.isLoaded() && !m.isSaving() && !m.savedNote());
        // The absence of a notice reads as a null value here, where errorMessage() gives an empty
        // optional.
        QVERIFY(m.errorMessageValue().isNull());
    }

    void loadAppliesTheReply()
    {
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(200, stored));
        // Created before the load, so that its notifications are counted from the first one on.
        Spies spies(f.model.get());

        QCoro::waitFor(f.model->load());

        SettingsModel &m = *f.model;
        QCOMPARE(m.morning(), QTime(7, 5));
        QCOMPARE(m.evening(), QTime(21, 30));
        QCOMPARE(m.focus(), QTime(12, 15));
        QCOMPARE(m.email(), u"anna@example.org"_s);
        QVERIFY(!m.morningOn() && m.eveningOn() && !m.focusOn());
        QVERIFY(m.isLoaded());
        // Loading is not saving: the note must not appear although fresh values have arrived from
        // the server.
        QVERIFY(!m.savedNote());
        QVERIFY(m.errorMessageValue().isNull());
        // Only what changed is announced.
        QCOMPARE(spies.eveningOn.count(), 0);
        QCOMPARE(spies.morningOn.count(), 1);
        QCOMPARE(spies.isLoaded.count(), 1);
        QCOMPARE(spies.savedNote.count(), 0);
        QCOMPARE(spies.errorMessage.count(), 0);

        // The same reply again changes nothing and announces nothing.
        const int before = spies.total();
        QCoro::waitFor(f.model->load());
        // The second request did go out, as the next line shows, so the silence comes from
        // comparing values and not from skipping the load.
        QCOMPARE(spies.total(), before);
        QCOMPARE(f.net.backend.count("GET", path), 2);
    }

    void loadWithoutOptionalKeysSwitchesAllOnAndFocusAtOne()
    {
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(200, stored));
        // The first load switches morning and focus off and sets the focus time to 12:15. Without
        // it the second load would meet the initial values, and the test could not tell a default
        // from a value left alone.
        QCoro::waitFor(f.model->load());
        f.net.backend.on("GET", path, FakeBackend::json(200, R"({"morningAt":"07:05","eveningAt":"21:30","email":"a@b.de"})"));

        QCoro::waitFor(f.model->load());

        QCOMPARE(f.model->focus(), QTime(13, 0));
        QVERIFY(f.model->morningOn() && f.model->eveningOn() && f.model->focusOn());
    }

    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // What the model should show afterwards; the empty optional in the last row means that a
        // rejected token raises no notice, even though the reply carries a message.
        QTest::addColumn<OptionalText>("expected");

        QTest::addRow("server message, unchanged")
            << 503 << QByteArray(R"({"error":"maintenance","message":"Wartung bis 10 Uhr."})")
            << OptionalText(u"Wartung bis 10 Uhr."_s);
        // A body that is not the expected JSON has no message to pass on, so the general text is
        // shown.
        QTest::addRow("server without a body") << 500 << QByteArray("oops") << OptionalText(APIError::unknownMessage());
        // The status says success, but a required key is missing. The reply is then refused as a
        // whole: its 06:00 must not reach the morning time, which is checked to be still 07:05.
        QTest::addRow("reply without email") << 200 << QByteArray(R"({"morningAt":"06:00","eveningAt":"20:00"})")
                                             << OptionalText(u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
        QTest::addRow("not JSON") << 200 << QByteArray("<html>") << OptionalText(u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
        QTest::addRow("rejected token") << 401 << QByteArray(R"({"error":"unauthorized","message":"Bitte anmelden."})")
                                        << OptionalText();
    }

    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(OptionalText, expected);
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(200, stored));
        // A successful load comes first, so that there are values the failing one could damage.
        QCoro::waitFor(f.model->load());
        f.net.backend.on("GET", path, FakeBackend::json(status, reply));
        Spies spies(f.model.get());

        QCoro::waitFor(f.model->load());

        QCOMPARE(f.model->errorMessage(), expected);
        QCOMPARE(spies.total(), expected ? 1 : 0); // only the notice; the loaded values stay
        QCOMPARE(f.model->morning(), QTime(7, 5));
        QCOMPARE(f.model->email(), u"anna@example.org"_s);
        // The flag tells that values have been loaded once, so a later failure does not take it
        // back.
        QVERIFY(f.model->isLoaded());
    }

    void loadWithoutConnection()
    {
        // An address on this machine with a port where normally nothing listens, so the connection
        // is refused without a network being involved.
        Fixture f(QUrl(u"http://127.0.0.1:1"_s));
        QCoro::waitFor(f.model->load());
        QCOMPARE(f.model->errorMessage(), OptionalText(u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s));
        // The first load failed, so the model is not loaded and the initial 08:00 stays.
        QVERIFY(!f.model->isLoaded());
        QCOMPARE(f.model->morning(), QTime(8, 0));
    }

    void successfulLoadClearsTheNotice()
    {
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(500, "x"));
        QCoro::waitFor(f.model->load());
        QVERIFY(f.model->errorMessage());
        // This replaces the failing answer set above, so the same call now succeeds.
        f.net.backend.on("GET", path, FakeBackend::json(200, stored));
        QCoro::waitFor(f.model->load());
        QVERIFY(!f.model->errorMessage());
    }

    void saveSendsAllKeysWithTheEmailTrimmedOfSpacesAndTabs()
    {
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(200, stored));
        QCoro::waitFor(f.model->load());
        // The backend returns what it was sent with another email, so that a value taken from the
        // reply can be told from one the user typed.
        f.net.backend.on("PUT", path, [](const FakeBackend::Request &request) {
            QJsonObject back = QJsonDocument::fromJson(request.body).object();
            back[u"email"_s] = u"stored@example.org"_s;
            return FakeBackend::json(200, QJsonDocument(back).toJson(QJsonDocument::Compact));
        });
        f.model->setEmail(u"  ben@example.org\t"_s);
        f.model->setMorning(QTime(6, 45));
        f.model->setFocusOn(true);
        QSignalSpy saving(f.model.get(), &SettingsModel::isSavingChanged);

        // save() runs up to its first wait before it returns, which is why the model already
        // counts as saving on the next line, before the event loop has run.
        auto running = f.model->save();
        QVERIFY(f.model->isSaving());
        QCOMPARE(f.model->email(), u"  ben@example.org\t"_s); // the field keeps what was typed
        QCoro::waitFor(running);

        const auto sent = f.net.backend.requests("PUT", path);
        QCOMPARE(sent.size(), 1);
        // Objects compare by content, not by the order of keys, and a missing or additional key
        // fails. 06:45, the address and focusReminder come from the edits, the other four values
        // from the load.
        QCOMPARE(body(sent.first()), (QJsonObject{{u"morningAt"_s, u"06:45"_s},
                                                  {u"eveningAt"_s, u"21:30"_s},
                                                  {u"email"_s, u"ben@example.org"_s},
                                                  {u"morningReminder"_s, false},
                                                  {u"eveningReminder"_s, true},
                                                  {u"focusReminder"_s, true},
                                                  {u"focusAt"_s, u"12:15"_s}}));
        QCOMPARE(f.model->email(), u"stored@example.org"_s); // the server's value replaces the edit
        QVERIFY(f.model->savedNote());
        QVERIFY(!f.model->isSaving());
        // One change when the save starts and one when it ends.
        QCOMPARE(saving.count(), 2);
        QVERIFY(!f.model->errorMessage());
    }

    void emailLineBreakIsSentUnchanged()
    {
        Fixture f;
        f.model->setEmail(u"\t a@b.de\n"_s);
        // Trimming takes blanks and tabs off both ends and stops at another character. The tab and
        // the blank in front go, while the line break at the end stays, so a general whitespace
        // trim would break this.
        QCOMPARE(f.model->body().email, u"a@b.de\n"_s);
    }

    // A text in a time field that is no time stays as typed, marked once the edit ends; a save
    // then sends nothing and claims nothing, and the finished time goes out with the next one.
    void unfinishedTimeIsKeptAndNotSent_data()
    {
        // The field's name is also the stem of the property names and of the JSON key the test
        // puts together.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addRow("morning, three digits in the mask") << u"morning"_s << u"06:4"_s;
        // The colon alone is what the row takes as an emptied field; it must not be read as a
        // time.
        QTest::addRow("focus, emptied") << u"focus"_s << u":"_s;
        QTest::addRow("evening, hour out of range") << u"evening"_s << u"25:00"_s;
        QTest::addRow("evening, one minute digit") << u"evening"_s << u"21:3"_s;
        QTest::addRow("morning, minute out of range") << u"morning"_s << u"07:60"_s;
    }
    void unfinishedTimeIsKeptAndNotSent()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Fixture f;
        // The reminder keys are left out, which switches all three on. That matters because a
        // field whose reminder is off drops its typed text.
        const QByteArray allOn = R"({"morningAt":"07:30","eveningAt":"21:30","email":"","focusAt":"12:15"})";
        f.net.backend.on("GET", path, FakeBackend::json(200, allOn));
        // The echo makes the reply agree with what was sent, so a successful save leaves the
        // model's values in place.
        f.net.backend.on("PUT", path, [](const FakeBackend::Request &request) { return FakeBackend::json(200, request.body); });
        QCoro::waitFor(f.model->load());
        // This save brings up the note that the typing has to end, and it is the one PUT counted
        // below while the field is unfinished.
        QCoro::waitFor(f.model->save());
        QVERIFY(f.model->savedNote());
        SettingsModel &m = *f.model;
        // For "morning" these are morningText, morningHint and morning: the text as typed, the
        // mark beside it and the last valid time.
        const QByteArray text = (field + u"Text"_s).toLatin1();
        const QByteArray hint = (field + u"Hint"_s).toLatin1();
        const QByteArray time = field.toLatin1();
        const QTime before = m.property(time).toTime();

        QVERIFY(m.setProperty(text, typed));
        QCOMPARE(m.property(text).toString(), typed);
        // The unfinished text and the time are kept apart: with "06:4" typed, the morning time is
        // still 07:30.
        QCOMPARE(m.property(time).toTime(), before);
        QVERIFY(!m.savedNote());
        QCOMPARE(m.property(hint).toString(), QString()); // not while typing
        // Ends the edit as far as the model is concerned; only after this may the hint appear.
        m.markTypedTimes();
        QCOMPARE(m.property(hint).toString(), SettingsModel::timeHint());

        QCoro::waitFor(m.save());
        // The count is still that of the first save, so the second sent nothing at all, not even
        // the fields that were in order.
        QCOMPARE(f.net.backend.count("PUT", path), 1);
        QVERIFY(!m.savedNote() && !m.isSaving());
        QCOMPARE(m.errorMessage(), OptionalText(SettingsModel::unfinishedTimeText()));
        QCOMPARE(m.property(text).toString(), typed);
        QCOMPARE(m.property(hint).toString(), SettingsModel::timeHint());

        QVERIFY(m.setProperty(text, u"06:45"_s));
        // A finished time takes the hint away at once, without another call of markTypedTimes().
        QCOMPARE(m.property(hint).toString(), QString());
        QCOMPARE(m.property(time).toTime(), QTime(6, 45));
        QCoro::waitFor(m.save());
        const auto sent = f.net.backend.requests("PUT", path);
        QCOMPARE(sent.size(), 2);
        // The key is the stem with At behind it, so the row for focus looks at focusAt.
        QCOMPARE(body(sent.last()).value(field + u"At"_s).toString(), u"06:45"_s);
        QVERIFY(m.savedNote());
        // The notice about the unfinished time goes with the successful save.
        QVERIFY(!m.errorMessage());
    }

    // Switching a reminder off hides its field and drops what it kept; a load replaces it.
    void keptTimeTextGoesWithItsField()
    {
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(200, stored));
        SettingsModel &m = *f.model;
        m.setMorningText(u"1:"_s);
        // parseTime() would read a lone 9 as 09:00, but the field is stricter: the 13:00 after
        // switching off shows that the text was not taken as a time.
        m.setFocusText(u"9"_s);
        m.setEveningText(u"2:"_s);
        QVERIFY(m.hasUnfinishedTime());
        QSignalSpy morningText(&m, &SettingsModel::morningTextChanged);
        m.setMorningOn(false);
        // The field falls back to its last valid time. Nothing has been loaded yet, so that is the
        // initial 08:00.
        QCOMPARE(m.morningText(), u"08:00"_s);
        QCOMPARE(morningText.count(), 1);
        m.setFocusOn(false);
        QCOMPARE(m.focusText(), u"13:00"_s);
        // Switching two reminders off leaves the third field's text alone; the load that follows
        // is what replaces it.
        QCOMPARE(m.eveningText(), u"2:"_s);
        QCoro::waitFor(m.load());
        QCOMPARE(m.eveningText(), u"21:30"_s);
        QVERIFY(!m.hasUnfinishedTime());
    }

    void anyEditEndsTheSavedNote()
    {
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(200, stored));
        f.net.backend.on("PUT", path, FakeBackend::json(200, stored));
        const QStringList fields{u"morning"_s, u"evening"_s, u"focus"_s, u"morningOn"_s, u"eveningOn"_s, u"focusOn"_s, u"email"_s};
        for (const QString &field : fields) {
            // A new save in each pass brings the note back. It needs no load before it, since the
            // model can send its initial values.
            QCoro::waitFor(f.model->save());
            QVERIFY(f.model->savedNote());
            // New spies for each pass, so the counts below start at zero after the save's own
            // signals.
            Spies spies(f.model.get());
            SettingsModel &m = *f.model;
            // The same value again: the note still ends, nothing else is announced.
            if (field == u"morning"_s)
                m.setMorning(m.morning());
            else if (field == u"evening"_s)
                m.setEvening(m.evening());
            else if (field == u"focus"_s)
                m.setFocus(m.focus());
            else if (field == u"morningOn"_s)
                m.setMorningOn(m.morningOn());
            else if (field == u"eveningOn"_s)
                m.setEveningOn(m.eveningOn());
            else if (field == u"focusOn"_s)
                m.setFocusOn(m.focusOn());
            else
                m.setEmail(m.email());
            QVERIFY2(!m.savedNote(), qPrintable(field));
            QCOMPARE(spies.savedNote.count(), 1);
            // The single signal is the note's; setting the value the field already has announces
            // no change of the field itself.
            QCOMPARE(spies.total(), 1);
        }
    }

    void secondSaveWhileOneRunsSendsNothing()
    {
        Fixture f;
        FakeBackend::Reply slow = FakeBackend::json(200, stored);
        // The delay keeps the first save running while the second is called.
        slow.delay = 300ms;
        f.net.backend.on("PUT", path, slow);

        auto first = f.model->save();
        // Created after the first save has begun, so that its start is not counted and what is
        // left would come from the second.
        Spies spies(f.model.get());
        auto second = f.model->save();
        // Checked before the event loop runs again: the second call must not even announce that a
        // save is going on.
        QCOMPARE(spies.total(), 0);
        QCoro::waitFor(second);
        QCoro::waitFor(first);
        QCOMPARE(f.net.backend.count("PUT", path), 1);
        QVERIFY(f.model->savedNote());
    }

    void failedSaveKeepsTheEdits_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<OptionalText>("expected");
        // The server's own message is shown to the user as it came.
        QTest::addRow("server") << 422 << OptionalText(u"Diese Adresse geht nicht."_s);
        // The same message arrives with a 401 but is held back, as it is when loading.
        QTest::addRow("rejected token") << 401 << OptionalText();
    }

    void failedSaveKeepsTheEdits()
    {
        QFETCH(int, status);
        QFETCH(OptionalText, expected);
        Fixture f;
        f.net.backend.on("PUT", path, FakeBackend::error(status, u"invalid"_s, u"Diese Adresse geht nicht."_s));
        f.model->setEmail(u"kaputt"_s);
        QCoro::waitFor(f.model->save());
        QCOMPARE(f.model->errorMessage(), expected);
        QCOMPARE(f.model->email(), u"kaputt"_s);
        // A failed save ends the saving state, leaves no note and does not count as a load.
        QVERIFY(!f.model->isSaving() && !f.model->savedNote() && !f.model->isLoaded());
    }

    void failedSaveWithoutConnection()
    {
        Fixture f(QUrl(u"http://127.0.0.1:1"_s));
        f.model->setEveningOn(false);
        QCoro::waitFor(f.model->save());
        QCOMPARE(f.model->errorMessage(), OptionalText(u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s));
        QVERIFY(!f.model->isSaving() && !f.model->savedNote());
        // The switch stays as the user set it, so the save can be tried again without a new edit.
        QVERIFY(!f.model->eveningOn());
    }

    void saveClearsTheNoticeWhenItStarts()
    {
        Fixture f;
        f.net.backend.on("GET", path, FakeBackend::json(500, "x"));
        QCoro::waitFor(f.model->load());
        QVERIFY(f.model->errorMessage());
        FakeBackend::Reply slow = FakeBackend::json(200, stored);
        slow.delay = 100ms;
        f.net.backend.on("PUT", path, slow);
        auto running = f.model->save();
        // Looked at while the slow reply is still on its way, so it is the start of the save and
        // not its success that removes the notice.
        QVERIFY(!f.model->errorMessage());
        // The save is run to its end before the fixture and its model are destroyed.
        QCoro::waitFor(running);
    }

    // The reply comes after the screen and its model have gone.
    void modelGoneWhileLoading()
    {
        Fixture f;
        FakeBackend::Reply slow = FakeBackend::json(200, stored);
        slow.delay = 200ms;
        f.net.backend.on("GET", path, slow);
        f.net.backend.on("PUT", path, slow);
        // Neither call gives the test a task to wait for, so both requests are still open when the
        // model is deleted two lines below.
        f.model->startLoad();
        f.model->startSave();
        // Only the model goes; the client and the backend stay, so the replies do arrive and must
        // not touch the deleted model.
        f.model.reset();
        // A later call with the same delay ends after both dropped replies have arrived.
        const auto after = finish(f.net.client.settings());
        QVERIFY2(after.ok(), after.why());
        // The save had been sent before the model went, and deleting the model did not cause it to
        // be sent again.
        QCOMPARE(f.net.backend.count("PUT", path), 1);
    }

    void soundsSwitchIsTheSoundsOffKey()
    {
        Fixture f;
        QVERIFY(!f.model->soundsOff()); // absent key
        QSignalSpy changed(f.model.get(), &SettingsModel::soundsOffChanged);
        f.model->setSoundsOff(true);
        // The setter writes to the settings store directly; no save() is needed.
        QCOMPARE(f.store.value(u"SoundsOff"_s), QVariant(true));
        QVERIFY(f.model->soundsOff());
        f.model->setSoundsOff(true);
        // Setting the value it already has announces nothing, so the two calls with true count as
        // one change.
        QCOMPARE(changed.count(), 1);
        f.model->setSoundsOff(false);
        // Switching back stores false and does not remove the key; both read as sounds on.
        QCOMPARE(f.store.value(u"SoundsOff"_s), QVariant(false));
        QCOMPARE(changed.count(), 2);
    }

    void launchAtLoginSettlesOnTheSystemState()
    {
        Fixture f;
        // Set after the model was built. That it still reads true shows that the state is not
        // fetched in the constructor.
        f.enabled = true;
        QVERIFY(f.model->launchesAtLogin()); // read on first use
        QSignalSpy changed(f.model.get(), &SettingsModel::launchesAtLoginChanged);

        f.model->setLaunchesAtLogin(false);
        QVERIFY(!f.model->launchesAtLogin());
        QCOMPARE(changed.count(), 1);

        f.systemAccepts = false; // waits for approval: stays off
        f.model->setLaunchesAtLogin(true);
        // The model takes up the state the system reports and not the one asked for. It was off
        // before and still is, so no change is announced.
        QVERIFY(!f.model->launchesAtLogin());
        QCOMPARE(changed.count(), 1);
        // The refused request did reach the system; it was not held back by the model.
        QCOMPARE(f.calls, (QList<bool>{false, true}));
    }
};

// The model is tested without a window, so an application without GUI is enough.
QTEST_GUILESS_MAIN(TestSettingsModel)
#include "tst_SettingsModel.moc"
