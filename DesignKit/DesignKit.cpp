#include "DesignKit.h"

#include "DesignKit/Foundation/Fonts.h"

#include <QQmlEngine>

namespace DesignKit {

void initialize(QQmlEngine &engine)
{
    // Qt 6.4 does not search the resource path that qt_add_qml_module puts modules under.
    const QString modules = QStringLiteral("qrc:/qt/qml");
    if (!engine.importPathList().contains(modules))
        engine.addImportPath(modules);
    // The kit's faces live in the library's resources: without this they never reach the process.
    registerFonts();
}

} // namespace DesignKit
