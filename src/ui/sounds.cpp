#include "ui/sounds.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QThread>

namespace ui {
namespace {

using PlayFunction = void (*)(int sound);

// The sound module (sound_player.cpp): beside the program, where the package installs it (the
// program's private library folder), else where the build put it.
PlayFunction LoadPlayer() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList places = {programFolder + QStringLiteral("/" LNLDL_SOUND_MODULE_NAME),
                                programFolder + QStringLiteral("/../" LNLDL_INSTALLED_SOUND_MODULE),
                                QStringLiteral(LNLDL_SOUND_MODULE)};
    for (const QString& place : places) {
        QLibrary module(place);  // stays loaded when `module` goes
        if (auto play = reinterpret_cast<PlayFunction>(module.resolve("lnldl_play_sound"))) return play;
    }
    return nullptr;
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
    static const PlayFunction play = LoadPlayer();  // loaded with the first sound
    if (play != nullptr) play(static_cast<int>(sound));
}

}  // namespace ui
