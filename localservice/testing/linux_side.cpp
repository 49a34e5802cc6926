/*
 * Exchanges text files with a helper on the Linux side through a shared folder. RunOnLinuxSide
 * sends a numbered request and polls for the answer of the same number; UnixFileName needs no
 * helper and asks wine directly.
 */
#include "localservice/testing/linux_side.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace lnldl::testing {
namespace {

std::filesystem::path RequestFolder() {
    const char* folder = std::getenv("LNLDL_TEST_SERVICE");
    if (folder == nullptr || *folder == '\0')
        throw std::runtime_error("no Linux side: LNLDL_TEST_SERVICE names no folder (scripts/lib/wine-run)");
    return folder;
}

}  // namespace

void SendToLinuxSide(const std::string& name, const std::string& text) {
    const std::filesystem::path file = RequestFolder() / name;
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out << text;
        // Flushing before the rename makes a failed write throw here instead of publishing a
        // truncated request.
        if (!out.flush()) throw std::runtime_error("cannot write the request " + name);
    }
    // The stream is closed by now, as Windows does not rename a file that is held open this way.
    std::filesystem::rename(partial, file);
}

std::vector<std::string> AwaitFromLinuxSide(const std::string& name,
                                            std::chrono::steady_clock::duration wait) {
    const std::filesystem::path file = RequestFolder() / name;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::error_code error;
    // An error while looking counts as "not there yet", so polling goes on until the deadline.
    while (!std::filesystem::exists(file, error)) {
        if (std::chrono::steady_clock::now() > deadline) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Closed first, because Windows would refuse to remove the file while it is open.
    in.close();
    std::filesystem::remove(file, error);
    return lines;
}

std::optional<LinuxRun> RunOnLinuxSide(const std::vector<std::string>& argv,
                                       std::chrono::steady_clock::duration wait) {
    // Atomic, so that runs started from several threads get different numbers and do not take each
    // other's answers.
    static std::atomic<int> runs{0};
    const std::string number = std::to_string(runs++);
    std::string request;
    // One argument per line, so an argument must not contain a newline itself.
    for (const std::string& argument : argv) request += argument + "\n";
    SendToLinuxSide("run-" + number, request);
    const std::vector<std::string> lines = AwaitFromLinuxSide("ran-" + number, wait);
    if (lines.empty()) return std::nullopt;
    LinuxRun run;
    run.status = std::atoi(lines.front().c_str());
    // Answer lines "3", "a", "b" become status 3 and output "a\nb\n".
    for (std::size_t i = 1; i < lines.size(); ++i) run.output += lines[i] + "\n";
    return run;
}

std::optional<std::string> UnixFileName(const std::string& path) {
    // wine's own export of kernel32: the Linux name of a Windows one.
    using Converter = char* (*)(const wchar_t*);
    // Looked up at run time because only wine has this export; on real Windows the pointer is null
    // and the result is empty.
    const auto convert = reinterpret_cast<Converter>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (convert == nullptr) return std::nullopt;
    // Going through u8string makes the path decode as UTF-8 rather than in the active code page.
    const std::wstring wide = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
    char* unix = convert(wide.c_str());
    if (unix == nullptr) return std::nullopt;
    std::string name(unix);
    // Wine allocates the name on the process heap and leaves freeing it to the caller, hence the
    // copy first.
    HeapFree(GetProcessHeap(), 0, unix);
    return name;
}

}  // namespace lnldl::testing
