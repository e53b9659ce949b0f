#pragma once

#include <vector>

// The three cues as samples in -1 … 1, each exactly count samples long.
std::vector<double> applause(long count);  // a correct answer: a small class clapping
std::vector<double> wrongTone(long count); // a wrong answer: two soft notes falling
std::vector<double> drumRoll(long count);  // the top grade: a snare roll ending on an accent
