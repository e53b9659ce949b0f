#pragma once

#include "FileNames.h"

#include <QByteArray>
#include <QString>

// Linux names are bytes: these turn them into text and back, a stray byte of a name
// that is not UTF-8 kept as a lone surrogate.
namespace FileNames {

QString decode(const QByteArray &name);
QByteArray encode(const QString &name);

} // namespace FileNames
