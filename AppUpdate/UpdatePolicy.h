#pragma once

// Whether a release found in the store is offered. Pure functions, no state.

#include "AppUpdate/StoreRelease.h"

#include <QList>
#include <QStringView>

#include <optional>

namespace AppUpdate {

// A dotted version as its numbers: every piece between dots is a decimal whole number (an
// optional sign, then ASCII digits; leading zeros allowed) within 64 bits and not negative.
// Nothing when any piece does not read, an empty piece included ("1..2", "1.", "").
std::optional<QList<qint64>> readVersion(QStringView text);

// Whether version a is strictly newer than b; the shorter counts as padded with zeros
// (2 equals 2.0.0). False when either does not read.
bool isNewer(QStringView a, QStringView b);

// Offered only to a production install, when the store's version is strictly newer than the
// installed one and the release's minimum system version is not newer than the running one.
// An unreadable store or installed version never offers; an unreadable minimum or running
// system version never blocks.
bool shouldOffer(bool isProduction, QStringView installed, const StoreRelease &release, QStringView osVersion);

} // namespace AppUpdate
