#pragma once

// The backend at its worst, for soak tests: every answer may come with a random status, cut
// short, far too long, with values of the wrong type, a few bytes at a time or not at all, and
// the event stream may flood, stall, break or carry garbage. Seeded, so a failing run can be
// played again. Never a 401: that one rightly ends the session, and the soak checks that the
// session survives everything else.

#include "Pair.h"

#include <QByteArray>

#include <random>
#include <string>

namespace FakeBackendTool {

// What to do to one answer.
struct Mischief
{
    enum class Kind { None, Status, Truncate, Oversize, WrongTypes, Drip, Drop };
    Kind kind = Kind::None;
    int status = 200;
    QByteArray body;     // what to send in place of the reply's body
    QByteArray contentType = "application/json";
    int dripPieceBytes = 0; // Drip: bytes per piece
    int dripPauseMs = 0;    // Drip: pause between pieces
};

// What to do on one turn of an event stream.
struct StreamMischief
{
    enum class Kind { None, Flood, Stall, Break, Garbage, LongLine };
    Kind kind = Kind::None;
    std::string chunk; // Flood, Garbage, LongLine: what to write
    int stallMs = 0;   // Stall: how long to write nothing (no keep-alive either)
};

class Hostility
{
public:
    explicit Hostility(quint32 seed) : m_random(seed) {}

    Mischief spoil(const Reply &reply);
    StreamMischief spoilStream(const std::string &dayKey);
    // Whether an event stream is refused when it opens.
    bool refuseStream() { return roll(5) == 0; }
    // How long the stream waits for news before its next turn.
    int streamTurnMs();

    // `json` with some of its values replaced by values of another type and some keys gone;
    // text that is no JSON is returned as it is.
    static QByteArray wrongTypes(const QByteArray &json, std::mt19937 &random);

    // The largest body the client accepts; an oversized one goes past it.
    static constexpr qsizetype clientReplyLimit = 8 * 1024 * 1024;
    // The client's longest event-stream line.
    static constexpr qsizetype clientLineLimit = 1 << 20;

private:
    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    std::mt19937 m_random;
};

} // namespace FakeBackendTool
