/*
 * Builds a duel clip on request and follows it from the button press to the finished file.
 * shareAsync() copies the day, loads the players' pictures one after the other and starts the
 * renderer; the rest arrives through the renderer's signals and ends in renderEnded(). Several of
 * these objects can listen to the one shared renderer, so m_rendering records that its current job
 * belongs to this one. m_progress is set for the whole share, picture loading included, and keeps
 * a second one from starting.
 */
#include "Morvane/TodayScreen/DuelShareState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Morvane {

// Progress is held to 0 to 1 first, so 1.2 reads as 100 % and -0.1 as 0 %.
QString DuelShareState::label(std::optional<double> progress)
{
    if (!progress)
        return u"Duell teilen"_s;
    // Cut toward zero; the small allowance keeps 0.29 from reading 28 after the multiplication.
    const int percent = int(std::floor(std::clamp(*progress, 0.0, 1.0) * 100 + 1e-9));
    return u"Video wird gebaut … "_s + QString::number(percent) + u" %"_s;
}

DuelClipPlayer DuelShareState::player(const DuelSide &side, const QList<PlanItem> &items, const QImage &blob,
                                      const QImage &photo)
{
    DuelClipPlayer player;
    if (!blob.isNull()) {
        player.figure = DuelClipPlayer::FigureKind::blob;
        player.image = blob;
    } else if (!photo.isNull()) {
        player.figure = DuelClipPlayer::FigureKind::photo;
        player.image = photo;
    }
    player.name = side.name;
    player.slot = side.slot;
    player.points = int(side.today);
    const auto done = std::count_if(items.cbegin(), items.cend(), [](const PlanItem &item) { return item.done; });
    // Both numbers are fitted to 3 or 4 places: six items with five done give 4 of 4, two items
    // with one done give 1 of 3. Fewer than four items cannot have more than three done, so ticks
    // never exceeds items.
    player.ticks = int(std::min<qsizetype>(done, 4));
    player.items = items.size() >= 4 ? 4 : 3;
    return player;
}

std::pair<DuelClipPlayer, DuelClipPlayer> DuelShareState::inSlotOrder(const DuelClipPlayer &mine,
                                                                     const DuelClipPlayer &partner)
{
    if (mine.slot == PlayerSlot::b)
        return {partner, mine};
    return {mine, partner};
}

namespace {

// The QPointer turns null when the renderer is deleted, so callers test it instead of holding a
// dangling pointer.
QPointer<DuelClipRenderer> &rendererSlot()
{
    static QPointer<DuelClipRenderer> renderer;
    return renderer;
}

} // namespace

QString DuelShareState::clipFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Morvane"_s;
}

QString DuelShareState::clipFile()
{
    return clipFolder() + u"/Morvane-Duell.mp4"_s;
}

void DuelShareState::discardClip()
{
    // Looks at the slot directly instead of calling sharedRenderer(), which would create a
    // renderer just to cancel it.
    if (DuelClipRenderer *renderer = rendererSlot())
        renderer->cancel(); // a cancelled render leaves no file
    QFile::remove(clipFile());
    QFile::remove(clipFile() + u".part"_s);
}

DuelClipRenderer *DuelShareState::sharedRenderer()
{
    QPointer<DuelClipRenderer> &renderer = rendererSlot();
    // The application object becomes the parent and deletes the renderer, so it has to exist
    // before the first call.
    if (!renderer)
        renderer = new DuelClipRenderer(QCoreApplication::instance());
    return renderer;
}

DuelShareState::DuelShareState(QObject *parent) : QObject(parent), m_file(clipFile())
{
    setRenderer(sharedRenderer());
}

DuelShareState::~DuelShareState()
{
    // A job started by another button carries on, since m_rendering is false here.
    if (m_rendering && m_renderer)
        m_renderer->cancel();
}

void DuelShareState::setRenderer(DuelClipRenderer *renderer)
{
    if (m_renderer)
        disconnect(m_renderer, nullptr, this, nullptr);
    m_renderer = renderer;
    if (!renderer)
        return;
    // Every listening object gets these signals, whoever started the job. The test here and the
    // one in renderEnded() keep another button's progress and result out of this one.
    connect(renderer, &DuelClipRenderer::progress, this, [this](double value) {
        if (m_rendering)
            setProgress(value);
    });
    connect(renderer, &DuelClipRenderer::finished, this, [this](const QString &file) { renderEnded(file); });
    connect(renderer, &DuelClipRenderer::failed, this, [this] { renderEnded(std::nullopt); });
    connect(renderer, &DuelClipRenderer::runningChanged, this, &DuelShareState::rendererBusyChanged);
}

void DuelShareState::setModel(TodayModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void DuelShareState::setLoader(PictureLoader *loader)
{
    if (m_loader == loader)
        return;
    m_loader = loader;
    Q_EMIT loaderChanged();
}

QVariant DuelShareState::progressValue() const
{
    return m_progress ? QVariant(*m_progress) : QVariant::fromValue(nullptr);
}

bool DuelShareState::rendererBusy() const
{
    return m_renderer && m_renderer->isRunning() && !m_rendering;
}

void DuelShareState::share()
{
    // The returned task is dropped: a QCoro task starts at once and keeps running without its
    // handle.
    shareAsync();
}

// Static and with parameters by value, so the suspended coroutine owns what it needs and can
// finish even if the DuelShareState is destroyed during a load.
QCoro::Task<DuelClipPlayer> DuelShareState::loadPlayer(QPointer<PictureLoader> loader, DuelSide side,
                                                       QList<PlanItem> items)
{
    QImage blob;
    QImage photo;
    if (side.blob && loader) {
        const std::optional<QImage> image = co_await loader->image(*side.blob);
        if (image)
            blob = *image;
    }
    // Reached with a blob name too when its image could not be loaded; the loader is tested again
    // because it may have gone during the wait.
    if (blob.isNull() && side.photo && loader) {
        const std::optional<QImage> image = co_await loader->image(*side.photo);
        if (image)
            photo = *image;
    }
    co_return player(side, items, blob, photo);
}

QCoro::Task<> DuelShareState::shareAsync()
{
    // m_progress covers this object's own share while pictures load and the renderer is still
    // idle; isRunning() covers a job of another button.
    if (!m_model || !m_model->today() || !m_model->today()->duel.partner || m_progress || !m_renderer
        || m_renderer->isRunning())
        co_return;
    // A copy, because the model can replace its day while the coroutine is suspended.
    const TodayResponse day = *m_model->today();
    setFailed(false);
    // Zero already counts as a set value, so from here on another share() returns at once.
    setProgress(0);

    const QPointer<DuelShareState> self(this);
    const QList<PlanItem> ownItems = day.state.plan ? day.state.plan->items : QList<PlanItem>();
    const QList<PlanItem> partnerItems =
        day.partner && day.partner->card.plan ? day.partner->card.plan->items : QList<PlanItem>();
    // The pictures are fetched here, on the main thread; the worker gets them decoded.
    const quint64 epoch = m_model->signInEpoch();
    // Signed out (or in anew) or another day while a picture loaded: this clip is nobody's any more.
    const auto stillOurs = [&] {
        return m_model && m_model->signInEpoch() == epoch && m_model->today()
               && m_model->today()->dayKey == day.dayKey;
    };
    const DuelClipPlayer me = co_await loadPlayer(m_loader, day.duel.me, ownItems);
    // This test has to come first after each wait: stillOurs() reads m_model and so needs this
    // object alive.
    if (!self)
        co_return;
    if (!stillOurs()) {
        // An outdated share ends quietly: the label goes back to its idle text and failed stays
        // false.
        setProgress(std::nullopt);
        co_return;
    }
    const DuelClipPlayer partner = co_await loadPlayer(m_loader, *day.duel.partner, partnerItems);
    if (!self)
        co_return;
    if (!stillOurs()) {
        setProgress(std::nullopt);
        co_return;
    }
    const auto [left, right] = inSlotOrder(me, partner);
    // Morvane's own cache folder holds the partner's picture: only ours to read.
    if (QFileInfo(m_file).absolutePath() == clipFolder()) {
        // The folder has to exist before its permissions can be set. With m_file elsewhere, that
        // other folder is left as it is.
        QDir().mkpath(clipFolder());
        QFile::setPermissions(clipFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Tested again because the renderer may have been deleted while the pictures loaded; a refused
    // start counts as a failure.
    if (!m_renderer || !m_renderer->render(left, right, clipSeconds, m_file)) {
        setFailed(true);
        setProgress(std::nullopt);
        co_return;
    }
    m_rendering = true;
    // rendererBusy() depends on m_rendering as well, so its change has to be signalled here
    // besides the renderer's own runningChanged.
    Q_EMIT rendererBusyChanged();
}

void DuelShareState::renderEnded(std::optional<QString> file)
{
    if (!m_rendering)
        return;
    m_rendering = false;
    if (file)
        setClip(QUrl::fromLocalFile(*file));
    else
        setFailed(true);
    // Cleared last, so a share() called from a handler of clipChanged or failedChanged still does
    // nothing.
    setProgress(std::nullopt);
}

void DuelShareState::closeSheet()
{
    // Only the URL is cleared, which makes hasClip false; the file stays on disk.
    setClip(QUrl());
}

void DuelShareState::setProgress(std::optional<double> value)
{
    if (m_progress == value)
        return;
    m_progress = value;
    Q_EMIT progressChanged();
}

void DuelShareState::setFailed(bool value)
{
    if (m_failed == value)
        return;
    m_failed = value;
    Q_EMIT failedChanged();
}

void DuelShareState::setClip(const QUrl &value)
{
    // A new clip of the same file opens the sheet anew.
    if (m_clip == value && value.isEmpty())
        return;
    m_clip = value;
    Q_EMIT clipChanged();
}

} // namespace Morvane
