#pragma once

// What the plan form shows, worked out from the Today model and the reminders model: the ranked
// suggestions and the part of them a page width shows, the stuck hint, the reminders notice,
// the wide panel's groups, the picker's lists, the three fields' texts and stale rows, and where
// the form points for an open answer. The form draws these values and calls the models'
// actions itself; this object changes nothing.
//
// Main thread only. Recomputes whenever one of the models announces a change, and announces
// each of its two groups of values only when they changed.

#include "Morvane/Brand/BrandLayout.h"
#include "Morvane/Planning/PlanFormRules.h"
#include "Morvane/PlanningCore/SuggestionRanker.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

class TodayModel;
class PlanReminders;

class PlanFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // A TodayModel and a PlanReminders; anything else counts as absent.
    Q_PROPERTY(QObject *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QObject *reminders READ reminders WRITE setReminders NOTIFY remindersChanged)
    Q_PROPERTY(int widthClass READ widthClass WRITE setWidthClass NOTIFY widthClassChanged) // BrandLayout
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings WRITE setCanOpenSettings NOTIFY canOpenSettingsChanged)
    // The instant the reminders are ranked at; unset: the current time at each computation.
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)

    // Suggestions. Entries are maps {title, reason, source, detail (text or null), accessibleName}.
    Q_PROPERTY(int suggestionCount READ suggestionCount NOTIFY suggestionsChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY suggestionsChanged)
    Q_PROPERTY(QString allButtonText READ allButtonText NOTIFY suggestionsChanged)
    Q_PROPERTY(bool showsStuckHint READ showsStuckHint NOTIFY suggestionsChanged)
    Q_PROPERTY(QString stuckHintTitle READ stuckHintTitle NOTIFY suggestionsChanged)
    Q_PROPERTY(QString stuckHintMessage READ stuckHintMessage NOTIFY suggestionsChanged)
    Q_PROPERTY(bool showsRemindersNotice READ showsRemindersNotice NOTIFY suggestionsChanged)
    // Groups of the filtered list: maps {heading (upper case), entries}.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY suggestionsChanged)
    Q_PROPERTY(QVariant panelEmptyText READ panelEmptyText NOTIFY suggestionsChanged) // text or null
    Q_PROPERTY(QString pickerTitle READ pickerTitle NOTIFY suggestionsChanged)
    Q_PROPERTY(QStringList pickerTitles READ pickerTitles NOTIFY suggestionsChanged)
    Q_PROPERTY(QStringList pickerSources READ pickerSources NOTIFY suggestionsChanged)
    Q_PROPERTY(bool pickerAlwaysSearches READ pickerAlwaysSearches NOTIFY suggestionsChanged)
    Q_PROPERTY(QStringList shortcutTitles READ shortcutTitles NOTIFY suggestionsChanged)

    // Fields.
    Q_PROPERTY(QStringList mains READ mains NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList placeholders READ placeholders NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList fieldLabels READ fieldLabels NOTIFY fieldsChanged)
    // Per slot: the title and day count of the slot's stale spot; an empty title for none.
    Q_PROPERTY(QStringList staleTitles READ staleTitles NOTIFY fieldsChanged)
    Q_PROPERTY(QList<int> staleDays READ staleDays NOTIFY fieldsChanged)
    Q_PROPERTY(int firstEmptyField READ firstEmptyField NOTIFY fieldsChanged) // -1 for none
    Q_PROPERTY(bool hasEmptyField READ hasEmptyField NOTIFY fieldsChanged)
    // The catch-up section shows while the day has a catch-up; the week section while it has
    // week questions (a set-up that is not empty).
    Q_PROPERTY(bool showsCatchUp READ showsCatchUp NOTIFY fieldsChanged)
    Q_PROPERTY(bool showsWeekSection READ showsWeekSection NOTIFY fieldsChanged)

    // Shake counters by target key ("main:0", "week:wish"); `countShake` adds one.
    Q_PROPERTY(QVariantMap shakes READ shakes NOTIFY shakesChanged)

public:
    explicit PlanFormState(QObject *parent = nullptr);
    ~PlanFormState() override;

    QObject *model() const;
    void setModel(QObject *model);
    QObject *reminders() const;
    void setReminders(QObject *reminders);
    int widthClass() const { return int(m_widthClass); }
    void setWidthClass(int widthClass);
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    bool canOpenSettings() const { return m_canOpenSettings; }
    void setCanOpenSettings(bool can);
    QDateTime now() const { return m_now; }
    void setNow(const QDateTime &now);

    const QList<Suggestion> &suggestions() const { return m_suggestions; }
    int suggestionCount() const { return m_shown.count; }
    const QVariantList &tiles() const { return m_shown.tiles; }
    const QString &allButtonText() const { return m_shown.allButtonText; }
    bool showsStuckHint() const { return m_shown.showsStuckHint; }
    const QString &stuckHintTitle() const { return m_shown.hintTitle; }
    const QString &stuckHintMessage() const { return m_shown.hintMessage; }
    bool showsRemindersNotice() const { return m_shown.remindersNotice; }
    const QVariantList &groups() const { return m_shown.groups; }
    const QVariant &panelEmptyText() const { return m_shown.panelEmptyText; }
    const QString &pickerTitle() const { return m_shown.pickerTitle; }
    const QStringList &pickerTitles() const { return m_shown.pickerTitles; }
    const QStringList &pickerSources() const { return m_shown.pickerSources; }
    bool pickerAlwaysSearches() const { return m_shown.pickerAlwaysSearches; }
    const QStringList &shortcutTitles() const { return m_shown.shortcutTitles; }

    const QStringList &mains() const { return m_fields.mains; }
    const QStringList &placeholders() const { return m_fields.placeholders; }
    const QStringList &fieldLabels() const { return m_fields.labels; }
    const QStringList &staleTitles() const { return m_fields.staleTitles; }
    const QList<int> &staleDays() const { return m_fields.staleDays; }
    int firstEmptyField() const { return m_fields.firstEmpty; }
    bool hasEmptyField() const { return m_fields.firstEmpty >= 0; }
    bool showsCatchUp() const { return m_fields.catchUp; }
    bool showsWeekSection() const { return m_fields.week; }

    const QVariantMap &shakes() const { return m_shakes; }

    // Where to point for the model's first open answer: null when nothing is open, else
    // {scrollKey, focusField, weekFocus, weekVoiceOverFocus (-1 or a slot / WeekKind), message,
    // rowSlot, rowWeek}: the row to scroll to is the field row `rowSlot`, or else (-1) the row
    // of the week question `rowWeek`.
    Q_INVOKABLE QVariant openAnswer() const;
    // The map of `openAnswer` for one answer.
    static QVariantMap answerMap(const PlanFormRules::OpenAnswer &answer);
    Q_INVOKABLE void countShake(const QString &key);
    // The slot of a field's key ("main:1" gives 1); -1 for any other key.
    Q_INVOKABLE static int slotOfKey(const QString &key);
    // The field Return in `slot` moves to; -1 after the last, where the form submits.
    Q_INVOKABLE static int fieldAfter(int slot);
    // The content position that puts an item (top `itemTop` in the content, `itemHeight` tall)
    // in the middle of a view `viewHeight` tall, kept within content `contentHeight` tall.
    Q_INVOKABLE static double centredContentY(double itemTop, double itemHeight, double viewHeight,
                                              double contentHeight);
    // The first item named `name` among the visual descendants of `item`, depth first; null for none.
    Q_INVOKABLE static QQuickItem *findNamed(QQuickItem *item, const QString &name);
    // The mascot's pose beside a field.
    Q_INVOKABLE QString buddyPose(bool focused, const QString &text) const;

Q_SIGNALS:
    void modelChanged();
    void remindersChanged();
    void widthClassChanged();
    void queryChanged();
    void canOpenSettingsChanged();
    void nowChanged();
    void suggestionsChanged();
    void fieldsChanged();
    void shakesChanged();

private:
    struct Shown
    {
        int count = 0;
        QVariantList tiles;
        QString allButtonText;
        QString pickerTitle;
        bool pickerAlwaysSearches = false;
        bool showsStuckHint = false;
        QString hintTitle;
        QString hintMessage;
        bool remindersNotice = false;
        QVariantList groups;
        QVariant panelEmptyText;
        QStringList pickerTitles;
        QStringList pickerSources;
        QStringList shortcutTitles;
        bool operator==(const Shown &) const = default;
    };
    struct Fields
    {
        QStringList mains;
        QStringList placeholders;
        QStringList labels;
        QStringList staleTitles;
        QList<int> staleDays;
        int firstEmpty = 0;
        bool catchUp = false;
        bool week = false;
        bool operator==(const Fields &) const = default;
    };

    void recompute();
    QVariantMap entry(const Suggestion &s) const;

    QPointer<TodayModel> m_model;
    QPointer<PlanReminders> m_reminders;
    QList<QMetaObject::Connection> m_modelConnections;
    QList<QMetaObject::Connection> m_reminderConnections;
    Brand::Layout::WidthClass m_widthClass = Brand::Layout::WidthClass::Compact;
    QString m_query;
    bool m_canOpenSettings = false;
    QDateTime m_now;

    QList<Suggestion> m_suggestions;
    QList<StaleTask> m_staleTasks;
    Shown m_shown;
    Fields m_fields;
    QVariantMap m_shakes;
};

} // namespace Morvane
