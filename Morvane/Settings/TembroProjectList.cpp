/*
 * Shows a settings model's projects as list rows, served from its own copy. Whenever the model
 * signals new settings, update() compares them with that copy and either patches single rows or
 * resets the list.
 */
#include "Morvane/Settings/TembroProjectList.h"

namespace Morvane {

TembroProjectList::TembroProjectList(QObject *parent) : QAbstractListModel(parent) {}

void TembroProjectList::setModel(TembroSettingsModel *model)
{
    if (m_model == model)
        return;
    // Without this, the previous model's signals would still trigger updates here.
    if (m_model)
        QObject::disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        QObject::connect(m_model, &TembroSettingsModel::settingsChanged, this, &TembroProjectList::update);
    // Runs before modelChanged so that its listeners already find the new model's rows.
    update();
    Q_EMIT modelChanged();
}

void TembroProjectList::update()
{
    QList<TembroProject> projects = m_model && m_model->settings() ? m_model->settings()->projects : QList<TembroProject>();
    // Ids are compared by position, so the same projects in another order count as different: 1, 2
    // against 2, 1 leads to a reset.
    const auto sameIds = [&] {
        if (projects.size() != m_projects.size())
            return false;
        for (qsizetype i = 0; i < projects.size(); ++i)
            if (projects.at(i).id != m_projects.at(i).id)
                return false;
        return true;
    };
    if (sameIds()) {
        for (qsizetype i = 0; i < projects.size(); ++i) {
            if (projects.at(i) == m_projects.at(i))
                continue;
            // The copy is changed before the signal, because views read data() in response to it.
            m_projects[i] = projects.at(i);
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
        return;
    }
    beginResetModel();
    m_projects = std::move(projects);
    endResetModel();
}

int TembroProjectList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_projects.size());
}

QVariant TembroProjectList::data(const QModelIndex &index, int role) const
{
    // Turns away invalid, out-of-range and child indexes before the row is used to read the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TembroProject &project = m_projects.at(index.row());
    switch (role) {
    case nameRole:
    case Qt::DisplayRole:
        return project.name;
    case selectedRole:
        return project.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> TembroProjectList::roleNames() const
{
    return {{nameRole, "name"}, {selectedRole, "selected"}};
}

} // namespace Morvane
