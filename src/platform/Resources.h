#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the picture or sound compiled in as ":/<folder>/<file>" whose file
// name without extension equals name, compared without regard to case (name "butu"
// finds BUTU.jpg). Throws ResourceNotFound with name as passed when there is none.
QByteArray loadResource(const QString &folder, const QString &name);
