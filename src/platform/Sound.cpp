#include "Sound.h"

#include "SoundBackend.h"

#include <QDir>
#include <QFile>

namespace {

Sound::Observer &observer()
{
    static Sound::Observer watching;
    return watching;
}

} // namespace

SoundBackend::Cues SoundBackend::compiledCues()
{
    Cues waves;
    const QDir folder(QStringLiteral(":/sounds"));
    for (const QFileInfo &entry : folder.entryInfoList({QStringLiteral("*.wav")}, QDir::Files)) {
        QFile file(entry.filePath());
        if (file.open(QIODevice::ReadOnly))
            waves.insert(entry.completeBaseName().toLower().toLatin1(), file.readAll());
    }
    return waves;
}

void Sound::PlayCue(const QByteArray &name)
{
    if (observer())
        observer()(name);
    SoundBackend::play(name.toLower());
}

void Sound::setObserver(Observer replacement)
{
    observer() = std::move(replacement);
}
