/*
 * Maps a tone to the token names for its text colour and fill tint and to its icon name. The
 * switches have no default branch, so a compiler can warn when a new tone is left out; a value
 * outside the enumerators falls through to the Neutral answer.
 */
#include "Tone.h"

using namespace Qt::StringLiterals;

namespace DesignKit {

QString DKTone::colorToken(Tone tone)
{
    switch (tone) {
    case Neutral: return u"textSecondary"_s;
    case Info: return u"semanticInfoText"_s;
    case Warning: return u"semanticWarningText"_s;
    case Available: return u"semanticAvailableText"_s;
    case Danger: return u"semanticDangerText"_s;
    }
    return u"textSecondary"_s;
}

QString DKTone::tintToken(Tone tone)
{
    switch (tone) {
    case Neutral: return u"surfaceMuted"_s;
    case Info: return u"semanticInfoTint"_s;
    case Warning: return u"semanticWarningTint"_s;
    case Available: return u"semanticAvailableTint"_s;
    case Danger: return u"semanticDangerTint"_s;
    }
    return u"surfaceMuted"_s;
}

// These are the circled icons; DKToastStyle::iconName() has its own set, with "check" where this
// one gives "circleCheck".
QString DKTone::iconName(Tone tone)
{
    switch (tone) {
    case Neutral: return u"circleDashed"_s;
    case Info: return u"circleInfo"_s;
    case Warning: return u"triangleWarning"_s;
    case Available: return u"circleCheck"_s;
    case Danger: return u"circleXmark"_s;
    }
    return u"circleDashed"_s;
}

} // namespace DesignKit
