// The player of the built-in sounds on Windows, the module lnldl_sounds.dll that ui::Play loads with
// the first sound: the system's own PlaySound (winmm), so no Qt Multimedia ships for two short
// sounds. The WAV bytes stay in memory for the run: PlaySound reads them while it plays.
#include <windows.h>
// After windows.h, which defines the types mmsystem.h uses.
#include <mmsystem.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "ui/sounds.h"

namespace {

QByteArray Read(const QString& resource) {
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Called by ui::Play on the application's thread, with the value of a ui::Sound.
extern "C" Q_DECL_EXPORT void lnldl_play_sound(int sound) {
    static const QByteArray click = Read(QStringLiteral(":/lnldl/sounds/click.wav"));
    static const QByteArray message = Read(QStringLiteral(":/lnldl/sounds/message.wav"));
    const QByteArray& wave = static_cast<ui::Sound>(sound) == ui::Sound::Click ? click : message;
    if (wave.isEmpty()) return;
    // Asynchronous: a new sound replaces the one playing. Without an audio device PlaySound fails
    // at once; SND_NODEFAULT keeps the system's default sound from standing in.
    PlaySoundW(reinterpret_cast<LPCWSTR>(wave.constData()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}
