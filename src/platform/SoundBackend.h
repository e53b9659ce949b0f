#pragma once

#include <QByteArray>
#include <QHash>

// The part of the sound each backend gives (Sound_sdl.cpp on Linux, Sound_win.cpp on
// Windows: open, isOpen, close and play), and what they share (Sound.cpp).
namespace SoundBackend {

// Lower-case name -> the whole WAVE file.
using Cues = QHash<QByteArray, QByteArray>;
// The WAVE files compiled into the program.
Cues compiledCues();

// Starts the cue of the given lower-case name as Sound::PlayCue describes.
void play(const QByteArray &name);

} // namespace SoundBackend
