/*
 * Walks the chunks of a RIFF/WAVE image in memory, skipping unknown ones by their declared size,
 * until it reaches the samples. The format chunk has to come before the data chunk, since it gives
 * the frame size. The result only views the caller's bytes, which must outlive it.
 */
#include "ui/pcm_wave.h"

#include <cstdint>

namespace ui {
namespace {

// The caller checks the range; `size` is at most 4. Bytes 44 AC (hex) give 0xAC44, or 44100.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kBitsPerSample = 16;

}  // namespace

std::optional<PcmWave> ReadPcmWave(std::string_view file) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") return std::nullopt;
    std::optional<PcmWave> wave;
    bool formatRead = false;
    std::size_t at = 12;
    while (file.size() - at >= 8) {
        const std::string_view id = file.substr(at, 4);
        const std::size_t size = Little(file, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t available = file.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) return std::nullopt;
            if (Little(file, body, 2) != kPcm || Little(file, body + 14, 2) != kBitsPerSample)
                return std::nullopt;
            wave = PcmWave{
                .channels = Little(file, body + 2, 2), .rate = Little(file, body + 4, 4), .samples = {}};
            if (wave->channels == 0 || wave->rate == 0) return std::nullopt;
            formatRead = true;
        } else if (id == "data") {
            if (!formatRead) return std::nullopt;
            std::string_view samples = file.substr(body, size < available ? size : available);
            const std::size_t frameBytes = 2 * wave->channels;
            // Drops a partial last frame: in stereo a frame is 4 bytes, so 10 bytes become 8.
            wave->samples = samples.substr(0, samples.size() / frameBytes * frameBytes);
            if (wave->samples.empty()) return std::nullopt;
            return wave;
        }
        // Past this check `size` is below `available`, so even with the padding byte `at` stays
        // within the file and the loop's unsigned subtraction cannot wrap.
        if (size >= available) break;
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace ui
