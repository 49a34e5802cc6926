// The WAV reader of the sound player: the built-in sounds, and the files it must refuse or cut.
#include <QFile>
#include <QTest>

#include "ui/pcm_wave.h"

namespace {

// Gives the low `size` bytes of the value, lowest first: 22050 is 0x5622, so four bytes are 22 56
// 00 00. Higher bytes are dropped, and size must not exceed 4, the width of the value.
QByteArray Little(quint32 value, int size) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

// By default the length field holds the real body size, and an odd body gets a zero byte that the
// length does not count: "abc" gives length 3 and 12 bytes in all. A `declared` of 0 or more is
// written as it is, without padding, to make a length that disagrees with the body.
QByteArray Chunk(const QByteArray& id, const QByteArray& body, qint64 declared = -1) {
    QByteArray chunk = id + Little(quint32(declared < 0 ? body.size() : declared), 4) + body;
    if (body.size() % 2 == 1 && declared < 0) chunk.append('\0');
    return chunk;
}

// Frame size and byte rate are derived from the arguments: 2 channels of 16 bits make a 4-byte
// frame and, at 22050, 88200 bytes a second. The body is 16 bytes, the whole chunk 24.
QByteArray Format(int format, int channels, int rate, int bits) {
    const int frame = channels * bits / 8;
    return Chunk("fmt ", Little(format, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * frame, 4) +
                             Little(frame, 2) + Little(bits, 2));
}

// The size counts "WAVE" and the chunks but not the 8 bytes before it.
QByteArray Riff(const QByteArray& chunks) {
    return "RIFF" + Little(quint32(4 + chunks.size()), 4) + "WAVE" + chunks;
}

const QByteArray kSamples(400, 'x');  // 100 stereo frames

}  // namespace

// Builds small WAV files in memory from the helpers above, one deviation per row, and then reads
// the two sounds from the program's resources.
class PcmWaveTest : public QObject {
    Q_OBJECT
  private slots:
    void reads_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("frames");
        const QByteArray format = Format(1, 2, 22050, 16);
        QTest::newRow("plain") << Riff(format + Chunk("data", kSamples)) << true << 2 << 22050 << 100;
        // The reader has to step over the padding byte too, or it would look for the next chunk id
        // one byte early.
        QTest::newRow("odd chunk between, padded")
            << Riff(format + Chunk("LIST", "abc") + Chunk("data", kSamples)) << true << 2 << 22050 << 100;
        QTest::newRow("mono") << Riff(Format(1, 1, 8000, 16) + Chunk("data", kSamples)) << true << 1 << 8000
                              << 200;
        // Declares 1048576 bytes where only 400 follow; the 400 are still read.
        QTest::newRow("data longer than the file: up to its end")
            << Riff(format + Chunk("data", kSamples, 1 << 20)) << true << 2 << 22050 << 100;
        // 402 bytes are 100 frames of 4 and 2 bytes over. The samples must come back without the
        // "xy".
        QTest::newRow("half a frame at the end dropped")
            << Riff(format + Chunk("data", kSamples + "xy")) << true << 2 << 22050 << 100;
        // The zeros of this and the other refused rows are fillers: reads() returns before it
        // looks at them.
        QTest::newRow("8 bits") << Riff(Format(1, 2, 22050, 8) + Chunk("data", kSamples)) << false << 0 << 0
                                << 0;
        QTest::newRow("floating point")
            << Riff(Format(3, 2, 22050, 16) + Chunk("data", kSamples)) << false << 0 << 0 << 0;
        // Zero channels mean a frame of 0 bytes, by which no frame count can be worked out.
        QTest::newRow("no channels") << Riff(Format(1, 0, 22050, 16) + Chunk("data", kSamples)) << false << 0
                                     << 0 << 0;
        QTest::newRow("data before its format")
            << Riff(Chunk("data", kSamples) + format) << false << 0 << 0 << 0;
        QTest::newRow("no data") << Riff(format) << false << 0 << 0 << 0;
        QTest::newRow("empty data") << Riff(format + Chunk("data", "")) << false << 0 << 0 << 0;
        // Keeps the 8-byte chunk header and 12 of the 16 body bytes, while the length field still
        // says 16.
        QTest::newRow("format cut short") << Riff(format.left(20)) << false << 0 << 0 << 0;
        QTest::newRow("not RIFF") << QByteArray("RIFX") + Riff(format).mid(4) << false << 0 << 0 << 0;
        QTest::newRow("empty file") << QByteArray() << false << 0 << 0 << 0;
    }
    void reads() {
        QFETCH(QByteArray, file);
        QFETCH(bool, read);
        const std::optional<ui::PcmWave> wave =
            ui::ReadPcmWave(std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
        QCOMPARE(wave.has_value(), read);
        if (!read) return;
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, frames);
        QCOMPARE(int(wave->channels), channels);
        QCOMPARE(int(wave->rate), rate);
        QCOMPARE(int(wave->frames()), frames);
        // Holds for each row that is read, since they all carry kSamples as their sound data.
        QCOMPARE(QByteArray(wave->samples.data(), qsizetype(wave->samples.size())), kSamples);
    }

    // The two sounds the program plays: stereo, 22050 frames a second, their whole data chunks.
    void builtInSounds_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("frames");
        // The 44 bytes are the 12 of the RIFF header, 24 of the format chunk and 8 of the data
        // header; 4 is one stereo 16-bit frame. That gives 8599 frames here and 29988 for the
        // message.
        QTest::newRow("click") << ":/lnldl/sounds/click.wav" << (34440 - 44) / 4;
        QTest::newRow("message") << ":/lnldl/sounds/message.wav" << (119996 - 44) / 4;
    }
    void builtInSounds() {
        QFETCH(QString, resource);
        QFETCH(int, frames);
        QFile file(resource);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto wave =
            ui::ReadPcmWave(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        QVERIFY(wave.has_value());
        QCOMPARE(int(wave->channels), 2);
        QCOMPARE(int(wave->rate), 22050);
        QCOMPARE(int(wave->frames()), frames);
    }
};

QTEST_MAIN(PcmWaveTest)
#include "pcm_wave_test.moc"
