#include "Pictures.h"

#include "Jpeg.h"
#include "Resources.h"

namespace {

QImage decodePicture(const char *name, int bitsPerPixel)
{
    return decodeJpeg(loadResource(QStringLiteral("pictures"), QString::fromLatin1(name)), bitsPerPixel);
}

} // namespace

QImage ScreenPicture(const char *name)
{
    return decodePicture(name, screenPixelFormatBits());
}

QImage WindowPicture(const char *name)
{
    return decodePicture(name, 24);
}
