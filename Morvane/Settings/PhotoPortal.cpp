/*
 * Asks the desktop portal for one picture and sorts its answer into an Outcome. choose registers
 * the filter types with QtDBus, builds a single filter from the readable raster types, sends the
 * OpenFile request and suspends until the user has answered. The stream operators give the filter
 * types their nested D-Bus layout, and parentWindowOf supplies the handle that ties the dialog to
 * the asking window.
 */
#include "Morvane/Settings/PhotoPortal.h"

#include "Morvane/ProofsCore/ImageReading.h"
#include "Platform/DesktopPortal.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcPhotoPortal, "app.morvane.settings.photo")

namespace {

// The portal's file filters, "a(sa(us))": a name and its rules, 0 a glob, 1 a MIME type.
struct FilterRule
{
    uint kind = 1;
    QString pattern;
};
struct Filter
{
    QString name;
    QList<FilterRule> rules;
};

// The order of the fields here is their order on the bus, so the reading operator must take them
// in the same sequence.
QDBusArgument &operator<<(QDBusArgument &argument, const FilterRule &rule)
{
    argument.beginStructure();
    argument << rule.kind << rule.pattern;
    argument.endStructure();
    return argument;
}
const QDBusArgument &operator>>(const QDBusArgument &argument, FilterRule &rule)
{
    argument.beginStructure();
    argument >> rule.kind >> rule.pattern;
    argument.endStructure();
    return argument;
}
QDBusArgument &operator<<(QDBusArgument &argument, const Filter &filter)
{
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}
const QDBusArgument &operator>>(const QDBusArgument &argument, Filter &filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(FilterRule)
Q_DECLARE_METATYPE(Filter)

namespace Morvane {

const QStringList &PhotoPortal::imageTypes()
{
    // Only what this computer's image plugins read, and no drawings.
    static const QStringList types = readableRasterMimeTypes();
    return types;
}

QString PhotoPortal::parentWindowOf(QWindow *window)
{
    if (!window || QGuiApplication::platformName() != u"xcb"_s)
        return {};
    // The id is written in base 16 without a 0x prefix: 41943047 gives "x11:2800007".
    return u"x11:"_s + QString::number(window->winId(), 16);
}

QCoro::Task<PhotoPortal::Outcome> PhotoPortal::choose(QDBusConnection bus, QString parentWindow)
{
    // Runs on the first call only. QtDBus can marshal a custom type, or a list of it, only once it
    // is registered, so this has to come before the request.
    static const bool registered = [] {
        qDBusRegisterMetaType<FilterRule>();
        qDBusRegisterMetaType<QList<FilterRule>>();
        qDBusRegisterMetaType<Filter>();
        qDBusRegisterMetaType<QList<Filter>>();
        return true;
    }();
    Q_UNUSED(registered)

    Filter pictures{u"Bilder"_s, {}};
    for (const QString &type : imageTypes())
        pictures.rules.append(FilterRule{1, type});
    // The portal wants current_filter to match an entry of filters, hence the same object in both.
    const QVariantMap options{
        {u"modal"_s, true},
        {u"multiple"_s, false},
        {u"filters"_s, QVariant::fromValue(QList<Filter>{pictures})},
        {u"current_filter"_s, QVariant::fromValue(pictures)},
    };
    // The user takes as long as they like; the portal answers the call itself at once.
    QCoro::Task<Platform::DesktopPortal::Reply> asking = Platform::DesktopPortal::request(
        std::move(bus), u"org.freedesktop.portal.FileChooser"_s, u"OpenFile"_s, {parentWindow, title}, options);
    const Platform::DesktopPortal::Reply reply = co_await asking;

    Outcome outcome;
    // Kept apart from a failure because the caller opens its own dialog for noPortal alone.
    if (!reply.reached) {
        qCInfo(lcPhotoPortal).noquote() << "No file chooser portal:" << reply.error;
        outcome.kind = Outcome::Kind::noPortal;
        co_return outcome;
    }
    if (reply.response == Platform::DesktopPortal::cancelled) {
        outcome.kind = Outcome::Kind::cancelled;
        co_return outcome;
    }
    // With no URI the URL stays empty, which is not a local file and so ends in the failure branch
    // below.
    const QStringList uris = reply.results.value(u"uris"_s).toStringList();
    const QUrl file = uris.isEmpty() ? QUrl() : QUrl(uris.constFirst());
    if (reply.response != Platform::DesktopPortal::success || !file.isLocalFile()) {
        qCWarning(lcPhotoPortal) << "The file chooser portal gave no picture, answer" << reply.response;
        // The kind is still its default, failed, and the file is empty.
        co_return outcome;
    }
    outcome.kind = Outcome::Kind::chosen;
    outcome.file = file;
    co_return outcome;
}

} // namespace Morvane
