// The store's release lookup reply, decoded from arbitrary bytes.

#include "AppUpdate/StoreRelease.h"
#include "Platform/Json.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        (void)Platform::Json::decode<AppUpdate::StoreRelease::Response>(
            QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const Platform::Json::DecodingError &) {
    }
    return 0;
}
