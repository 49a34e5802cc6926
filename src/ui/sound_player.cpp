// The player of the built-in sounds, built as a module of its own (liblnldl_sounds.so) that
// ui::Play loads with the first sound: Qt Multimedia and the audio libraries it brings (PulseAudio,
// codecs) cost the start-up more than a third of a bare window, for sounds the login window never
// plays.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "ui/sounds.h"

namespace {

QSoundEffect* Effect(ui::Sound sound) {
    static QPointer<QSoundEffect> click, message;
    QPointer<QSoundEffect>& effect = sound == ui::Sound::Click ? click : message;
    if (!effect) {
        // Owned by the application, so it goes before the audio back end does.
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(sound == ui::Sound::Click ? QStringLiteral("qrc:/lnldl/sounds/click.wav")
                                                         : QStringLiteral("qrc:/lnldl/sounds/message.wav")));
    }
    return effect;
}

}  // namespace

// Called by ui::Play on the application's thread, with the value of a ui::Sound.
extern "C" Q_DECL_EXPORT void lnldl_play_sound(int sound) {
    // Without a device the effect would stay "playing" for ever; do not start it at all.
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    QSoundEffect* effect = Effect(static_cast<ui::Sound>(sound));
    effect->stop();
    effect->play();
}
