#pragma once

#include <QByteArray>

// A cue of the program (a RIFF WAVE file of 8- or 16-bit PCM samples, mono or stereo) as
// a WAVE file of 16-bit samples at the given rate and number of channels, every sample
// of it, resampled by straight lines between the samples. Empty for what is no such file.
QByteArray resampledWave(const QByteArray &wave, int rate, int channels);
