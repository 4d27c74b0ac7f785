#pragma once

// The duel share button's state for DuelShareButton.qml: builds the two players of the duel clip
// from the day reply (pictures through the image cache), has the run's one renderer write
// "Morvane-Duell.mp4" in Morvane's own cache folder (0700, the clip 0600; removed at sign-out), shows the progress in its label and then the
// finished clip (`clip`, which opens the share sheet), or the failure notice.
// QML: DuelShareState { model: screen.model; loader: imageLoader }.

#include "Morvane/Brand/PictureLoader.h"
#include "Morvane/Duel/DuelClipRenderer.h"
#include "Morvane/Today/TodayModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

namespace Morvane {

class DuelShareState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Morvane::TodayModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(PictureLoader *loader READ loader WRITE setLoader NOTIFY loaderChanged)
    Q_PROPERTY(QVariant progress READ progressValue NOTIFY progressChanged) // null, or 0 to 1
    Q_PROPERTY(QString label READ label NOTIFY progressChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QUrl clip READ clip NOTIFY clipChanged) // empty while no sheet is open
    Q_PROPERTY(bool hasClip READ hasClip NOTIFY clipChanged)
    // Another button's clip is being built.
    Q_PROPERTY(bool rendererBusy READ rendererBusy NOTIFY rendererBusyChanged)

public:
    static constexpr double clipSeconds = 9;

    // "Duell teilen", or the building text with the whole percentage.
    static QString label(std::optional<double> progress);
    // One side of the clip: the blob when there is one, else the photo, else the initial.
    static DuelClipPlayer player(const DuelSide &side, const QList<PlanItem> &items, const QImage &blob,
                                 const QImage &photo);
    // Left and right of the clip: slot a on the left.
    static std::pair<DuelClipPlayer, DuelClipPlayer> inSlotOrder(const DuelClipPlayer &mine,
                                                                 const DuelClipPlayer &partner);
    // Morvane's own folder in the user's cache, and "Morvane-Duell.mp4" in it.
    static QString clipFolder();
    static QString clipFile();
    // At sign-out: the clip holds the partner's picture and name. A render under way ends
    // without a file.
    static void discardClip();
    // The run's one renderer, so two buttons never write one file; it ends with the application.
    static DuelClipRenderer *sharedRenderer();

    explicit DuelShareState(QObject *parent = nullptr);
    // A render this button started is cancelled: nobody is left to share it.
    ~DuelShareState() override;

    // For tests: another renderer and file. Set before the first `share`.
    void setRenderer(DuelClipRenderer *renderer);
    void setFile(const QString &file) { m_file = file; }

    TodayModel *model() const { return m_model; }
    void setModel(TodayModel *model);
    PictureLoader *loader() const { return m_loader; }
    void setLoader(PictureLoader *loader);
    std::optional<double> progress() const { return m_progress; }
    QVariant progressValue() const;
    QString label() const { return label(m_progress); }
    bool failed() const { return m_failed; }
    QUrl clip() const { return m_clip; }
    bool hasClip() const { return !m_clip.isEmpty(); }
    bool rendererBusy() const;

    // Builds the clip; returns at once.
    Q_INVOKABLE void share();
    QCoro::Task<> shareAsync();
    // The sheet was closed.
    Q_INVOKABLE void closeSheet();

Q_SIGNALS:
    void modelChanged();
    void loaderChanged();
    void progressChanged();
    void failedChanged();
    void clipChanged();
    void rendererBusyChanged();

private:
    static QCoro::Task<DuelClipPlayer> loadPlayer(QPointer<PictureLoader> loader, DuelSide side, QList<PlanItem> items);
    void setProgress(std::optional<double> value);
    void setFailed(bool value);
    void setClip(const QUrl &value);
    void renderEnded(std::optional<QString> file);

    QPointer<TodayModel> m_model;
    QPointer<PictureLoader> m_loader;
    QPointer<DuelClipRenderer> m_renderer;
    QString m_file;
    std::optional<double> m_progress;
    bool m_failed = false;
    QUrl m_clip;
    bool m_rendering = false; // the renderer works for this button
};

} // namespace Morvane
