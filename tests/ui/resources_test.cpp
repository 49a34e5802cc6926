// The built-in pictures and sounds: present, of the sizes and formats the windows rely on.
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QTest>
#include <QtEndian>

#include "ui/sounds.h"

// Reads the pictures and sounds built in under :/lnldl and checks them against fixed sizes and
// header fields. The picture and sound slots run once for each row of their _data function, while
// the animation check stands alone. Nothing is shared between slots, so a failing row points at
// one resource.
class ResourcesTest : public QObject {
    Q_OBJECT
  private slots:
    void pictures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("remembered") << ":/lnldl/images/remember_on.png" << QSize(15, 10);
        QTest::newRow("not remembered") << ":/lnldl/images/remember_off.png" << QSize(15, 10);
        QTest::newRow("ascending") << ":/lnldl/images/sort_asc.png" << QSize(32, 32);
        QTest::newRow("descending") << ":/lnldl/images/sort_desc.png" << QSize(32, 32);
        QTest::newRow("loading") << ":/lnldl/images/loading.gif" << QSize(168, 24);
        QTest::newRow("avatar") << ":/lnldl/images/avatar_default.png" << QSize(64, 64);
        QTest::newRow("button skin") << ":/lnldl/images/button_skin.png" << QSize(88, 28);
    }
    void pictures() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QImageReader reader(path);
        // size() can come from the picture's header alone, so the read() after it is what shows
        // that the pixels decode. A missing resource gives an invalid size and fails here.
        QCOMPARE(reader.size(), size);
        QVERIFY(!reader.read().isNull());
    }

    void loadingPictureIsAnimated() {
        QMovie movie(":/lnldl/images/loading.gif");
        QVERIFY(movie.isValid());
        // A format handler that cannot count frames reports 0, which fails as a still picture
        // does.
        QVERIFY(movie.frameCount() > 1);
    }

    void sounds_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("click") << ":/lnldl/sounds/click.wav";
        QTest::newRow("message") << ":/lnldl/sounds/message.wav";
    }
    void sounds() {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The fixed offsets below hold for a WAV file whose fmt chunk directly follows "WAVE";
        // bytes 4 to 7, skipped here, hold the RIFF size.
        const QByteArray header = file.read(44);
        QCOMPARE(header.left(4), QByteArray("RIFF"));
        QCOMPARE(header.mid(8, 4), QByteArray("WAVE"));
        // RIFF numbers are little-endian on every machine: 22050 is stored as the bytes 22 56 00
        // 00 in hexadecimal.
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(header.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(header.constData() + at); };
        QCOMPARE(u16(20), quint16(1));  // PCM
        QCOMPARE(u16(22), quint16(2));  // channels
        QCOMPARE(u32(24), quint32(22050));
        // Bits per sample, so one stereo frame takes 4 bytes.
        QCOMPARE(u16(34), quint16(16));
        // Without an audio device playing is silent and returns at once.
        ui::Play(ui::Sound::Click);
        ui::Play(ui::Sound::Message);
    }
};

QTEST_MAIN(ResourcesTest)
#include "resources_test.moc"
