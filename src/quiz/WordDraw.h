#pragma once

#include "WordList.h"

#include <QTime>
#include <functional>

// The entry to ask: 1 … Count − 2, drawn from the UTC time of day; 1 for a list of one
// or two entries, 0 for an empty list.
int DrawWordIndex(const TWordList &list);

// The time of day the draw sees, in milliseconds: what the review's order is shuffled by,
// so that a test that fixes the clock gets the same order again.
quint32 DrawSeed();

// Tests fix the time of day the draw sees; an empty function restores the clock.
using DrawClock = std::function<QTime()>;
void SetDrawClock(DrawClock clock);
