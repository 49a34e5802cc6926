// The sounds reach the audio device: ALSA's default device is made a file here (~/.asoundrc of a
// home of the test's own), and what the player wrote to it is the sound's samples, whole.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/sounds.h"

namespace {

QByteArray Samples(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().mid(44);  // the built-in sounds: a 44-byte header, then their samples
}

}  // namespace

class SoundOutputTest : public QObject {
    Q_OBJECT
    QTemporaryDir home_;
    QString played_;

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        played_ = home_.filePath("played.raw");
        QFile config(home_.filePath(".asoundrc"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(
            QStringLiteral("pcm.!default { type file slave.pcm \"null\" file \"%1\" format \"raw\" }\n")
                .arg(played_)
                .toUtf8());
        config.close();
        qputenv("HOME", QFile::encodeName(home_.path()));  // read by ALSA at the first sound
    }

    void soundIsPlayedWhole_data() {
        QTest::addColumn<int>("sound");
        QTest::addColumn<QString>("resource");
        QTest::newRow("click") << int(ui::Sound::Click) << ":/lnldl/sounds/click.wav";
        QTest::newRow("message") << int(ui::Sound::Message) << ":/lnldl/sounds/message.wav";
    }
    void soundIsPlayedWhole() {
        QFETCH(int, sound);
        QFETCH(QString, resource);
        QFile::remove(played_);
        const QByteArray samples = Samples(resource);
        QVERIFY(!samples.isEmpty());
        ui::Play(static_cast<ui::Sound>(sound));
        // The file is written as the device plays, and closed when the sound has ended.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(played_).size(), qint64(samples.size()), 10000);
        QFile file(played_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), samples);
    }
};

QTEST_MAIN(SoundOutputTest)
#include "sound_output_test.moc"
