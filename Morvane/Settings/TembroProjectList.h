#pragma once

#include "Morvane/Settings/TembroSettingsModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

// The projects of a model's settings as rows (name, selected), keyed by project id so a row
// keeps its identity when a reply only changes the choice.
class TembroProjectList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::TembroSettingsModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    enum Role { nameRole = Qt::UserRole + 1, selectedRole };

    explicit TembroProjectList(QObject *parent = nullptr);

    TembroSettingsModel *model() const { return m_model; }
    void setModel(TembroSettingsModel *model);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();

private:
    void update();

    QPointer<TembroSettingsModel> m_model;
    QList<TembroProject> m_projects;
};

} // namespace Morvane
