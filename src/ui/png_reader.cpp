// Compiled into the program as a static Qt plugin: this must come before Qt's headers.
#define QT_STATICPLUGIN

#include "ui/png_reader.h"

#include <png.h>

#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QtEndian>
#include <bit>
#include <csetjmp>

namespace ui {
namespace {

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr qint64 kMaxImageBytes = 256ll << 20;  // as Qt's own allocation limit

bool StartsLikePng(QIODevice* device) {
    return device != nullptr && device->isReadable() && device->peek(8) == kSignature;
}

void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void ReadData(png_structp png, png_bytep data, png_size_t length) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    png_size_t done = 0;
    while (done < length) {
        const qint64 got =
            device->read(reinterpret_cast<char*>(data) + done, static_cast<qint64>(length - done));
        if (got <= 0) png_error(png, "cut off");
        done += static_cast<png_size_t>(got);
    }
}

// Reads the picture into `image` as 8-bit ARGB32 (RGB32 when it has no transparency), the way
// Qt's reader gives it once converted: no gamma or colour transform, 16-bit samples rounded.
// libpng reports errors by a long jump back into this frame, so nothing here has a destructor.
bool Decode(png_structp png, png_infop info, QImage& image) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || static_cast<qint64>(width) * height * 4 > kMaxImageBytes) return false;
    const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (depth == 16) png_set_scale_16(png);
    png_set_expand(png);  // palette and small grey samples to 8 bits, tRNS to an alpha channel
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    // The bytes of one ARGB32 pixel in memory.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        if (alpha) png_set_swap_alpha(png);
        if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;
    image = QImage(static_cast<int>(width), static_cast<int>(height),
                   alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return false;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, image.scanLine(static_cast<int>(y)), nullptr);
    }
    png_read_end(png, nullptr);  // a file cut short fails, as with Qt's reader
    return true;
}

class PngHandler : public QImageIOHandler {
  public:
    bool canRead() const override {
        if (read_ || !StartsLikePng(device())) return false;
        setFormat("png");
        return true;
    }

    bool read(QImage* image) override {
        if (!canRead()) return false;
        read_ = true;
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
        if (png == nullptr) return false;
        png_infop info = png_create_info_struct(png);
        QImage decoded;
        bool ok = false;
        if (info != nullptr) {
            png_set_read_fn(png, device(), &ReadData);
            ok = Decode(png, info, decoded);
        }
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (ok) *image = std::move(decoded);
        return ok;
    }

    bool supportsOption(ImageOption option) const override { return option == Size; }

    // The size from the header, without reading the picture.
    QVariant option(ImageOption option) const override {
        if (option != Size || !StartsLikePng(device())) return {};
        const QByteArray head = device()->peek(24);
        if (head.size() < 24 || head.mid(12, 4) != "IHDR") return {};
        return QSize(static_cast<int>(qFromBigEndian<quint32>(head.constData() + 16)),
                     static_cast<int>(qFromBigEndian<quint32>(head.constData() + 20)));
    }

  private:
    bool read_ = false;  // one picture a file: a second read ends the reader's loop
};

}  // namespace

class PngReaderPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "png_reader.json")
  public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
        if (format == "png") return CanRead;
        return format.isEmpty() && StartsLikePng(device) ? CanRead : Capabilities();
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        auto* handler = new PngHandler;
        handler->setDevice(device);
        handler->setFormat(format.isEmpty() ? QByteArray("png") : format);
        return handler;
    }
};

}  // namespace ui

#include "png_reader.moc"

namespace ui {

void InstallPngReader() {
    static const bool installed = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_PngReaderPlugin());
        return true;
    }();
    (void)installed;
}

}  // namespace ui
