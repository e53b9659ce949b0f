#pragma once

#include <QByteArray>
#include <functional>

// The short WAVE cues compiled into the program ("brawa1", "szosa2", "werbel").
// Nothing here waits for the sound system: a sound server that hangs or goes away
// leaves the program silent, never slow.
namespace Sound {

// Starts opening the default output device in the background, once per run, and
// returns at once; without a device the program stays silent.
void open();

// Waits until the first opening has ended and tells whether a device is open; false at
// once after close(). For tests: the program itself never waits for the device.
bool isOpen();

// Hands the device back and returns at once, or after at most a second when the device
// is open and the hand-back is under way; the program is silent from then on. Also done
// when the program exits.
void close();

// Starts the named cue and returns at once; a new cue replaces the one playing. Names
// are matched without regard to case. A cue asked before the device is ready is played
// when it is ready if it is still the latest; a device that was lost (the sound server
// went away) is opened again for the next cue. Before open() or after close() nothing
// is heard. Callers check SoundOn themselves.
void PlayCue(const QByteArray &name);

// Tests watch the requested cues; an empty function stops watching.
using Observer = std::function<void(const QByteArray &name)>;
void setObserver(Observer observer);

} // namespace Sound
