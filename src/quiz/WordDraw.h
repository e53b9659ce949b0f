#pragma once

#include "WordList.h"

#include <QTime>
#include <functional>

// The entry to ask: 1 … Count − 2, drawn from the UTC time of day; 1 for a list of one
// or two entries, 0 for an empty list.
int DrawWordIndex(const TWordList &list);

// Tests fix the time of day the draw sees; an empty function restores the clock.
using DrawClock = std::function<QTime()>;
void SetDrawClock(DrawClock clock);
