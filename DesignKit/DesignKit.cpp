#include "DesignKit.h"

#include <QQmlEngine>

namespace DesignKit {

void initialize(QQmlEngine &engine)
{
    Q_UNUSED(engine)
}

} // namespace DesignKit
