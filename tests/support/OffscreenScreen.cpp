#include "OffscreenScreen.h"

#include <QDir>
#include <QFile>

OffscreenScreen::OffscreenScreen(QSize size) : m_dir(QStringLiteral("offscreen-screen-XXXXXX"))
{
    // The platform takes its screens from a configuration file, named by a relative path:
    // the platform's arguments are split at colons, as in C:\.
    const QString config = QDir::current().relativeFilePath(m_dir.filePath(QStringLiteral("screens.json")));
    QFile file(config);
    const QByteArray screens = QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .toLatin1();
    if (!file.open(QIODevice::WriteOnly) || file.write(screens) != screens.size())
        qFatal("cannot write the offscreen platform's screens to %s", qPrintable(config));
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
}
