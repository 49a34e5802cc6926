#include "ui/sounds.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace ui {
namespace {

QSoundEffect* Effect(Sound sound) {
    static QPointer<QSoundEffect> click, message;
    QPointer<QSoundEffect>& effect = sound == Sound::Click ? click : message;
    if (!effect) {
        // Owned by the application, so it goes before the audio back end does.
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(sound == Sound::Click ? QStringLiteral("qrc:/lnldl/sounds/click.wav")
                                                     : QStringLiteral("qrc:/lnldl/sounds/message.wav")));
    }
    return effect;
}

}  // namespace

void Play(Sound sound) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [sound] { Play(sound); }, Qt::QueuedConnection);
        return;
    }
    // Without a device the effect would stay "playing" for ever; do not start it at all.
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    QSoundEffect* effect = Effect(sound);
    effect->stop();
    effect->play();
}

}  // namespace ui
