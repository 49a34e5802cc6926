#pragma once
// A WAV file of 16-bit PCM samples, as the built-in sounds are: its format and where its samples lie.
#include <cstddef>
#include <optional>
#include <string_view>

namespace ui {

struct PcmWave {
    unsigned channels = 0;
    unsigned rate = 0;         // frames a second
    std::string_view samples;  // the data chunk: whole frames of little-endian 16-bit samples
    std::size_t frames() const { return samples.size() / (2 * channels); }
};

// The format and samples of `file` (RIFF/WAVE with a "fmt " chunk of PCM, 16 bits a sample, and a
// "data" chunk), pointing into `file`; nothing for another format or a cut or malformed file. A data
// chunk longer than the file is taken up to the file's end, as players do.
std::optional<PcmWave> ReadPcmWave(std::string_view file);

}  // namespace ui
