#pragma once

#include <QString>

// A count with its noun in the Polish form for it: countOf(3, "wyraz", "wyrazy", "wyrazów")
// is "3 wyrazy"; 1 takes the first form, 2–4 (not 12–14) the second, the rest the third.
QString countOf(qsizetype count, const char *one, const char *few, const char *many);
