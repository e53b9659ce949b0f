#pragma once

#include <QByteArray>
#include <functional>

// The short WAVE cues compiled into the program ("brawa1", "szosa2", "werbel").
namespace Sound {

// Opens the default output device once; without a device the program stays silent.
void open();

// Whether open() found an output device.
bool isOpen();

// Starts the named cue at once and returns; a new cue replaces the one playing.
// Names are matched without regard to case; before open() nothing is heard.
// Callers check SoundOn themselves.
void PlayCue(const QByteArray &name);

// Tests watch the requested cues; an empty function stops watching.
using Observer = std::function<void(const QByteArray &name)>;
void setObserver(Observer observer);

} // namespace Sound
