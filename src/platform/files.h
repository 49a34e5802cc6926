#pragma once
// The file calls the program's own files need, where the operating systems differ: file names in
// UTF-8, a whole file read, a file replaced whole and atomically by one writer at a time, a new
// file created only where none is, a file's bytes put on the disk. POSIX calls on Linux
// (files_posix.cpp), Win32 calls on Windows (files_windows.cpp).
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

    // Writes `bytes` as the whole new file and puts it in the file's place; false when it could
    // not (the file is then as it was). Once per turn.
    bool Commit(std::string_view bytes);

  private:
    struct State;
    explicit FileReplacement(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Creates `path` as a new, empty file with the usual permissions; fails with
// std::errc::file_exists where something of that name is there already.
std::error_code CreateNewFile(const std::filesystem::path& path);

// Puts the file's written bytes on the disk.
std::error_code SyncFile(const std::filesystem::path& path);

}  // namespace platform
