#pragma once
// A fresh folder under the system's temp folder, removed with everything in it afterwards.
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace core::testing_support {

class TempFolder {
  public:
    // A new folder of a random name (create_directory tells whether it was there already).
    TempFolder() {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / ("lnldl-test-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) path_ = candidate;
        }
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The UTF-8 name of a file in the folder, from its UTF-8 name (on Windows path::string() would
    // go through the ANSI code page, which has no place for a Chinese name).
    std::string operator/(const std::string& name) const {
        const std::u8string utf8 = (path_ / std::u8string(name.begin(), name.end())).u8string();
        return std::string(utf8.begin(), utf8.end());
    }

  private:
    std::filesystem::path path_;
};

}  // namespace core::testing_support
