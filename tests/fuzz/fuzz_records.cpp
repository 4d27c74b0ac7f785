// Every wire record the backend sends, decoded from arbitrary bytes: the first byte picks the
// record, the rest is the reply body. A decoding failure is the expected outcome for most inputs;
// anything else (a crash, undefined behaviour, a leak, a hang) is a fault.

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/BlobStatus.h"
#include "Morvane/Backend/ClientRecords.h"
#include "Morvane/Backend/DayScore.h"
#include "Morvane/Backend/DaySnapshot.h"
#include "Morvane/Backend/EndpointBodies.h"
#include "Morvane/Backend/ErrorBody.h"
#include "Morvane/Backend/LoginResponse.h"
#include "Morvane/Backend/SettingsResponse.h"
#include "Morvane/Backend/TembroSettings.h"
#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekResponse.h"
#include "Morvane/GuardCore/GuardStatus.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename T> void decode(const QByteArray &body)
{
    try {
        (void)Morvane::APIClient::decodeReply<T>(body);
    } catch (const Morvane::APIError &) {
    }
}

using Decode = void (*)(const QByteArray &);
constexpr Decode decoders[] = {
    decode<Morvane::TodayResponse>,    decode<Morvane::WeekResponse>,  decode<Morvane::SettingsResponse>,
    decode<Morvane::BlobStatus>,       decode<Morvane::TembroSettings>, decode<Morvane::LoginResponse>,
    decode<Morvane::DayScore>,         decode<Morvane::DaySnapshot>,   decode<Morvane::ErrorBody>,
    decode<Morvane::GuardStatus>,      decode<Morvane::NudgeReply>,    decode<Morvane::SkipsBody>,
    decode<Morvane::PublicDay>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const Decode pick = decoders[data[0] % std::size(decoders)];
    pick(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    return 0;
}
