#include "Sound.h"

namespace {

Sound::Observer &observer()
{
    static Sound::Observer watching;
    return watching;
}

} // namespace

void Sound::open() {}

void Sound::PlayCue(const QByteArray &name)
{
    if (observer())
        observer()(name);
}

void Sound::setObserver(Observer replacement)
{
    observer() = std::move(replacement);
}
