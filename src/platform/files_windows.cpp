#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/code_page.h"
#include "platform/files.h"

namespace platform {
namespace {

// How long a writer waits for the writers before it before the write is given up (lost silently,
// as with the profile routines); the POSIX side waits on its lock without end.
constexpr auto kTurnWait = std::chrono::seconds(30);
constexpr auto kRetryDelay = std::chrono::milliseconds(2);

std::error_code LastError() {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    return {static_cast<int>(error), std::system_category()};
}

class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Close() {
        if (!valid()) return true;
        return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    }

  private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Another writer (or a reader that does not share) has the file open: worth asking again.
bool Busy() {
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Opens the temporary for this turn: exclusive for writing (other writers are refused and wait),
// readable and renamable by others' file calls (so it can be renamed into place while held). A
// link or junction in its place is removed, never followed.
HANDLE OpenTurn(const std::wstring& temp) {
    const auto until = std::chrono::steady_clock::now() + kTurnWait;
    for (;;) {
        const HANDLE file = CreateFileW(temp.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            BY_HANDLE_FILE_INFORMATION info{};
            if (GetFileInformationByHandle(file, &info) &&
                (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0)
                return file;
            CloseHandle(file);
            if (!DeleteFileW(temp.c_str())) return INVALID_HANDLE_VALUE;
            continue;
        }
        if (!Busy() || std::chrono::steady_clock::now() >= until) return INVALID_HANDLE_VALUE;
        std::this_thread::sleep_for(kRetryDelay);
    }
}

std::wstring Wide(const std::string& path);

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

namespace {

std::wstring Wide(const std::string& path) {
    return PathFromUtf8(path).wstring();
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    const std::wstring name = PathFromUtf8(path).wstring();
    const auto until = std::chrono::steady_clock::now() + kTurnWait;
    Handle file;
    for (;;) {
        file = Handle(CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) break;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
        // A writer renaming its new file into place holds it for a moment.
        if (!Busy() || std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(kRetryDelay);
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer, got);
    }
}

struct FileReplacement::State {
    std::wstring path;
    std::wstring temp;
    Handle file;
    bool committed = false;
};

FileReplacement::FileReplacement(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<FileReplacement> FileReplacement::Begin(const std::string& path) {
    auto state = std::make_unique<State>();
    state->path = PathFromUtf8(path).wstring();
    state->temp = state->path + L".tmp";
    state->file = Handle(OpenTurn(state->temp));
    if (!state->file.valid()) return nullptr;
    return std::unique_ptr<FileReplacement>(new FileReplacement(std::move(state)));
}

FileReplacement::~FileReplacement() {
    if (state_->committed) return;
    state_->file.Close();
    DeleteFileW(state_->temp.c_str());
}

namespace {

// Moves the temporary over the file. A file another program (a virus scanner, an indexer, a
// writer just opening the temporary) holds for a moment refuses the move: try again briefly.
bool MoveIntoPlace(const std::wstring& temp, const std::wstring& path, DWORD flags = 0) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(temp.c_str(), path.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH | flags))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 50) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

bool FileReplacement::Commit(std::string_view bytes) {
    State& s = *state_;
    s.committed = true;
    LARGE_INTEGER start{};
    // The new bytes on the disk, then the name moved over the old file while this writer still
    // holds it, so the next writer cannot start on the temporary before the move; write-through:
    // the move itself is on the disk when it returns.
    const bool ok = SetFilePointerEx(s.file.get(), start, nullptr, FILE_BEGIN) &&
                    SetEndOfFile(s.file.get()) && WriteAll(s.file.get(), bytes) &&
                    FlushFileBuffers(s.file.get()) && MoveIntoPlace(s.temp, s.path);
    const bool closed = s.file.Close();
    if (!ok) DeleteFileW(s.temp.c_str());
    return ok && closed;
}

std::error_code MakePrivateDirectory(const std::filesystem::path& path) {
    // The folders live in the user's own profile, which other users cannot open: nothing to narrow.
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (std::filesystem::is_directory(path, error)) return {};
    return error ? error : std::make_error_code(std::errc::not_a_directory);
}

std::error_code CreateNewFile(const std::string& path) {
    Handle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    return file.valid() ? std::error_code() : LastError();
}

std::error_code SyncFile(const std::string& path) {
    Handle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || !FlushFileBuffers(file.get())) return LastError();
    return {};
}

std::error_code MoveFileReplacing(const std::string& from, const std::string& to) {
    if (MoveIntoPlace(Wide(from), Wide(to), MOVEFILE_COPY_ALLOWED)) return {};
    return LastError();
}

std::error_code RemoveFile(const std::string& path) {
    if (DeleteFileW(Wide(path).c_str())) return {};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return LastError();
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

std::string TemporaryFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return ".";
    return Utf8FromPath(std::filesystem::path(std::wstring(folder, length)));
}

std::optional<std::string> LibraryFileName(const std::string& path) {
    const CodePageConverter toFileNames(CodePage::FileNames, CodePage::Utf8);
    const auto inFileNames = [&](const std::string& utf8) -> std::optional<std::string> {
        std::string_view in = utf8;
        std::string out;
        std::size_t used = 0;
        if (!toFileNames.valid() || !toFileNames.Convert(in, out, used)) return std::nullopt;
        out.resize(used);
        return out;
    };
    if (std::optional<std::string> narrow = inFileNames(path)) return narrow;
    const std::wstring wide = Wide(path);
    const DWORD length = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (length == 0) return std::nullopt;
    std::wstring shortName(length, L'\0');
    const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), length);
    if (written == 0 || written >= length) return std::nullopt;
    shortName.resize(written);
    return inFileNames(Utf8FromPath(std::filesystem::path(shortName)));
}

}  // namespace platform
