// The QR reader (zxing-cpp) as a Linux command, for the Windows build's tests under wine, which
// ask the Linux side to run it (qr_reader_windows.cpp): the text of the picture in argv[1], in
// UTF-8 on standard output; status 1 where it holds no QR symbol.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "qr_reader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: promotion_qr_decode PICTURE\n", stderr);
        return 2;
    }
    const std::optional<QString> text = promotion_testing::DecodeQr(QImage(QString::fromLocal8Bit(argv[1])));
    if (!text) return 1;
    std::fputs(text->toUtf8().constData(), stdout);
    return 0;
}
