#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes whole to a new file that then replaces the one at path: a crash or a full
// disk leaves the old file as it was. False when the new file could not be written whole.
bool WriteWholeFile(const QString &path, const QByteArray &bytes);
