#pragma once
// The file calls the program's own files need, where the operating systems differ: file names in
// UTF-8, a whole file read, a file replaced whole and atomically by one writer at a time, a new
// file created only where none is, a file's bytes put on the disk, a file moved over another, its
// size, its removal, and the name a C library must be handed. POSIX calls on Linux
// (files_posix.cpp), Win32 calls on Windows (files_windows.cpp).
//
// Every name here is UTF-8. On Windows a narrow name handed to the C library (fopen, rename,
// std::ofstream of a std::string) is read in the ANSI code page, so a Chinese name becomes another
// file or none: the program's code calls these functions (or Qt, which is wide) and never the C
// library's narrow file calls (tests/platform/narrow_file_calls_check.sh keeps it so).
//
// What the program writes is the agent's alone (his account, his messages and pictures, his
// users): on Linux every file it makes is 0600 and every folder it makes 0700, whatever the
// umask; on Windows the user's own profile folder already keeps other users out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// A UTF-8 file name as the file system takes it. On Windows a std::string would be read in the
// ANSI code page and a Chinese name would be lost; this is the way from UTF-8.
std::filesystem::path PathFromUtf8(std::string_view utf8);
// The name back in UTF-8.
std::string Utf8FromPath(const std::filesystem::path& path);

// The bytes of a file; no bytes when there is no such file. nullopt: the file is there but cannot
// be read (and must then not be rewritten from nothing).
std::optional<std::string> ReadFile(const std::string& path);

// One writer's turn at replacing a file whole. All writers of a file, in this process or another,
// go through one temporary beside it, path + ".tmp", held exclusively from Begin to the end of
// the turn: they take turns, so a writer that reads the file after Begin sees every write before
// it. The new bytes reach the disk before they take the file's name, so a crash leaves the old
// file or the new one, never half of one, and at most the temporary, which the next writer takes
// over.
class FileReplacement {
  public:
    // Waits for the writers before; nullptr when the temporary cannot be made or held.
    static std::unique_ptr<FileReplacement> Begin(const std::string& path);
    ~FileReplacement();  // a turn not committed removes the temporary
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes `bytes` as the whole new file (0600, whatever the old file's mode) and puts it in the
    // file's place; false when it could not (the file is then as it was). Once per turn.
    bool Commit(std::string_view bytes);

  private:
    struct State;
    explicit FileReplacement(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// One whole turn: `bytes` replace the file (0600), crash-safe as above. False when it could not.
inline bool ReplaceFile(const std::string& path, std::string_view bytes) {
    const std::unique_ptr<FileReplacement> turn = FileReplacement::Begin(path);
    return turn && turn->Commit(bytes);
}

// Makes sure the folder exists, creating every missing folder on the way (0700), and makes the
// folder itself the user's alone (0700), as a folder of the program's own. Folders above it that
// were there already are left as they are.
std::error_code MakePrivateDirectory(const std::filesystem::path& path);

// Creates `path` as a new, empty file of the user's alone (0600); fails with
// std::errc::file_exists where something of that name is there already.
std::error_code CreateNewFile(const std::string& path);

// Puts the file's written bytes on the disk.
std::error_code SyncFile(const std::string& path);

// Moves the file `from` to the name `to`, replacing a file there; the move itself is on the disk
// when it returns. Atomic within one folder; between volumes (Windows) the file is copied.
std::error_code MoveFileReplacing(const std::string& from, const std::string& to);

// Removes a file; no error where there is none.
std::error_code RemoveFile(const std::string& path);

// The size of a regular file; nullopt where there is none (or it is a folder).
std::optional<std::uint64_t> FileSize(const std::string& path);

// The system's folder for temporary files.
std::string TemporaryFolder();

// The name under which a C library that takes `const char*` file names (libxlsxwriter, its zip
// writer and its temporary files) opens the existing file or folder `path`. Linux: the UTF-8 name
// itself. Windows, where such a library goes through the ANSI code page: the name in that code
// page when every character has its place there, else the short (8.3) name the volume keeps for
// it, if that one does; nullopt when neither (the library cannot reach the file at all).
std::optional<std::string> LibraryFileName(const std::string& path);

}  // namespace platform
