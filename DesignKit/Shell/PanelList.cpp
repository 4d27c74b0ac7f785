/*
 * Turns a sectioned list given by QML into one flat run of headers and item rows, and serves it as
 * a keyed list model. The rules are static functions over variants: field and listOf read the
 * sections, entries lays out the order, and keyTarget works on the flat ids. The model's entriesOf
 * adds to each laid-out entry its item and a unique key, which setSections uses to update the rows
 * and to decide which spoken names to keep.
 */
#include "DesignKit/Shell/PanelList.h"

#include "DesignKit/Shell/AppShellMetrics.h"

#include <QAccessible>
#include <QHash>
#include <QSet>
#include <QJSValue>
#include <QMetaProperty>
#include <QQuickItem>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DesignKit {

namespace {

// Values from QML may arrive wrapped in a QJSValue, whose meta type would match none of the checks
// in field; unwrapping gives the map, list or object inside.
QVariant plain(QVariant value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// A field of a map, an object or a gadget.
QVariant field(const QVariant &holder, const char *name)
{
    const QVariant value = plain(holder);
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return plain(value.toMap().value(QString::fromLatin1(name)));
    if (QObject *object = value.value<QObject *>())
        return object->property(name);
    // A QObject pointer type has a meta-object too, but its data is the pointer and not a gadget,
    // so it must not reach readOnGadget. A null object pointer gets this far.
    if (const QMetaObject *mo = value.metaType().metaObject(); mo && !(value.metaType().flags() & QMetaType::PointerToQObject)) {
        const int index = mo->indexOfProperty(name);
        if (index >= 0)
            return mo->property(index).readOnGadget(value.constData());
    }
    return {};
}

QVariantList listOf(const QVariant &value)
{
    return plain(value).toList();
}

// JavaScript's undefined and null both count as absent; an empty string does not, so an empty
// title still yields a header.
bool present(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

} // namespace

// Two titled sections with two items and one item give header, row 0, row 1, header, row 2: `row`
// runs on across sections and skips headers, while `index` restarts at 0 in each.
QVariantList DKPanelListRules::entries(const QVariantList &sections)
{
    QVariantList out;
    // If the first section has no title, a later header with a different id still gets the 12 of
    // padding.
    const QVariant firstId = sections.isEmpty() ? QVariant() : field(sections.first(), "id");
    int row = 0;
    for (int s = 0; s < sections.size(); ++s) {
        const QVariant &section = sections[s];
        const QVariant title = field(section, "title");
        if (present(title)) {
            // Sections are told apart by their ids, so a later section that shares the first one's id sits
            // as close to the top as the first.
            const bool first = field(section, "id") == firstId;
            out.append(QVariantMap{{u"header"_s, true}, {u"section"_s, s}, {u"index"_s, -1}, {u"row"_s, -1},
                                   {u"title"_s, title.toString()}, {u"topPadding"_s, first ? 0 : 12}});
        }
        const QVariantList items = listOf(field(section, "items"));
        for (int i = 0; i < items.size(); ++i) {
            out.append(QVariantMap{{u"header"_s, false}, {u"section"_s, s}, {u"index"_s, i}, {u"row"_s, row++},
                                   {u"title"_s, QString()}, {u"topPadding"_s, 0}});
        }
    }
    return out;
}

QVariant DKPanelListRules::idOf(const QVariant &item)
{
    return field(item, "id");
}

// append adds the elements of the returned list one by one, so the result is flat. The positions
// equal the `row` numbers given out by entries.
QVariantList DKPanelListRules::flatItems(const QVariantList &sections)
{
    QVariantList out;
    for (const QVariant &section : sections)
        out.append(listOf(field(section, "items")));
    return out;
}

// An item without an id adds an invalid variant rather than being left out, so positions stay in
// step with flatItems.
QVariantList DKPanelListRules::flatIds(const QVariantList &sections)
{
    QVariantList out;
    for (const QVariant &item : flatItems(sections))
        out.append(idOf(item));
    return out;
}

std::optional<int> DKPanelListRules::keyTarget(const QVariantList &ids, const QList<bool> &selectable,
                                               const QVariant &selection, int step)
{
    std::optional<int> current;
    if (present(selection)) {
        const qsizetype index = ids.indexOf(selection);
        if (index >= 0)
            current = int(index);
    }
    QList<bool> flags = selectable;
    // One flag per id: missing flags count as not selectable and surplus ones are cut off. Three
    // ids with flags {true} give {true, false, false}.
    flags.resize(ids.size(), false);
    return DKAppShellMetrics::panelListTarget(current, flags, step);
}

namespace {

// Walks the label depth first. An item that yields a name or text ends its branch, so its children
// are not spoken a second time, and an invisible item drops its whole subtree.
void collectTexts(QQuickItem *item, QStringList &texts)
{
    if (!item->isVisible())
        return;
    // An item that names itself speaks for everything inside it.
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item)) {
        const QString name = accessible->text(QAccessible::Name);
        if (!name.isEmpty() && accessible->role() != QAccessible::StaticText) {
            texts.append(name);
            return;
        }
    }
    const QVariant text = item->property("text");
    if (text.metaType() == QMetaType::fromType<QString>() && !text.toString().isEmpty()) {
        texts.append(text.toString());
        return;
    }
    QList<QQuickItem *> children = item->childItems();
    // Order follows each parent's own coordinates: y first, then x for equal y. Children at the
    // same place keep their childItems order.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
    });
    for (QQuickItem *child : children)
        collectTexts(child, texts);
}

} // namespace

QString DKPanelListRules::spokenText(QQuickItem *label)
{
    if (!label)
        return {};
    QStringList texts;
    collectTexts(label, texts);
    return texts.join(u", "_s);
}

// ---- DKPanelListModel -------------------------------------------------------------------------------

QList<DKPanelListModel::Entry> DKPanelListModel::entriesOf(const QVariantList &sections)
{
    QList<Entry> out;
    const QVariantList plainEntries = DKPanelListRules::entries(sections);
    QHash<QString, int> seen;
    // A key made unique by how often it came before: ids shared by two items still give two rows.
    const auto unique = [&seen](const QString &key) {
        // The first "a" keeps its key, the second becomes "a#1", the third "a#2".
        const int n = seen[key]++;
        return n == 0 ? key : key + u'#' + QString::number(n);
    };
    out.reserve(plainEntries.size());
    for (const QVariant &value : plainEntries) {
        const QVariantMap map = value.toMap();
        Entry e;
        e.header = map.value(u"header"_s).toBool();
        e.section = map.value(u"section"_s).toInt();
        e.index = map.value(u"index"_s).toInt();
        e.row = map.value(u"row"_s).toInt();
        e.title = map.value(u"title"_s).toString();
        e.topPadding = map.value(u"topPadding"_s).toInt();
        const QString sectionId = field(sections.at(e.section), "id").toString();
        // The "h:" and "i:" prefixes keep a section and an item with the same id apart.
        if (e.header) {
            e.key = unique(u"h:"_s + sectionId);
        } else {
            e.item = plain(listOf(field(sections.at(e.section), "items")).value(e.index));
            e.key = unique(u"i:"_s + DKPanelListRules::idOf(e.item).toString());
        }
        out.append(e);
    }
    return out;
}

void DKPanelListModel::setSections(const QVariantList &sections)
{
    m_sections = sections;
    const QList<Entry> target = entriesOf(sections);
    const int before = count();

    updateKeyedRows(m_entries, target, [](const Entry &e) { return e.key; });
    // Names whose rows are gone are dropped, so a key that comes back later starts without a
    // spoken name. This reads m_entries and so must follow the update.
    QSet<QString> keys;
    for (const Entry &e : std::as_const(m_entries))
        keys.insert(e.key);
    m_spokenNames.removeIf([&keys](const auto &it) { return !keys.contains(it.key()); });
    Q_EMIT sectionsChanged();
    if (count() != before)
        Q_EMIT countChanged();
}

int DKPanelListModel::entryOfRow(int row) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        // Headers carry row -1, so without the header test a search for -1 would find one.
        if (!m_entries[i].header && m_entries[i].row == row)
            return i;
    }
    return -1;
}

void DKPanelListModel::setSpokenName(int entry, const QString &name)
{
    if (entry < 0 || entry >= count())
        return;
    const QString &key = m_entries[entry].key;
    // An absent name reads as empty, so clearing a name that was not set emits nothing.
    if (m_spokenNames.value(key) == name)
        return;
    if (name.isEmpty())
        m_spokenNames.remove(key);
    else
        m_spokenNames.insert(key, name);
    const QModelIndex changed = index(entry);
    Q_EMIT dataChanged(changed, changed, {SpokenNameRole});
}

QString DKPanelListModel::spokenNameOfRow(int row) const
{
    const int entry = entryOfRow(row);
    if (entry < 0)
        return {};
    const QString spoken = m_spokenNames.value(m_entries[entry].key);
    return spoken.isEmpty() ? field(m_entries[entry].item, "title").toString() : spoken;
}

int DKPanelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DKPanelListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &e = m_entries[index.row()];
    switch (role) {
    case HeaderRole: return e.header;
    case SectionRole: return e.section;
    case ItemIndexRole: return e.index;
    case RowRole: return e.row;
    case TitleRole: return e.title;
    case TopPaddingRole: return e.topPadding;
    case ItemRole: return e.item;
    case KeyRole: return e.key;
    case SpokenNameRole: return m_spokenNames.value(e.key);
    default: return {};
    }
}

QHash<int, QByteArray> DKPanelListModel::roleNames() const
{
    return {{HeaderRole, "header"}, {SectionRole, "section"}, {ItemIndexRole, "itemIndex"}, {RowRole, "row"},
            {TitleRole, "title"}, {TopPaddingRole, "topPadding"}, {ItemRole, "entryItem"}, {KeyRole, "key"},
            {SpokenNameRole, "spokenName"}};
}

} // namespace DesignKit
