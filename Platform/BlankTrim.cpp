/*
 * Cuts spaces and tabs off both ends by narrowing two indices; the view returned points into the
 * caller's characters and must not outlive them.
 */
#include "BlankTrim.h"

namespace Platform {

namespace {

bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t'; }

} // namespace

QStringView trimmedOfSpacesAndTabs(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    // For " \t" begin is already 2, so end stays 2 and the view is empty.
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimmedOfSpacesAndTabs(const QString &text)
{
    return trimmedOfSpacesAndTabs(QStringView(text)).toString();
}

bool isSpacesAndTabsOnly(QStringView text) { return trimmedOfSpacesAndTabs(text).isEmpty(); }

} // namespace Platform
