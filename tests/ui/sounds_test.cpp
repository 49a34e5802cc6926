// The sounds load their player with the first one played, from any thread, and not before: with it
// ALSA on Linux, and neither Qt Multimedia nor the Qt Network it brings; on Windows the player's
// PlaySound is in winmm, which Qt itself loads.
#include <QTest>
#include <thread>

#include "testing/mapped_libraries.h"
#include "ui/sounds.h"

using testing_support::Mapped;

namespace {
#ifdef _WIN32
const QByteArray kPlayerLibrary = "lnldl_sounds";
#else
const QByteArray kPlayerLibrary = "libasound";
#endif
}  // namespace

class SoundsTest : public QObject {
    Q_OBJECT
  private slots:
    void firstSoundLoadsThePlayer() {
        QVERIFY(!Mapped(kPlayerLibrary));
        QVERIFY(!Mapped("liblnldl_sounds"));
        // From a worker thread the sound is played on the application's thread.
        std::thread([] { ui::Play(ui::Sound::Message); }).join();
        QVERIFY(!Mapped("liblnldl_sounds"));
        QTRY_VERIFY(Mapped("liblnldl_sounds"));
        QVERIFY(Mapped(kPlayerLibrary));
#ifndef _WIN32
        QVERIFY(!Mapped("libQt6Multimedia"));
        QVERIFY(!Mapped("libQt6Network"));
#endif
        ui::Play(ui::Sound::Click);  // without an audio device: silent, and returns at once
    }
};

QTEST_MAIN(SoundsTest)
#include "sounds_test.moc"
