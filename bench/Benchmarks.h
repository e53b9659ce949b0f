#pragma once

#include "Report.h"

// The four benchmarks. Each runs its measurements many times and returns its figures.

// The program and the floor window as whole processes, on offscreen and under Xvfb.
// workDir holds Dane/ for the program.
Section measureStartUp(const QString &workDir);

// ReadWordFile on long, over-long and huge files written to scratchDir.
Section measureWordFiles(const QString &scratchDir);

// Competition series through the real widgets, first without children, then with a child
// whose answers go to the practice log; the windows must exist and be shown, and are made
// anew on userFolder.
Section measureAnswerLatency(const QString &userFolder);

// The real countdown at every tempo, with the machine idle and then busy.
Section measureCountdown();
