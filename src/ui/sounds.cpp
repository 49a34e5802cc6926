/*
 * Hands a sound to a player function looked up in a separately loaded module. Calls from other
 * threads are queued to the application's thread, so loading and playing happen only there.
 */
#include "ui/sounds.h"

#include <QCoreApplication>
#include <QThread>

#include "ui/program_module.h"

namespace ui {
namespace {

using PlayFunction = void (*)(int sound);

PlayFunction LoadPlayer() {
    return reinterpret_cast<PlayFunction>(
        FindModuleFunction(LNLDL_PROGRAM_MODULE(LNLDL_SOUNDS), "lnldl_play_sound"));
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
    // A null result is kept too: later sounds stay silent without another lookup.
    static const PlayFunction play = LoadPlayer();  // loaded with the first sound
    if (play != nullptr) play(static_cast<int>(sound));
}

}  // namespace ui
