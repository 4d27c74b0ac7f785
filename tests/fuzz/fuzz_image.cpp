// A photo's bytes as they reach the proof upload: read (header, orientation, size checks) and
// decoded scaled down, from arbitrary bytes in any format Qt reads.

#include "Morvane/ProofsCore/ImageReading.h"

#include <QCoreApplication>
#include <QImageReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt finds its image format plugins through the application object.
    static QCoreApplication app(*argc, *argv);
    QImageReader::setAllocationLimit(64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)Morvane::readImage(bytes, 256.0);
    return 0;
}
