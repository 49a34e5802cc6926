#include "core/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "core/ascii_text.h"
#include "core/gbk.h"
#include "core/number.h"
#include "core/unique_fd.h"

namespace core {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The file's bytes; a missing file reads as no bytes. nullopt: the file is there but cannot be
// read, and must then not be rewritten from nothing.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::string();
        return std::nullopt;
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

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

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Every write of a file goes through one temporary beside it, under an exclusive lock on that
// temporary: writers of the same file, in this process or another, take turns, and a killed
// writer leaves at most this one file behind, which the next write takes over (its lock died with
// the writer). Unique names per write would pile up after every crash.
std::string TempPathOf(const std::string& path) {
    return path + ".tmp";
}

// The locked temporary, or -1. The temporary just opened may be one that the writer before us has
// renamed into place while we waited for its lock: then it is not ours to write, and we open the
// name again (that only happens while other writers get on, so it ends).
int OpenLockedTemp(const std::string& temp) {
    for (;;) {
        UniqueFd fd(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
        if (fd.get() < 0 && errno == ELOOP) {
            ::unlink(temp.c_str());  // a link in its place is never followed: the write would land elsewhere
            continue;
        }
        if (fd.get() < 0) return -1;
        int locked;
        while ((locked = ::flock(fd.get(), LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat held {};
        if (locked != 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) return -1;
        struct stat named {};
        if (::stat(temp.c_str(), &named) == 0) {
            if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) return fd.Release();
        } else if (errno != ENOENT) {
            return -1;
        }
    }
}

// Writes the whole file into the locked temporary and renames it into place, so a reader (or a
// crash) never sees half a file. The temporary never outlives a failure.
bool ReplaceFile(const std::string& path, const std::string& temp, UniqueFd& fd,
                 std::string_view bytes) {
    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
    const bool ok = ::ftruncate(fd.get(), 0) == 0 && ::fchmod(fd.get(), mode) == 0 &&
                    WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 &&
                    ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return fd.Close() && ok;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::ReadText(std::string_view section, std::string_view key) const {
    const std::optional<std::string> bytes = ReadWholeFile(path_);
    if (!bytes) return {};
    const std::vector<Line> lines = ParseLines(*bytes);
    const Place place = Locate(lines, Trim(section), Trim(key));
    return place.key ? lines[*place.key].value : std::string();
}

long IniFile::ReadNumber(std::string_view section, std::string_view key) const {
    return ToInteger(core::ReadNumber(ReadText(section, key)));
}

bool IniFile::WriteText(std::string_view section, std::string_view key, std::string_view value) const {
    // The lock is held from reading the file to renaming the new one: a write never loses another's.
    const std::string temp = TempPathOf(path_);
    UniqueFd fd(OpenLockedTemp(temp));
    if (fd.get() < 0) return false;
    const std::optional<std::string> current = ReadWholeFile(path_);
    if (!current) {  // rewriting it would lose every other key
        ::unlink(temp.c_str());
        return false;
    }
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
    return ReplaceFile(path_, temp, fd, out);
}

}  // namespace core
