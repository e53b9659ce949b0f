#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes a JPEG picture with libjpeg. bitsPerPixel 24 gives QImage::Format_RGB888;
// 8 gives QImage::Format_Indexed8 with at most 256 colours chosen for the picture.
// Throws JpegError with libjpeg's message code when the picture cannot be decoded,
// and also on any libjpeg warning, such as a picture cut off before its end.
QImage decodeJpeg(QByteArrayView data, int bitsPerPixel);

// The bits per pixel pictures are decoded to: 8 when the primary screen showed 256
// colours or fewer the first time this is asked (at start-up), otherwise 24.
int screenPixelFormatBits();
