#pragma once

class QQmlEngine;

namespace DesignKit {

// Registers what the kit needs before its QML is loaded (fonts, image providers).
// Safe to call more than once.
void initialize(QQmlEngine &engine);

} // namespace DesignKit
