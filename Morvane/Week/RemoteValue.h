#pragma once

// One value a screen loads from the backend, with the text of the last failed load. Having
// neither value nor error means the first load has not ended yet: callers show it as loading.

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <optional>

namespace Morvane {

// The untyped half: the signals and the error text, so moc and QML can see them.
class RemoteValueBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ valueVariant NOTIFY valueChanged)
    Q_PROPERTY(QVariant error READ errorVariant NOTIFY errorChanged)

public:
    using QObject::QObject;

    const std::optional<QString> &error() const { return m_error; }
    // Notifies only when the text differs.
    void setError(std::optional<QString> error);

    // The text a failed load shows; none when the failure must leave the holder alone (a
    // sign-out is under way).
    static std::optional<QString> failureText(std::exception_ptr failure);

Q_SIGNALS:
    void valueChanged();
    void errorChanged();

protected:
    virtual QVariant valueVariant() const = 0;

private:
    QVariant errorVariant() const { return m_error ? QVariant(*m_error) : QVariant(); }

    std::optional<QString> m_error;
};

template<typename T>
class RemoteValue final : public RemoteValueBase
{
public:
    using Fetch = std::function<QCoro::Task<T>()>;

    using RemoteValueBase::RemoteValueBase;

    const std::optional<T> &value() const { return m_value; }
    // Always notifies, also with an equal value.
    void setValue(T value)
    {
        m_value = std::move(value);
        Q_EMIT valueChanged();
    }

    // Runs `fetch` and applies its outcome when it ends; loads may overlap, the last to end wins.
    // Never fails. The holder may be destroyed while the fetch runs.
    QCoro::Task<> load(Fetch fetch)
    {
        const QPointer<RemoteValueBase> self(this);
        std::optional<T> result;
        std::exception_ptr failure;
        try {
            QCoro::Task<T> task = fetch();
            result = co_await task;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (result) {
            setValue(std::move(*result));
            setError(std::nullopt);
        } else if (std::optional<QString> text = failureText(failure)) {
            setError(std::move(text));
        }
    }

protected:
    QVariant valueVariant() const override
    {
        if (!m_value)
            return {};
        if constexpr (QMetaTypeId2<T>::Defined)
            return QVariant::fromValue(*m_value);
        else
            return QVariant(true);
    }

private:
    std::optional<T> m_value;
};

} // namespace Morvane
