#include "WordDraw.h"

#include <QDateTime>

#include <cstdint>

namespace {

DrawClock &drawClock()
{
    static DrawClock replaced;
    return replaced;
}

} // namespace

int DrawWordIndex(const TWordList &list)
{
    // Only lists of three or more entries follow the rule; the two shorter ones
    // still answer an entry that exists.
    if (list.Count == 0)
        return 0;
    if (list.Count < 3)
        return 1;
    const std::uint32_t seed = DrawSeed() * 134775813u + 1u;
    const std::uint64_t range = list.Count - 2;
    return static_cast<int>((range * seed) >> 32) + 1;
}

quint32 DrawSeed()
{
    const QTime now = drawClock() ? drawClock()() : QDateTime::currentDateTimeUtc().time();
    return quint32(now.msecsSinceStartOfDay());
}

void SetDrawClock(DrawClock clock)
{
    drawClock() = std::move(clock);
}
