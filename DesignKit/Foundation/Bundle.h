#pragma once

#include <QString>

#include <optional>

namespace DesignKit {

// The kit's resource bundle: a root folder with "Fonts", "Hyphenation" and the icon images.
// The shipped one is compiled into the library, so the application needs no file paths; tests
// hand other roots to the functions that take a bundle.
class ResourceBundle
{
public:
    explicit ResourceBundle(QString root);

    QString root() const { return m_root; }

    // The file resource.extension inside subdirectory (top level when empty), if it exists.
    std::optional<QString> path(const QString &resource, const QString &extension,
                                const QString &subdirectory = {}) const;

private:
    QString m_root;
};

// The root of the compiled-in bundle, "design-kit_DesignKit.bundle".
QString builtInBundleRoot();

// The kit's bundle, located on first use and kept; absent when the resources were not linked in.
const std::optional<ResourceBundle> &bundle();

} // namespace DesignKit
