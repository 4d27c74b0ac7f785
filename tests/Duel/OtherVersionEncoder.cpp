// Stands in for an encoder module built against another interface version: it makes no encoder.

#include "Morvane/Duel/DuelClipEncoder.h"

extern "C" Morvane::DuelClipEncoder *morvane_duel_clip_encoder(int)
{
    return nullptr;
}
