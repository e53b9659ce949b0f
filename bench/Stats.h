#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// Nearest-rank percentile (p in 0 … 100) of the samples.
double percentile(QList<double> samples, double p);
inline double median(const QList<double> &samples) { return percentile(samples, 50); }

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process of the machine.
std::int64_t monotonicNs();
// The CPU time the calling thread has used, in nanoseconds.
std::int64_t threadCpuNs();

// The resident set of this process now and at its peak (VmRSS, VmHWM), in kB.
qint64 residentKb();
qint64 peakResidentKb();
// Starts the peak over from the current resident set.
void resetPeakResident();

QString fixed(double value, int decimals);
