#pragma once

#include <QByteArray>

#include <SDL_audio.h>

// The sample data of a RIFF WAVE file converted to an output format, every sample of
// it: rate × channels × sample size times the file's frames. Empty for what SDL cannot
// read as a WAVE file, and when SDL cannot be loaded.
QByteArray convertWave(const QByteArray &wave, SDL_AudioFormat format, int channels, int rate);
