// The sounds load Qt Multimedia with the first one played, from any thread, and not before.
#include <QTest>
#include <thread>

#include "testing/mapped_libraries.h"
#include "ui/sounds.h"

using testing_support::Mapped;

class SoundsTest : public QObject {
    Q_OBJECT
  private slots:
    void firstSoundLoadsThePlayer() {
        QVERIFY(!Mapped("libQt6Multimedia"));
        QVERIFY(!Mapped("liblnldl_sounds"));
        // From a worker thread the sound is played on the application's thread.
        std::thread([] { ui::Play(ui::Sound::Message); }).join();
        QVERIFY(!Mapped("liblnldl_sounds"));
        QTRY_VERIFY(Mapped("liblnldl_sounds"));
        QVERIFY(Mapped("libQt6Multimedia"));
        ui::Play(ui::Sound::Click);  // without an audio device: silent, and returns at once
    }
};

QTEST_MAIN(SoundsTest)
#include "sounds_test.moc"
