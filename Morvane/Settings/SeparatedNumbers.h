#pragma once

#include <QList>
#include <QStringView>

namespace Morvane {

// The numbers of a text such as "07:05" or "2024-05-06": split at `separator`, empty pieces
// dropped, and of the rest only those that are whole decimal numbers (an optional sign, then
// digits), in order. A number too large for an int fails the whole text: no numbers at all,
// so that dropping it cannot make another text of the rest.
QList<int> separatedNumbers(QStringView text, QChar separator);

} // namespace Morvane
