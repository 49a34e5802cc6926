// The program's PNG reader gives the pixels Qt's own reader gives, for the skin's pictures and for
// every kind of PNG (palette, grey, alpha, 16 bits, interlaced), and fails cleanly on a broken file.
#include <png.h>

#include <QColorSpace>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "ui/png_reader.h"

namespace {

// An interlaced PNG written by libpng: Qt's writer writes none.
bool WriteInterlaced(const QString& path, const QImage& source, int colourType, int depth) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr) return false;
    // With no error functions given, libpng reports a failure by jumping back to the point set
    // with setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call comes back here with a non-zero value. This has to stand
    // before the first call that writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(source.width()),
                 static_cast<png_uint_32>(source.height()), depth, colourType, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Anything but RGBA is laid out as two channels, so callers pass RGBA or GRAY_ALPHA, with a
    // depth of 8 or 16.
    const int channels = colourType == PNG_COLOR_TYPE_RGBA ? 4 : 2;  // RGBA or grey + alpha
    const int bytes = depth / 8;
    // For 37 by 23 pixels in grey and alpha at 16 bits this is 37 * 23 * 2 * 2 = 3404 bytes.
    std::vector<png_byte> rows(static_cast<std::size_t>(source.width() * source.height() * channels * bytes));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < source.height(); ++y) {
        png_bytep row = rows.data() + static_cast<std::size_t>(y * source.width() * channels * bytes);
        pointers.push_back(row);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            const int values[4] = {qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel)};
            const int grey[2] = {qGray(pixel), qAlpha(pixel)};
            for (int c = 0; c < channels; ++c) {
                const int value = channels == 4 ? values[c] : grey[c];
                // Channel 1 of pixel 3, with two channels of two bytes, starts at (3 * 2 + 1) * 2
                // = 14.
                png_bytep at = row + (x * channels + c) * bytes;
                if (bytes == 2) {
                    // Multiplying by 257 puts the same byte in both halves: 128 gives 32896, which
                    // is 0x8080. The addend changes with x and y, so the low bits differ between
                    // pixels.
                    const int wide = value * 257 + (x * 7 + y) % 200;  // low bits that must round away
                    // PNG stores 16-bit samples with the high byte first.
                    at[0] = static_cast<png_byte>(wide >> 8);
                    at[1] = static_cast<png_byte>(wide & 0xFF);
                } else {
                    at[0] = static_cast<png_byte>(value);
                }
            }
        }
    }
    // Adam7 goes over the picture in several passes, so libpng needs pointers to all rows at once
    // and cannot be fed row by row.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what is still buffered, so a late write error shows only in its result.
    return std::fclose(file) == 0;
}

// Each channel grows at its own pace and wraps at 256: x = 30, y = 10 gives red 270 % 256 = 14,
// green 130, blue 200 and alpha 300 % 256 = 44. Alpha is 0 along the first row and column, so
// fully transparent pixels are covered too.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 9 % 256, y * 13 % 256, (x + y) * 5 % 256, (x * y) % 256));
    }
    return image;
}

// Uses whichever PNG reader is installed at the time: Qt's own until initTestCase() installs the
// other. A failed read gives a null image.
QImage Read(const QString& path) {
    QImageReader reader(path);
    return reader.read();
}

}  // namespace

// Reads the same files with two readers, one after the other in time. initTestCase() collects the
// skin's pictures and writes further files of other kinds, keeps what Qt's reader makes of them in
// references_, and then installs the program's reader, which serves the reads in the tests. Those
// compare pixels with the references, feed in shortened files and check that writing is
// unaffected. Nothing here undoes the installation, so a new reference has to be made before it.
class PngReaderTest : public QObject {
    Q_OBJECT
  private slots:
    // Everything Qt's own reader makes of the files, read before the program's reader is installed.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QDirIterator pictures(":/lnldl/images", {"*.png"});
        while (pictures.hasNext()) files_ << pictures.next();
        // Guards against a test built without the picture resources, where the loop above would
        // find nothing to compare.
        QVERIFY(files_.size() >= 10);

        const QImage pattern = Pattern(37, 23);
        // Qt's writer chooses the PNG colour type and depth by the image's format, so converting
        // one pattern gives files of different kinds.
        const std::map<QString, QImage> kinds = {
            {"argb32", pattern},
            {"rgb888", pattern.convertToFormat(QImage::Format_RGB888)},
            {"palette-with-alpha", pattern.convertToFormat(QImage::Format_Indexed8)},
            {"grey8", pattern.convertToFormat(QImage::Format_Grayscale8)},
            {"grey16", pattern.convertToFormat(QImage::Format_Grayscale16)},
            {"rgba64", pattern.convertToFormat(QImage::Format_RGBA64)},
            {"mono", pattern.convertToFormat(QImage::Format_Mono)},
        };
        // The name becomes the file name; brokenFilesFailWithoutAPicture() relies on argb32.png
        // being there.
        for (const auto& [name, image] : kinds) {
            const QString path = folder_.filePath(name + ".png");
            QVERIFY2(QImageWriter(path, "png").write(image), qPrintable(name));
            files_ << path;
        }
        QVERIFY(WriteInterlaced(folder_.filePath("interlaced-rgba8.png"), pattern, PNG_COLOR_TYPE_RGBA, 8));
        QVERIFY(WriteInterlaced(folder_.filePath("interlaced-grey-alpha16.png"), pattern,
                                PNG_COLOR_TYPE_GRAY_ALPHA, 16));
        files_ << folder_.filePath("interlaced-rgba8.png") << folder_.filePath("interlaced-grey-alpha16.png");

        for (const QString& path : std::as_const(files_)) {
            const QImage image = Read(path);
            QVERIFY2(!image.isNull(), qPrintable(path));
            // The pixels only: Qt's reader also attaches the colour space a gAMA chunk names, which
            // nothing here paints with.
            references_[path] = image.convertToFormat(QImage::Format_ARGB32);
            references_[path].setColorSpace(QColorSpace());
        }
        // Has to stay after the loop above, or the references would come from the reader under
        // test.
        ui::InstallPngReader();
    }

    void givesThePixelsOfQtsReader_data() {
        QTest::addColumn<QString>("path");
        // Qt Test calls this after initTestCase(), so files_ is complete by now.
        for (const QString& path : std::as_const(files_))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
    void givesThePixelsOfQtsReader() {
        QFETCH(QString, path);
        QImageReader reader(path);
        // Format and size are asked for before read(), so the reader must know them without having
        // handed out a picture.
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), references_[path].size());
        const QImage image = reader.read();
        // Read by the program's reader: Qt's gives palette, grey and 16-bit formats as they are.
        QVERIFY(image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32);
        // Brought into the same form as the reference, since images of different formats compare
        // as unequal.
        QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        pixels.setColorSpace(QColorSpace());
        QCOMPARE(pixels, references_[path]);
        QVERIFY(reader.read().isNull());  // one picture a file
    }

    void brokenFilesFailWithoutAPicture_data() {
        QTest::addColumn<int>("keptBytes");  // negative: all but that many
        // Enough to be recognised as a PNG, with no header behind it.
        QTest::newRow("signature only") << 8;
        // The header chunk follows the 8 signature bytes and takes 25 (length 4, type 4, data 13,
        // checksum 4), so byte 20 lies inside it.
        QTest::newRow("header cut") << 20;
        // Takes away the closing chunk of 12 bytes and the 88 bytes before it.
        QTest::newRow("data cut") << -100;
        // Cuts into the closing 12-byte chunk only. The pixel data is complete, yet the file must
        // still be refused.
        QTest::newRow("end cut") << -5;
    }
    void brokenFilesFailWithoutAPicture() {
        QFETCH(int, keptBytes);
        QFile whole(folder_.filePath("argb32.png"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        // Ensures that the row with -100 keeps more than 100 bytes, well past the header's end at
        // byte 33.
        QVERIFY(bytes.size() > 200);
        const QString path = folder_.filePath(QString("cut%1.png").arg(keptBytes));
        QFile cut(path);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // A negative count is taken off the end: -5 on a file of 1000 bytes keeps 995.
        cut.write(bytes.left(keptBytes > 0 ? keptBytes : bytes.size() + keptBytes));
        cut.close();
        QImageReader reader(path);
        QVERIFY(reader.read().isNull());
    }

    void writingPngStillWorks() {
        const QString path = folder_.filePath("written.png");
        const QImage pattern = Pattern(5, 4);
        // With no format given, Qt picks the writer by the .png suffix, which must still work once
        // the reader is installed.
        QVERIFY(QImageWriter(path).write(pattern));
        // Compared without conversion, so the reader must give ARGB32 here. Alpha is x * y, at
        // most 4 * 3 = 12, so no pixel is opaque.
        QCOMPARE(Read(path), pattern);
    }

  private:
    QTemporaryDir folder_;
    QStringList files_;
    // Pictures from Qt's reader by path, as ARGB32 without a colour space.
    std::map<QString, QImage> references_;
};

QTEST_MAIN(PngReaderTest)
#include "png_reader_test.moc"
