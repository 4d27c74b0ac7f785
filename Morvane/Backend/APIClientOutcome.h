#pragma once

// Shared by the client's source files: what one exchange with the network brought back.

#include "Morvane/Backend/APIClient.h"

namespace Morvane {

// What came back from the network: an HTTP status with its bytes, or a transport failure.
struct APIClient::Outcome
{
    std::optional<int> status;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    QString failure; // when there is no status
};

} // namespace Morvane
