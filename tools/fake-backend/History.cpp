// The pair's past: three finished weeks and this week's earlier days, with packs, ticks, a day
// off now and then, a sick stretch, skips, stakes and shared tasks; and the first player's day.

#include "Calendar.h"
#include "Images.h"
#include "Pair.h"

#include <QColor>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace FakeBackendTool {

namespace {

const QStringList &titles(int index)
{
    static const QStringList anna{u"Laufen gehen"_s,      u"Oma anrufen"_s,  u"Bad putzen"_s,
                                  u"Rechnungen bezahlen"_s, u"Yoga"_s,       u"Buch zu Ende lesen"_s,
                                  u"Geschenk für Lea besorgen"_s, u"Zahnarzttermin machen"_s};
    static const QStringList ben{u"Bewerbung schreiben"_s, u"Fahrrad reparieren"_s, u"Keller entrümpeln"_s,
                                 u"Einkaufen"_s,          u"Gitarre üben"_s,       u"Wäsche waschen"_s,
                                 u"Auto zum TÜV"_s,       u"Mails aufräumen"_s};
    return index == 0 ? anna : ben;
}

// A fixed spread of numbers 0 to 99 per day and player, so every start tells the same story.
int roll(QDate day, int index) { return int((day.toJulianDay() * 37 + index * 53 + 11) % 100); }

} // namespace

void Pair::seedHistory(const Options &)
{
    const QDate now = today();
    const QDate first = weekStart(now).addDays(-21);
    m_images.insert(photoPath(0), Images::photoPng(QColor(244, 132, 95)));
    m_images.insert(photoPath(1), Images::photoPng(QColor(72, 168, 190)));

    // Anna has linked Tembro with one project; Ben already has his blob avatar.
    player(0).tembroConnected = true;
    player(0).tembroSelected = {101};
    player(1).blob = Blob{.kind = BlobStatus::Kind::ready, .readyAt = m_now(), .version = 1};
    m_images.insert(*blobPath(1), Images::blobPng(QColor(72, 168, 190), 1));

    // Ben was sick on Wednesday and Thursday two weeks back: those days count for nobody.
    player(1).sickDays = {first.addDays(9), first.addDays(10)};

    for (int i = 0; i < 2; ++i) {
        QList<Item> open; // undone items of the last pack, carried into the next
        for (QDate d = first; d < now; d = d.addDays(1)) {
            const int r = roll(d, i);
            if (sickOn(i, d))
                continue;
            if (isWeekend(d)) {
                if (i == 0 && d.dayOfWeek() == 6 && r < 40) {
                    Day &day = dayFor(i, d);
                    day.items = {Item{.id = nextId(), .title = u"Wochenmarkt"_s, .done = true}};
                    day.submittedAt = berlinAt(d, QTime(9, 30));
                    day.celebrated = true;
                }
                continue;
            }
            Day &day = dayFor(i, d);
            day.skips = r % 11 == 0 ? 1 : 0;
            if (r < 7) {
                day.frei = true;
                continue;
            }
            QList<Item> items;
            if (!open.isEmpty()) {
                Item carried = open.first();
                carried.id = nextId();
                carried.done = false;
                ++carried.carriedDay;
                items.append(carried);
            }
            const int size = r % 5 == 0 ? 2 : 3;
            for (int k = 0; items.size() < size; ++k) {
                const QString title = titles(i).at(int((d.toJulianDay() + k * 3 + i) % titles(i).size()));
                if (std::none_of(items.begin(), items.end(), [&](const Item &it) { return it.title == title; }))
                    items.append(Item{.id = nextId(), .title = title});
            }
            // The last three working days before today, Anna's tax return stays open.
            if (i == 0 && d >= now.addDays(-5) && d.dayOfWeek() <= 5) {
                const qint64 carried = std::count_if(player(0).days.begin(), player(0).days.end(), [](const Day &old) {
                    return std::any_of(old.items.begin(), old.items.end(),
                                       [](const Item &it) { return it.title == u"Steuererklärung"; });
                });
                items.removeIf([](const Item &it) { return it.title == u"Steuererklärung"; });
                items.prepend(Item{.id = nextId(), .title = u"Steuererklärung"_s, .carriedDay = carried});
                while (items.size() > 3)
                    items.removeLast();
            }
            // Ben's last working days went well: his streak runs.
            const bool goodRun = i == 1 && d >= now.addDays(-6);
            for (qsizetype k = 0; k < items.size(); ++k) {
                const bool done = goodRun || r < 50 || (r < 80 && k < items.size() - 1) || k == 0;
                items[k].done = done && items[k].title != u"Steuererklärung";
            }
            day.items = items;
            day.submittedAt = berlinAt(d, QTime(7, 45).addSecs(r * 60));
            day.celebrated = allDone(day);
            open.clear();
            for (const Item &item : items) {
                if (!item.done)
                    open.append(item);
            }
        }
    }

    // The agreements of the past weeks and of this one.
    const auto agreement = [this](int by, const QString &text) {
        return Agreement{.id = nextId(), .by = by, .text = text, .accepted = true, .done = {true, true}};
    };
    Week &w3 = weekAt(first);
    w3.stake = agreement(0, u"Wer verliert, kocht am Sonntag."_s);
    w3.shared = agreement(1, u"Keller entrümpeln"_s);
    Week &w2 = weekAt(first.addDays(7));
    w2.stake = agreement(1, u"Frühstück ans Bett"_s);
    w2.shared = agreement(0, u"Fenster putzen"_s);
    w2.shared->done = {true, false};
    Week &w1 = weekAt(first.addDays(14));
    w1.stake = agreement(0, u"Eine Massage, zwanzig Minuten"_s);
    w1.shared = agreement(1, u"Fahrräder putzen"_s);
    w1.wish = {u"Ein Abend ohne Handy"_s, u"Pizza am Freitag"_s};
    Week &w0 = weekAt(weekStart(now));
    w0.shared = agreement(1, u"Zusammen zum Sport"_s);
    w0.shared->done = {false, true};
    // Whoever packed earlier this week answered the week's questions then, proposing nothing.
    for (int i = 0; i < 2; ++i) {
        for (QDate d = weekStart(now); d < now; d = d.addDays(1)) {
            if (!dayAt(i, d).items.isEmpty())
                w0.noStake[i] = w0.noWish[i] = true;
        }
    }
}

void Pair::seedToday(const Options &options)
{
    if (!options.packToday || options.guard)
        return;
    const QDate now = today();
    Day &day = dayFor(0, now);
    const Day yesterday = dayAt(0, now.addDays(-1));
    for (const Item &item : yesterday.items) {
        if (!item.done && day.items.size() < 1)
            day.items.append(Item{.id = nextId(), .title = item.title, .carriedDay = item.carriedDay + 1});
    }
    for (const QString &title : {u"Laufen gehen"_s, u"Oma anrufen"_s, u"Bad putzen"_s}) {
        if (day.items.size() < 3 && std::none_of(day.items.begin(), day.items.end(), [&](const Item &i) { return i.title == title; }))
            day.items.append(Item{.id = nextId(), .title = title});
    }
    // The last two items are done, the last with a photo and a note, so the proof views have
    // something to show and the partner something to ask a photo for.
    day.items[1].done = true;
    Item &shown = day.items.last();
    shown.done = true;
    shown.proof = u"/api/v1/proofs/%1-%2.jpg"_s.arg(shown.id).arg(nextId());
    shown.proofNote = u"Geschafft, und es war schön."_s;
    storeImage(Images::proofJpeg(0), *shown.proof);
    day.submittedAt = m_now().addSecs(-40 * 60);
}

} // namespace FakeBackendTool
