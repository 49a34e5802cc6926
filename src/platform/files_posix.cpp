#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/unique_fd.h"

namespace platform {
namespace {

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;

std::error_code LastError() {
    return {errno, std::generic_category()};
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

// The locked temporary, or -1. The temporary just opened may be one that the writer before us has
// renamed into place while we waited for its lock: then it is not ours to write, and we open the
// name again (that only happens while other writers get on, so it ends).
int OpenLockedTemp(const std::string& temp) {
    for (;;) {
        UniqueFd fd(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, kPrivateFile));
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

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::string(utf8));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    return path.string();
}

std::optional<std::string> ReadFile(const std::string& path) {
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

struct FileReplacement::State {
    std::string path;
    std::string temp;
    UniqueFd fd;
    bool committed = false;
};

FileReplacement::FileReplacement(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<FileReplacement> FileReplacement::Begin(const std::string& path) {
    auto state = std::make_unique<State>();
    state->path = path;
    state->temp = path + ".tmp";
    state->fd = UniqueFd(OpenLockedTemp(state->temp));
    if (!state->fd.valid()) return nullptr;
    return std::unique_ptr<FileReplacement>(new FileReplacement(std::move(state)));
}

FileReplacement::~FileReplacement() {
    if (!state_->committed) ::unlink(state_->temp.c_str());
}

bool FileReplacement::Commit(std::string_view bytes) {
    State& s = *state_;
    s.committed = true;
    // The temporary may be one an older version left with a wider mode: set, not inherited.
    const bool ok = ::ftruncate(s.fd.get(), 0) == 0 && ::fchmod(s.fd.get(), kPrivateFile) == 0 &&
                    WriteAll(s.fd.get(), bytes) && ::fsync(s.fd.get()) == 0 &&
                    ::rename(s.temp.c_str(), s.path.c_str()) == 0;
    if (!ok) ::unlink(s.temp.c_str());
    // Closing releases the lock: only after the rename, so the next writer reads the new file.
    return s.fd.Close() && ok;
}

std::error_code MakePrivateDirectory(const std::filesystem::path& path) {
    if (path.empty()) return std::make_error_code(std::errc::invalid_argument);
    // Outermost first. The umask narrows mkdir's mode: a folder made here is set to 0700 exactly,
    // so that an odd umask (0277) cannot leave one that the next step cannot enter.
    std::filesystem::path partial;
    for (const std::filesystem::path& piece : path) {
        partial /= piece;
        if (piece.empty() || piece == "/") continue;
        if (::mkdir(partial.c_str(), kPrivateFolder) == 0) {
            if (::chmod(partial.c_str(), kPrivateFolder) != 0) return LastError();
        } else if (errno != EEXIST) {
            return LastError();
        }
    }
    struct stat folder {};
    if (::stat(path.c_str(), &folder) != 0) return LastError();
    if (!S_ISDIR(folder.st_mode)) return std::make_error_code(std::errc::not_a_directory);
    if ((folder.st_mode & 07777) != kPrivateFolder && ::chmod(path.c_str(), kPrivateFolder) != 0)
        return LastError();
    return {};
}

std::error_code CreateNewFile(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile));
    if (!fd.valid()) return LastError();
    // The umask may narrow open()'s mode further (0277 gives 0400): set exactly.
    if (::fchmod(fd.get(), kPrivateFile) != 0) return LastError();
    return {};
}

std::error_code SyncFile(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid() || ::fsync(fd.get()) != 0) return LastError();
    return {};
}

std::error_code MoveFileReplacing(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
    // The rename is on the disk once the folder that holds the new name is.
    const std::string folder = std::filesystem::path(to).parent_path().string();
    UniqueFd directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) ::fsync(directory.get());
    return {};
}

std::error_code RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
    return {};
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::string TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

std::optional<std::string> LibraryFileName(const std::string& path) {
    return path;
}

}  // namespace platform
