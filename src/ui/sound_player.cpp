// The player of the built-in sounds on Linux, the module liblnldl_sounds.so that ui::Play loads with
// the first sound: ALSA's default device (which ALSA's own plugins route to the desktop's sound
// server), fed from a thread of each sound. Qt Multimedia would bring Qt Network, PulseAudio and
// libsndfile's codecs for two short WAVs: 2.8 MB of the main window's memory, at its first unread
// count. Without an audio device ALSA fails to open, and nothing plays.
#include <alsa/asoundlib.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "ui/pcm_wave.h"
#include "ui/sounds.h"

namespace {

// ALSA writes its errors (no card, no such device) on standard error; a missing device is silent.
void Silent(const char*, int, const char*, int, const char*, ...) {}

// One sound and the thread that plays it: played again, it starts over, as a new one replaces it.
class Voice {
  public:
    explicit Voice(const QString& resource) : file_(Read(resource)), wave_(ui::ReadPcmWave(View(file_))) {}

    ~Voice() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Play() {
        if (!wave_) return;
        {
            std::lock_guard lock(mutex_);
            ++wanted_;
        }
        changed_.notify_all();
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }

  private:
    static QByteArray Read(const QString& resource) {
        QFile file(resource);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static std::string_view View(const QByteArray& bytes) {
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    }

    void Run() {
        std::unique_lock lock(mutex_);
        std::uint64_t played = 0;
        for (;;) {
            changed_.wait(lock, [&] { return ending_ || wanted_ != played; });
            if (ending_) return;
            played = wanted_;
            lock.unlock();
            PlayOnce(played);
            lock.lock();
        }
    }

    // True once play `round` is replaced by another or the program ends; waits up to `wait` for it.
    bool Replaced(std::uint64_t round, std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, wait, [&] { return ending_ || wanted_ != round; });
    }

    void PlayOnce(std::uint64_t round) {
        snd_pcm_t* pcm = nullptr;
        // Opened without waiting: a device another program holds is refused at once instead of
        // keeping this thread (and the program's exit, which joins it) until it is free.
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
        if (snd_pcm_nonblock(pcm, 0) < 0) {
            snd_pcm_close(pcm);
            return;
        }
        constexpr unsigned kLatencyMicroseconds = 100000;
        if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, wave_->channels,
                               wave_->rate, 1, kLatencyMicroseconds) == 0) {
            const std::size_t frameBytes = 2 * wave_->channels;
            const std::size_t total = wave_->frames();
            constexpr std::size_t kChunkFrames = 1024;  // a check for a replacing sound every 46 ms
            std::size_t done = 0;
            while (done < total && !Replaced(round)) {
                const std::size_t count = std::min(kChunkFrames, total - done);
                snd_pcm_sframes_t written =
                    snd_pcm_writei(pcm, wave_->samples.data() + done * frameBytes, count);
                if (written < 0) written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
                if (written < 0) break;
                done += static_cast<std::size_t>(written);
            }
            // A sound shorter than the device's buffer has not started it yet.
            if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm);
            // Until the device has played what it holds, unless the sound is replaced meanwhile; a
            // device that stalls is given the sound's length and a second more.
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::milliseconds(1000 + 1000 * total / wave_->rate);
            snd_pcm_sframes_t queued = 0;
            while (std::chrono::steady_clock::now() < deadline &&
                   !Replaced(round, std::chrono::milliseconds(20)) && snd_pcm_delay(pcm, &queued) == 0 &&
                   queued > 0) {
            }
            snd_pcm_drop(pcm);
        }
        snd_pcm_close(pcm);
    }

    const QByteArray file_;
    const std::optional<ui::PcmWave> wave_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t wanted_ = 0;  // plays asked for; the thread plays the latest
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace

// Called by ui::Play on the application's thread, with the value of a ui::Sound.
extern "C" Q_DECL_EXPORT void lnldl_play_sound(int sound) {
    static const int silenced = snd_lib_error_set_handler(Silent);
    (void)silenced;
    // Ended with the module's statics at exit: a sound under way is cut there.
    static Voice click(QStringLiteral(":/lnldl/sounds/click.wav"));
    static Voice message(QStringLiteral(":/lnldl/sounds/message.wav"));
    (static_cast<ui::Sound>(sound) == ui::Sound::Click ? click : message).Play();
}
