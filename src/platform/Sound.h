#pragma once

#include <QByteArray>
#include <functional>

// The short WAVE cues compiled into the program ("brawa1", "szosa2", "werbel").
namespace Sound {

// Starts opening the default output device and converting the cues on a worker
// thread, once per run, and returns at once; without a device the program stays silent.
void open();

// Waits until the device has been opened (or found missing) and tells whether it was.
bool isOpen();

// Waits for the opening to end, then hands the device back; the program is silent
// from then on. Also done when the program exits.
void close();

// Starts the named cue and returns; a new cue replaces the one playing. Names are
// matched without regard to case. Asked before the device is ready, it waits for it;
// before open() or after close() nothing is heard. Callers check SoundOn themselves.
void PlayCue(const QByteArray &name);

// Tests watch the requested cues; an empty function stops watching.
using Observer = std::function<void(const QByteArray &name)>;
void setObserver(Observer observer);

} // namespace Sound
