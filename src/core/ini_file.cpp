#include "core/ini_file.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/ascii_text.h"
#include "core/gbk.h"
#include "core/number.h"
#include "platform/files.h"

namespace core {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// One line of the file as it lies on disk, with what it means.
struct Line {
    std::size_t begin = 0;  // byte offsets in the file, line end excluded
    std::size_t end = 0;
    bool terminated = false;
    bool isSection = false;
    bool isBlank = false;
    std::string name;  // section or key name, UTF-8
    std::string value;
};

std::vector<Line> ParseLines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        Line line;
        line.begin = at;
        const std::size_t newline = bytes.find('\n', at);
        line.terminated = newline != std::string_view::npos;
        line.end = line.terminated ? newline : bytes.size();
        at = line.terminated ? newline + 1 : bytes.size();
        std::size_t contentEnd = line.end;
        if (contentEnd > line.begin && bytes[contentEnd - 1] == '\r') --contentEnd;
        line.end = contentEnd;

        const std::string text = GbkToUtf8(bytes.substr(line.begin, contentEnd - line.begin));
        const std::string_view trimmed = Trim(text);
        if (trimmed.empty()) {
            line.isBlank = true;
        } else if (trimmed.front() == '[') {
            line.isSection = true;
            const std::size_t close = trimmed.find(']');
            line.name = Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1));
        } else if (trimmed.front() != ';') {
            const std::size_t equals = trimmed.find('=');
            if (equals != std::string_view::npos) {
                line.name = Trim(trimmed.substr(0, equals));
                line.value = Trim(trimmed.substr(equals + 1));
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Where a key lies: the section's header line and the key's line, when present.
struct Place {
    std::optional<std::size_t> section;
    std::optional<std::size_t> key;
    std::size_t lastContent = 0;  // last non-blank line of the section (its header at least)
};

// Names compare like the profile routines: ASCII letters without regard to case. Done on UTF-8,
// where no byte of a multibyte character is an ASCII letter (in GBK a trail byte can be one).
Place Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.isSection) {
            if (place.section) break;
            if (EqualsNoCase(line.name, section)) place.section = place.lastContent = i;
            continue;
        }
        if (!place.section) continue;
        if (!line.isBlank) place.lastContent = i;
        if (!place.key && !line.name.empty() && EqualsNoCase(line.name, key)) place.key = i;
    }
    return place;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::ReadText(std::string_view section, std::string_view key) const {
    const std::optional<std::string> bytes = platform::ReadFile(path_);
    if (!bytes) return {};
    const std::vector<Line> lines = ParseLines(*bytes);
    const Place place = Locate(lines, Trim(section), Trim(key));
    return place.key ? lines[*place.key].value : std::string();
}

long IniFile::ReadNumber(std::string_view section, std::string_view key) const {
    return ToInteger(core::ReadNumber(ReadText(section, key)));
}

bool IniFile::WriteText(std::string_view section, std::string_view key, std::string_view value) const {
    // The turn is held from reading the file to renaming the new one: a write never loses another's.
    const std::unique_ptr<platform::FileReplacement> turn = platform::FileReplacement::Begin(path_);
    if (!turn) return false;
    const std::optional<std::string> current = platform::ReadFile(path_);
    if (!current) return false;  // rewriting it would lose every other key
    const std::string& bytes = *current;
    const std::vector<Line> lines = ParseLines(bytes);
    section = Trim(section);
    key = Trim(key);
    const Place place = Locate(lines, section, key);
    const std::string item = Utf8ToGbk(std::string(key) + "=" + std::string(value));

    std::string out;
    out.reserve(bytes.size() + item.size() + section.size() + 8);
    if (place.key) {
        const Line& line = lines[*place.key];
        out.append(bytes, 0, line.begin).append(item).append(bytes, line.end);
    } else if (place.section) {
        const Line& after = lines[place.lastContent];
        const std::size_t split = after.terminated ? bytes.find('\n', after.end) + 1 : bytes.size();
        out.append(bytes, 0, split);
        if (!after.terminated) out.append(kLineEnd);
        out.append(item).append(kLineEnd).append(bytes, split);
    } else {
        out = bytes;
        if (!out.empty() && out.back() != '\n') out.append(kLineEnd);
        out.append(Utf8ToGbk("[" + std::string(section) + "]")).append(kLineEnd);
        out.append(item).append(kLineEnd);
    }
    return turn->Commit(out);
}

}  // namespace core
