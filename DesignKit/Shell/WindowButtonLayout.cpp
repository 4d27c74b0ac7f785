/*
 * Turns the desktop's button-layout text into two ordered lists of the buttons the shell can draw.
 */
#include "DesignKit/Shell/WindowButtonLayout.h"

using namespace Qt::StringLiterals;

namespace DesignKit {

DKWindowButtonLayout DKWindowButtonLayout::parse(const std::optional<QString> &setting)
{
    const QString text = setting && !setting->trimmed().isEmpty() ? *setting : fallback;
    const qsizetype colon = text.indexOf(u':');
    // Only the first colon divides: in "close:minimize:maximize" the right side is the single name
    // "minimize:maximize", which is dropped as unknown. The views point into text, which must
    // outlive them.
    const QStringView sides[] = {colon < 0 ? QStringView(text) : QStringView(text).left(colon),
                                 colon < 0 ? QStringView() : QStringView(text).sliced(colon + 1)};
    DKWindowButtonLayout layout;
    QStringList *lists[] = {&layout.left, &layout.right};
    for (int side = 0; side < 2; ++side) {
        for (QStringView name : sides[side].split(u',')) {
            const QString button = name.trimmed().toString();
            if (button != u"close" && button != u"minimize" && button != u"maximize")
                continue;
            // Both lists are checked, so "close:minimize,close" keeps close on the left only.
            if (layout.left.contains(button) || layout.right.contains(button))
                continue;
            lists[side]->append(button);
        }
    }
    return layout;
}

} // namespace DesignKit
