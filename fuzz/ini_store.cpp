// The INI store reading a file of any bytes: fields are the file's bytes, a section, a key and a
// value. Reading must not fail; a plain value written must read back as written, and the rest of
// the file must stay as it was.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ascii_text.h"
#include "core/ini_file.h"
#include "fuzz_input.h"

namespace {

std::string FilePath() {
    // In memory where the machine has it: every run writes the file anew.
    const std::filesystem::path folder = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    return (folder / ("lnldl-fuzz-ini-" + std::to_string(::getpid()) + ".ini")).string();
}

const std::string& ThePath() {
    static const std::string path = FilePath();
    return path;
}

// libFuzzer ends with exit(): the file goes with the process.
void RemoveFiles() {
    std::filesystem::remove(ThePath());
    std::filesystem::remove(ThePath() + ".tmp");
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Printable ASCII without the characters that mean something on an INI line.
bool IsPlain(std::string_view text, std::string_view excluded) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E || excluded.find(c) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThePath();  // made before the handler is registered, so it is still there when the handler runs
    std::atexit(RemoveFiles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ThePath();
    fuzz::Fields fields(data, size);
    const std::string_view content = fields.Next();
    const std::string_view section = fields.Next();
    const std::string_view key = fields.Next();
    const std::string_view value = fields.Next();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(content.data(), static_cast<std::streamsize>(content.size()));

    const core::IniFile ini(path);
    fuzz::Check(fuzz::IsUtf8(ini.ReadText(section, key)), "values read are UTF-8");
    (void)ini.ReadNumber(section, key);

    const std::string_view trimmedSection = core::Trim(section), trimmedKey = core::Trim(key);
    const bool plain = IsPlain(section, "[]") && IsPlain(key, "=[];") && IsPlain(value, "") &&
                       !trimmedSection.empty() && !trimmedKey.empty();
    if (!plain) return 0;
    fuzz::Check(ini.WriteText(section, key, value), "a plain value can be written");
    fuzz::Check(ini.ReadText(section, key) == core::Trim(value), "a plain value reads back");
    // Written once more, nothing changes: the key's line is found again and replaced in place.
    const std::string once = Bytes(path);
    fuzz::Check(ini.WriteText(section, key, value) && Bytes(path) == once, "a second write changes nothing");
    return 0;
}
