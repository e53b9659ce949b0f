#include "Jpeg.h"

#include "Errors.h"

#include <QGuiApplication>
#include <QScreen>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf failed;
};

// Everything libjpeg holds for one picture. It has no destructor, so leaving
// decodeInto by longjmp skips nothing that needs one.
struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager errors;
};

[[noreturn]] void stopOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->failed, 1);
}

// libjpeg only warns about damaged or cut-off data and makes up the rest of the
// picture; such a picture counts as undecodable. Trace messages (level ≥ 0) are ignored.
void stopOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        stopOnError(info);
}

QList<QRgb> colorTable(const jpeg_decompress_struct &info)
{
    QList<QRgb> table;
    for (int i = 0; i < info.actual_number_of_colors; ++i)
        table << qRgb(info.colormap[0][i], info.colormap[1][i], info.colormap[2][i]);
    return table;
}

// Returns 0 on success, else libjpeg's message code. A failure jumps back to the
// setjmp below, so this frame keeps no object that needs destroying.
int decodeInto(Decoder &decoder, QByteArrayView data, int bitsPerPixel, QImage &image)
{
    jpeg_decompress_struct &info = decoder.info;
    info.err = jpeg_std_error(&decoder.errors.base);
    decoder.errors.base.error_exit = stopOnError;
    decoder.errors.base.emit_message = stopOnWarning;
    if (setjmp(decoder.errors.failed)) {
        const int code = decoder.errors.base.msg_code;
        jpeg_destroy_decompress(&info);
        return code;
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    if (bitsPerPixel == 8) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 256;
    }
    jpeg_start_decompress(&info);

    image = QImage(int(info.output_width), int(info.output_height),
                   bitsPerPixel == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (bitsPerPixel == 8)
        image.setColorTable(colorTable(info));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}

} // namespace

QImage decodeJpeg(QByteArrayView data, int bitsPerPixel)
{
    Q_ASSERT(bitsPerPixel == 8 || bitsPerPixel == 24);
    Decoder decoder{};
    QImage image;
    if (const int code = decodeInto(decoder, data, bitsPerPixel, image))
        throw JpegError(code);
    return image;
}

int screenPixelFormatBits()
{
    static const int bits = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen && screen->depth() <= 8 ? 8 : 24;
    }();
    return bits;
}
