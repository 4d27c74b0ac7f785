#include "DesignKit/Shell/PanelList.h"

#include "DesignKit/Shell/AppShellMetrics.h"

#include <QJSValue>
#include <QMetaProperty>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace DesignKit {

namespace {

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

bool present(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

} // namespace

QVariantList DKPanelListRules::entries(const QVariantList &sections)
{
    QVariantList out;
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

QVariantList DKPanelListRules::flatIds(const QVariantList &sections)
{
    QVariantList out;
    for (const QVariant &section : sections) {
        for (const QVariant &item : listOf(field(section, "items")))
            out.append(idOf(item));
    }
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
    flags.resize(ids.size(), false);
    return DKAppShellMetrics::panelListTarget(current, flags, step);
}

} // namespace DesignKit
